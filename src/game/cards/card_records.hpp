// The protocol's card records under their short names.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "protocol/cards/cards.hpp"
#include "ui/kit/cards/card_helper.hpp"

namespace mg::game {

namespace CardHelper = ui::CardHelper;

using protocol::card::HeroClass;
using protocol::cards::CardSkinInfo;
using protocol::cards::CardType;
using protocol::cards::HeroCardInfo;
using protocol::cards::SpellCardInfo;
using protocol::cards::UnitCardInfo;
using protocol::cards::UpdateCardCollectionNotify;
using protocol::cards::UserCardsDeck;
using protocol::cards::UserSpellCardsDeck;
using protocol::cards::UserUnitCardsDeck;

// Records are shared: every holder sees a field that is changed in place, while a push puts a new record in the
// collection and leaves the old one to its holders.
using HeroCardPtr = std::shared_ptr<HeroCardInfo>;
using UnitCardPtr = std::shared_ptr<UnitCardInfo>;
using SpellCardPtr = std::shared_ptr<SpellCardInfo>;

// May be empty.
using Action = std::function<void()>;

// Empty for a record without its card.
inline const std::string& CardName(const HeroCardInfo& info) {
    return info.heroCard.OrDefault().name;
}
inline const std::string& CardName(const UnitCardInfo& info) {
    return info.unitCard.OrDefault().name;
}
inline const std::string& CardName(const SpellCardInfo& info) {
    return info.spellCard.OrDefault().name;
}

}  // namespace mg::game
