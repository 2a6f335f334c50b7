// The orders in which cards and decks are shown. Each is negative when x goes first, and positive when y does.
#pragma once

#include "game/cards/deck.hpp"

namespace mg::game {

// By class.
int HeroCardInfoComparer(const HeroCardInfo& x, const HeroCardInfo& y);
// Owned cards first, then the higher level.
int UnitCardInfoComparer(const UnitCardInfo& x, const UnitCardInfo& y);
int SpellCardInfoComparer(const SpellCardInfo& x, const SpellCardInfo& y);
// The oldest first.
int DeckComparer(const Deck& x, const Deck& y);

}  // namespace mg::game
