#pragma once

#include "server/rules/combat.hpp"

namespace mg::server::rules {

// What players do with mana and cards: drawing, spells, secrets and hero abilities.
class Casting {
public:
    explicit Casting(BattleState& state) : _state(state), _combat(state) {}

    // Nothing happens if the hand is full or no card is left. An empty deck is refilled from the discards.
    void Draw(Actions& into, int seat);

    void PlayCard(Actions& into, int seat, int number, const Places& aimed);
    void UseHero(Actions& into, int seat, int targetPlace);

    // Sets off the seat's secrets that wait for this condition. Aimed effects go to the culprit.
    void SpringSecrets(Actions& into, int seat, SpellCardUseCondition condition, const Places& culprit);

private:
    void Resolve(Action& play);
    Places ChooseTargets(const Action& play, const SpellEffectEntry& effect);
    void Scatter(Action& play, const SpellEffectEntry& effect);
    Action& OpenEffect(Action& play, const SpellEffectEntry& effect, Places targets);
    void ApplyToUnit(Action& step, const SpellEffectEntry& effect, Unit& unit);
    void ApplyToPlayers(Action& step, const SpellEffectEntry& effect);

    BattleState& _state;
    Combat _combat;
};

}  // namespace mg::server::rules
