/*
 * Works out which places an attack, an ability, a hero or a spell effect can reach, and how hard
 * an attack hits. Nothing here changes the battle. The functions start from living units and
 * narrow them down, and an empty result means that there is nothing to aim at. For attacks,
 * AttackTargets says what may be aimed at, while AttackSpread turns the places aimed at into the
 * places struck.
 */
#include "server/rules/targeting.hpp"

#include <algorithm>

namespace mg::server::rules {
namespace {

using enum UnitAbilityType;
using enum UnitAttackType;
using enum UnitEffectType;

// Works on its own copy and keeps the order, which the row functions depend on.
Places Where(Places places, auto wanted) {
    std::erase_if(places, [&](int place) { return !wanted(place); });
    return places;
}

// Places run from the front to the back.
Places NearRow(const Places& side) {
    // The nearest row that still has someone in the list, so it moves back as rows empty. An empty
    // list is fine, as front is read only while a place is being tested.
    return Where(side, [&](int place) { return RowOf(place) == RowOf(side.front()); });
}

Places FarRow(const Places& side) {
    // With one row left this is the same row as the near one.
    return Where(side, [&](int place) { return RowOf(place) == RowOf(side.back()); });
}

bool Passes(SpellEffectTargetFilter filter, const Unit& unit, int casterSeat) {
    switch (filter) {
    case SpellEffectTargetFilter::SET_ALLY: return SeatOf(unit.place) == casterSeat;
    case SpellEffectTargetFilter::SET_ENEMY: return SeatOf(unit.place) != casterSeat;
    case SpellEffectTargetFilter::SET_INJURED: return unit.Wounded();
    // A filter not handled above lets nobody through, so an effect that uses it finds no targets.
    default: return false;
    }
}

// A card is not offered where it could only be wasted.
bool CanTake(SpellEffectType effect, const Unit& unit) {
    switch (effect) {
    case SpellEffectType::SE_GOD_SHIELD: return !unit.Has(UE_GOD_SHIELD);
    case SpellEffectType::SE_STUNING: return !unit.Has(UE_STUNNING);
    case SpellEffectType::SE_AWAKEN: return unit.moved && !unit.Has(UE_STUNNING);
    default: return true;
    }
}

}  // namespace

Places AttackTargets(const BattleState& state, const Unit& attacker) {
    const Places enemies = state.Living(OtherSeat(SeatOf(attacker.place)));
    switch (attacker.card->attackType) {
    case UAT_MELEE:
    case UAT_MELEE_2:
        // Melee reaches past the front row only where the unit directly ahead, two places lower,
        // is not alive. The row is tested first because a front place has no such place on its own
        // side.
        return Where(enemies, [&](int place) { return RowOf(place) == 0 || !state.At(place - 2).Alive(); });
    case UAT_RANGED_NEAR_ROW_ALL: return NearRow(enemies);
    case UAT_RANGED_FAR_ROW: return FarRow(enemies);
    default: return enemies;
    }
}

// The most an attack asks for; Options lowers it when fewer enemies are in reach.
int TargetsToChoose(const Unit& attacker) {
    return attacker.card->attackType == UAT_MELEE_2 || attacker.card->attackType == UAT_RANGED_2 ? 2 : 1;
}

Places AttackSpread(const BattleState& state, const Unit& attacker, const Places& aimed) {
    switch (attacker.card->attackType) {
    case UAT_RANGED_ALL:
    case UAT_RANGED_NEAR_ROW_ALL: return AttackTargets(state, attacker);
    case UAT_RANGED_LINE_ALL:
        // Reads the first place aimed at, so a line attack needs one. The whole line is struck,
        // whichever of its units was chosen.
        return Where(AttackTargets(state, attacker), [&](int place) { return LineOf(place) == LineOf(aimed.front()); });
    default: return aimed;
    }
}

int AttackDamage(const Unit& attacker, const Unit& target) {
    int damage = attacker.Attack();
    // The target's health before the blow picks which of the two abilities counts, so this has to
    // be asked before any damage is dealt.
    if (attacker.Ability() == (target.Wounded() ? UAB_DAMAGE_INJURED_ENEMY : UAB_DAMAGE_HEALTHY_ENEMY)) {
        damage += attacker.AbilityValue();
    }
    if (target.Ability() == UAB_ARMOR) damage -= target.AbilityValue();
    // Armour never stops a blow entirely: an attack of 3 against armour 5 still does 1.
    return std::max(1, damage);
}

// A shield counts as extra health: 5 damage kills a unit with 3 health and a shield of 2, but not
// one with 4 health and that shield.
bool WouldKill(const Unit& attacker, const Unit& target) {
    return !target.Has(UE_DODGE) && !target.Has(UE_GOD_SHIELD) &&
           AttackDamage(attacker, target) >= target.health + target.Total(UE_SHIELD);
}

Places AbilityTargets(const BattleState& state, const Unit& unit) {
    const int seat = SeatOf(unit.place);
    switch (unit.Ability()) {
    case UAB_HEAL: return WoundedUnits(state, seat);
    case UAB_SHIELD: return state.Living(seat);
    case UAB_RAGE_SELECTED_ALLY: return Where(state.Living(seat), [&](int place) { return place != unit.place; });
    // Other abilities are not used by choice, and the empty list keeps Options from offering them.
    default: return {};
    }
}

Places HeroTargets(const BattleState& state, int seat) {
    switch (state.SideOf(seat).hero->ability) {
    case HeroAbilityType::HAT_HEAL: return WoundedUnits(state, seat);
    case HeroAbilityType::HAT_RAGE_ON_MOVE:
    case HeroAbilityType::HAT_SHIELD: return state.Living(seat);
    // Any hero ability not named above is aimed at enemies, so a new one meant for allies needs
    // its own case.
    default: return state.Living(OtherSeat(seat));
    }
}

Places WoundedUnits(const BattleState& state, int seat) {
    return Where(state.Living(seat), [&](int place) { return state.At(place).Wounded(); });
}

Places EffectTargets(const BattleState& state, int seat, const SpellEffectEntry& effect) {
    Places places;
    for (const Unit& unit : state.units) {
        const auto passes = [&](SpellEffectTargetFilter filter) { return Passes(filter, unit, seat); };
        // A unit must pass all the filters, so ally and injured together mean the caster's wounded
        // units. An effect without filters reaches both sides.
        if (unit.Alive() && std::ranges::all_of(effect.filters, passes) && CanTake(effect.type, unit)) {
            places.push_back(unit.place);
        }
    }
    // The row is chosen last, among the units that fit, so it may lie behind a row where nobody
    // does.
    return effect.target == SpellEffectTargetType::SET_NEAR_ROW ? NearRow(places) : places;
}

bool IsAimed(const SpellEntry& spell) {
    const SpellEffectTargetType target = spell.effects.front().target;
    return !spell.IsSecret() &&
           (target == SpellEffectTargetType::SET_SELECTED || target == SpellEffectTargetType::SET_NEAREST);
}

}  // namespace mg::server::rules
