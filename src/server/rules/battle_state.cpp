/*
 * Works out a unit's attack and ability from its card, level, bonuses and effects whenever asked,
 * so no stored total has to follow when an effect comes or goes. It also finds cards in a hand and
 * the living units of a seat.
 */
#include "server/rules/battle_state.hpp"

#include <algorithm>

namespace mg::server::rules {
namespace {

using enum UnitEffectType;

// A copied entry takes precedence over the unit's own card. Its value is read at the copying
// unit's level, not at that of the fallen ally.
const UnitEntry& AbilitySource(const Unit& unit) {
    for (const Effect& effect : unit.effects) {
        if (effect.copied) return *effect.copied;
    }
    return *unit.card;
}

}  // namespace

bool Unit::IsMelee() const {
    using enum UnitAttackType;
    return card->attackType == UAT_MELEE || card->attackType == UAT_MELEE_2 || card->attackType == UAT_MELEE_ANY;
}

int Unit::Attack() const {
    const int change = Total(UE_RAGE) + Total(UE_RAGE_ON_MOVE) - Total(UE_WEAKNESS) - Total(UE_WEAKNESS_ON_MOVE);
    // Weakness cannot push attack below 1: 3 with a weakness of 5 still hits for 1.
    return std::max(1, card->attack.At(level) + attackBuff + change);
}

UnitAbilityType Unit::Ability() const {
    return AbilitySource(*this).ability;
}

int Unit::AbilityValue() const {
    return AbilitySource(*this).value.At(level);
}

bool Unit::Has(UnitEffectType type) const {
    return std::ranges::find(effects, type, &Effect::type) != effects.end();
}

int Unit::Total(UnitEffectType type) const {
    int total = 0;
    for (const Effect& effect : effects) {
        if (effect.type == type) total += effect.value;
    }
    return total;
}

const Spell* Side::InHand(int number) const {
    const auto found = std::ranges::find(hand, number, &Spell::number);
    return found == hand.end() ? nullptr : &*found;
}

// Places come out in ascending order because the units are stored by place.
Places BattleState::Living(int seat) const {
    Places places;
    places.reserve(kDeckUnits);
    for (const Unit& unit : units) {
        if (unit.Alive() && SeatOf(unit.place) == seat) places.push_back(unit.place);
    }
    return places;
}

}  // namespace mg::server::rules
