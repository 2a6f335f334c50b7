// A card of the catalogue, as one player's collection shows it.
#pragma once

#include <string_view>

#include "protocol/cards/cards.hpp"
#include "server/catalogue/translations.hpp"
#include "server/store/records.hpp"

namespace mg::server {

// A card that the player does not own is shown at level 1.
struct Holding {
    Holding(const Player& player, const CardEntry& entry);

    OwnedCard card;
    bool isOwned = false;
};

// The texts go out in the player's language.

protocol::List<protocol::cards::CardSkinInfo> SkinsOf(const CardEntry& entry, const Holding& holding,
                                                        const Wording& words);

protocol::cards::HeroCardInfo RecordOf(const HeroEntry& hero, const Holding& holding, const Wording& words);
protocol::cards::UnitCardInfo RecordOf(const UnitEntry& unit, const Holding& holding, const Catalogue& catalogue,
                                       const Wording& words);
protocol::cards::SpellCardInfo RecordOf(const SpellEntry& spell, const Holding& holding, const Wording& words);

// Both throw a Refusal for a name that is not of this kind, the second also for a card that is not the player's.
const CardEntry& RequireCard(const Catalogue& catalogue, std::string_view name, CardType type);
OwnedCard& RequireOwned(Player& player, const CardEntry& entry);

}  // namespace mg::server
