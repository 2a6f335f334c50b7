/*
 * Builds the orders from one three-way comparison, and reverses its arguments where the greater
 * value goes first.
 */
#include "game/cards/card_comparers.hpp"

#include <tuple>

namespace mg::game {
namespace {

int Compare(const auto& x, const auto& y) {
    return int(y < x) - int(x < y);
}

// The swapped arguments put owned before not owned and high before low: for two owned cards,
// levels 5 and 3 give -1, so level 5 goes first.
int OwnedThenHighest(const auto& x, const auto& y) {
    return Compare(std::tie(y.isUserOwned, y.level), std::tie(x.isUserOwned, x.level));
}

}  // namespace

int HeroCardInfoComparer(const HeroCardInfo& x, const HeroCardInfo& y) {
    return Compare(x.heroCard.OrDefault().heroClass, y.heroCard.OrDefault().heroClass);
}

int UnitCardInfoComparer(const UnitCardInfo& x, const UnitCardInfo& y) {
    return OwnedThenHighest(x, y);
}

int SpellCardInfoComparer(const SpellCardInfo& x, const SpellCardInfo& y) {
    return OwnedThenHighest(x, y);
}

int DeckComparer(const Deck& x, const Deck& y) {
    return Compare(x.CreateTime, y.CreateTime);
}

}  // namespace mg::game
