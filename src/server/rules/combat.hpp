#pragma once

#include "server/rules/action.hpp"

namespace mg::server::rules {

// What happens to units: attacks, abilities, damage, effects and deaths. It changes the battle and records each change.
//
// A client plays a step by applying the step's plain changes (health, effects) and then animating it; steps nested in
// it follow. So changes are made in that order here too: a step is opened, changed, and only then settled. Within a
// step a unit's effects change before its health does, because a later change of effect would swallow the damage
// animation.
class Combat {
public:
    explicit Combat(BattleState& state) : _state(state) {}

    // A unit's chosen move.
    void Attack(Actions& into, Unit& attacker, const Places& aimed);
    void UseAbility(Actions& into, Unit& unit, int targetPlace);

    void StartTurn(Action& step);
    void FinishRound(Action& step);

    // Appends a step, after turning face up whoever takes part in it.
    Action& OpenStep(Actions& into, Action step);
    void Reveal(Actions& into, Unit& unit);

    // Plays out the deaths that the step caused.
    void Settle(Action& step);

    void Damage(Action& step, Unit& unit, int amount);
    void Heal(Action& step, Unit& unit, int amount);
    void AddEffect(Action& step, Unit& unit, Effect effect);
    void SetMoved(Action& step, Unit& unit, bool moved);

    // The effects that come with a unit's ability.
    void Equip(Action& step, Unit& unit);

private:
    void Strike(Action& step, const Unit& attacker, Unit& target);
    void AfterAttack(Action& step, Unit& attacker, int kills);
    void SpendMove(Action& step, Unit& unit);
    Action& OpenAbility(Action& cause, const Unit& unit, Places targets);
    void DamageByAbility(Action& cause, const Unit& unit, const Places& targets);
    void Enrage(Action& cause, Unit& unit, int amount);
    void Fall(Action& step, Unit& unit);
    void Smoulder(Action& step, Unit& unit);

    int Absorb(Action& step, Unit& unit, int amount);
    void ChangeHealth(Action& step, Unit& unit, int change);
    void UpdateEffect(Action& step, Unit& unit, const Effect& effect, bool lasts);
    bool RemoveEffects(Action& step, Unit& unit, UnitEffectType type);

    BattleState& _state;
};

}  // namespace mg::server::rules
