// What the card views ask about the player's collection, which the client provides: World::Provide<ICardCatalog>.
#pragma once

#include <string_view>

#include "protocol/cards/cards_fwd.hpp"
#include "protocol/table/card_model_fwd.hpp"

namespace mg::ui {

struct ICardCatalog {
    // An empty catalogue, until one is provided.
    static const ICardCatalog& Current();

    virtual ~ICardCatalog() = default;
    // Null for an unknown card. Letter case does not matter.
    virtual const protocol::cards::SpellCardInfo* GetSpellCardInfo(std::string_view cardName) const = 0;
    // Of a unit or a hero; COMMON for an unknown card.
    virtual protocol::card::HeroClass GetCardHeroClass(std::string_view cardName) const = 0;
};

}  // namespace mg::ui
