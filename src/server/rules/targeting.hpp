// Who can be aimed at, who is hit, and how hard. Nothing here changes the battle.
#pragma once

#include "server/rules/battle_state.hpp"

namespace mg::server::rules {

// The enemies that a unit's attack can be aimed at, and how many of them it asks for.
Places AttackTargets(const BattleState& state, const Unit& attacker);
int TargetsToChoose(const Unit& attacker);

// Everybody whom an attack aimed like this hits.
Places AttackSpread(const BattleState& state, const Unit& attacker, const Places& aimed);

// After the abilities of both, and before shields.
int AttackDamage(const Unit& attacker, const Unit& target);
bool WouldKill(const Unit& attacker, const Unit& target);

// Empty unless the unit has an ability that it can use in place of its attack.
Places AbilityTargets(const BattleState& state, const Unit& unit);
Places HeroTargets(const BattleState& state, int seat);
Places WoundedUnits(const BattleState& state, int seat);

// Every unit that an effect cast by this seat could land on.
Places EffectTargets(const BattleState& state, int seat, const SpellEffectEntry& effect);

// Whether the card is dropped on a unit, and not just on the field.
bool IsAimed(const SpellEntry& spell);

}  // namespace mg::server::rules
