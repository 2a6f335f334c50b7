/*
 * Applies attacks, abilities, damage, healing and effects to the units of a shared state, and
 * records changes as actions under the step that caused them. Damage first passes the shields in
 * Absorb and then lowers health in ChangeHealth, which does not deal with death. Settle does that
 * afterwards: it finds the units that fell in a step and hands them to Fall, which may open
 * further steps for abilities on death. Code that opens a step and deals damage in it therefore
 * has to settle it once all its hits are in.
 */
#include "server/rules/combat.hpp"

#include <algorithm>

#include "server/rules/casting.hpp"
#include "server/rules/targeting.hpp"

namespace mg::server::rules {
namespace {

using enum GameActionType;
using enum UnitAbilityType;
using enum UnitEffectType;

// Poison from an attack works on three of the victim's turns, as its duration goes from 3 to 0.
constexpr int kPoisonedAttackTurns = 3;

// The unit is copied as it stands, so a change has to be made before it is recorded.
Action& Record(Actions& into, GameActionType type, const Unit& unit) {
    return into.emplace_back(Action{.type = type, .seat = SeatOf(unit.place), .place = unit.place, .unit = unit});
}

}  // namespace

void Combat::Attack(Actions& into, Unit& attacker, const Places& aimed) {
    // The spread is fixed before secrets strike, so they cannot alter which places are attacked.
    const Places targets = AttackSpread(_state, attacker, aimed);
    // Attacker and targets are shown before the secrets are sprung, so their SHOW_UNIT actions
    // come first.
    Reveal(into, attacker);
    for (int place : targets) Reveal(into, _state.At(place));

    // A secret hangs under the attack but strikes first. If it kills, there is no attack to hang under.
    Actions secrets;
    Casting(_state).SpringSecrets(secrets, OtherSeat(SeatOf(attacker.place)), SpellCardUseCondition::SUC_UNIT_DAMAGE,
                                  {attacker.place});
    if (!attacker.Alive()) {
        // An attacker that is due to rise would otherwise still count as having its move.
        attacker.moved = true;
        return into.splice(into.end(), secrets);
    }

    Action& step = OpenStep(into, {.type = UNIT_ATTACK, .place = attacker.place, .targets = targets});
    step.children = std::move(secrets);
    // All blows come before SpendMove, which removes the changes of attack that last for one move;
    // they have to count against every target.
    for (int place : targets) Strike(step, attacker, _state.At(place));
    SpendMove(step, attacker);
    // Counted before Settle, because deaths among the attacker's allies can fell more targets,
    // which are not the attacker's kills.
    const auto kills = std::ranges::count_if(targets, [&](int place) { return !_state.At(place).Alive(); });
    Settle(step);

    for (int place : targets) {
        const Unit& target = _state.At(place);
        // The attacker's health is tested again for each target, as the damage returned by one may
        // have killed it before the next.
        if (target.Alive() && target.Ability() == UAB_RETURNED_ATTACK && attacker.Alive() && attacker.IsMelee()) {
            DamageByAbility(step, target, {attacker.place});
        }
    }
    if (attacker.Alive()) AfterAttack(step, attacker, static_cast<int>(kills));
}

void Combat::Strike(Action& step, const Unit& attacker, Unit& target) {
    // A dodge is used up by avoiding the whole blow, so shields are not worn down by it.
    if (RemoveEffects(step, target, UE_DODGE)) return;
    // This has to be read before Absorb, which removes the shield.
    const bool untouchable = target.Has(UE_GOD_SHIELD);
    const int damage = Absorb(step, target, AttackDamage(attacker, target));
    // Poison and weakness take hold only on a target that will survive. A blow that an ordinary
    // shield stops completely still delivers them, since 0 damage is less than the target's
    // health.
    if (!untouchable && damage < target.health) {
        const int value = attacker.AbilityValue();
        if (attacker.Ability() == UAB_POISON) AddEffect(step, target, {UE_POISONED, value, kPoisonedAttackTurns});
        if (attacker.Ability() == UAB_WEAKNESS_1_MOVE) AddEffect(step, target, {UE_WEAKNESS_ON_MOVE, value});
    }
    ChangeHealth(step, target, -damage);
}

void Combat::AfterAttack(Action& step, Unit& attacker, int kills) {
    const int seat = SeatOf(attacker.place);
    switch (attacker.Ability()) {
    case UAB_RAGE_AFTER_ATTACK: Enrage(step, attacker, attacker.AbilityValue()); break;
    case UAB_RAGE_BY_KILLING_ENEMY:
        // Two kills with an ability value of 3 give a rage of 6.
        if (kills > 0) Enrage(step, attacker, kills * attacker.AbilityValue());
        break;
    case UAB_DAMAGE_RANDOM_ENEMY_ON_ATTACK:
        if (const Places enemies = _state.Living(OtherSeat(seat)); !enemies.empty()) {
            DamageByAbility(step, attacker, {_state.dice.Pick(enemies)});
        }
        break;
    case UAB_HEAL_ALL_AFTER_MOVE:
        if (const Places wounded = WoundedUnits(_state, seat); !wounded.empty()) {
            Action& ability = OpenAbility(step, attacker, wounded);
            for (int place : wounded) Heal(ability, _state.At(place), attacker.AbilityValue());
        }
        break;
    default: break;
    }
}

void Combat::UseAbility(Actions& into, Unit& unit, int targetPlace) {
    Action& step = OpenStep(into, {.type = UNIT_ABILITY, .place = unit.place, .targets = {targetPlace}});
    SpendMove(step, unit);
    Unit& target = _state.At(targetPlace);
    if (unit.Ability() == UAB_HEAL) return Heal(step, target, unit.AbilityValue());
    // Whatever is neither healing nor a shield is treated as rage, so the caller has to admit no
    // other ability.
    AddEffect(step, target, {unit.Ability() == UAB_SHIELD ? UE_SHIELD : UE_RAGE, unit.AbilityValue()});
}

void Combat::SpendMove(Action& step, Unit& unit) {
    step.chosen = true;
    unit.moved = true;
    RemoveEffects(step, unit, UE_RAGE_ON_MOVE);
    RemoveEffects(step, unit, UE_WEAKNESS_ON_MOVE);
}

void Combat::StartTurn(Action& step) {
    for (Unit& unit : _state.units) {
        // Units of both seats rise here, whoever's turn it is. Half of the health is rounded up,
        // so a maximum of 7 gives 4, and hasRisen keeps the unit from rising a second time.
        if (std::exchange(unit.rising, false)) {
            unit.hasRisen = true;
            unit.health = (unit.MaxHealth() + 1) / 2;
            Record(step.children, UNIT_CHANGE_STATE, unit);
        }
        Smoulder(step, unit);
    }
    Settle(step);
}

// Fire burns on every turn, and poison works on its victim's turns. Both get past shields.
void Combat::Smoulder(Action& step, Unit& unit) {
    int damage = 0;
    // Works on a copy, because UpdateEffect can erase from the unit's own list.
    for (Effect effect : std::vector(unit.effects)) {
        if (effect.type == UE_BURNING || (effect.type == UE_POISONED && SeatOf(unit.place) == step.seat)) {
            damage += effect.value;
            --effect.duration;
            UpdateEffect(step, unit, effect, effect.duration > 0);
        }
    }
    // The damage is summed into one loss of health. Burning for 2 and poison for 3 cost 5 on the
    // victim's turn and 2 on the opponent's.
    if (damage > 0) ChangeHealth(step, unit, -damage);
}

void Combat::FinishRound(Action& step) {
    for (Unit& unit : _state.units) {
        for (Effect effect : std::vector(unit.effects)) {
            if (effect.type != UE_STUNNING) continue;
            // A duration of 1 ends with this round and a duration of 2 with the next, which is how
            // a stunned unit that had already moved loses its next move.
            --effect.duration;
            UpdateEffect(step, unit, effect, effect.duration > 0);
        }
    }
    for (Unit& unit : _state.units) {
        if (unit.Alive() && unit.Ability() == UAB_RAGE_END_ROUND) Enrage(step, unit, unit.AbilityValue());
    }
}

Action& Combat::OpenStep(Actions& into, Action step) {
    // Place 0 means that no unit acts. Hidden units are shown before the step is added, so a
    // SHOW_UNIT action precedes the step that involves its unit.
    if (step.place != 0) Reveal(into, _state.At(step.place));
    for (int place : step.targets) Reveal(into, _state.At(place));
    return into.emplace_back(std::move(step));
}

void Combat::Reveal(Actions& into, Unit& unit) {
    if (std::exchange(unit.hidden, false)) Record(into, SHOW_UNIT, unit);
}

Action& Combat::OpenAbility(Action& cause, const Unit& unit, Places targets) {
    return OpenStep(cause.children, {.type = UNIT_ABILITY, .place = unit.place, .targets = std::move(targets)});
}

void Combat::DamageByAbility(Action& cause, const Unit& unit, const Places& targets) {
    if (targets.empty()) return;
    Action& step = OpenAbility(cause, unit, targets);
    for (int place : targets) Damage(step, _state.At(place), unit.AbilityValue());
    Settle(step);
}

void Combat::Enrage(Action& cause, Unit& unit, int amount) {
    AddEffect(OpenAbility(cause, unit, {unit.place}), unit, {UE_RAGE, amount});
}

void Combat::Settle(Action& step) {
    // The fallen are gathered first, because Fall adds to the list that this loop reads. Only
    // direct children count: nested steps, such as a secret's, settle their own deaths. The chain
    // comes to an end because ChangeHealth ignores dead units.
    Places fallen;
    for (const Action& change : step.children) {
        if (change.type == UNIT_DAMAGE && !change.unit->Alive()) fallen.push_back(change.place);
    }
    for (int place : fallen) Fall(step, _state.At(place));
}

void Combat::Fall(Action& step, Unit& unit) {
    const int seat = SeatOf(unit.place);
    // The ability is read and used before the effects are cleared, as it may itself be a copied
    // one that is held as an effect.
    const UnitAbilityType ability = unit.Ability();
    if (ability == UAB_DAMAGE_ALL_ENEMY_ON_DEATH) DamageByAbility(step, unit, _state.Living(OtherSeat(seat)));
    unit.rising = ability == UAB_RESURRECT_HALF_HEALTH && !unit.hasRisen;
    unit.effects.clear();

    // An ally copies what the card itself has, not what the unit had borrowed. A card with no
    // ability, or with the copying ability, has nothing to pass on.
    if (unit.card->ability == UAB_NONE || unit.card->ability == UAB_COPY_ABILITIES_DIED_ALLY) return;
    for (int place : _state.Living(seat)) {
        Unit& ally = _state.At(place);
        // An ally that has already copied an ability now answers with that one, so it does not
        // copy again.
        if (ally.Ability() != UAB_COPY_ABILITIES_DIED_ALLY) continue;
        Action& copying = OpenAbility(step, ally, {place});
        AddEffect(copying, ally, {.type = UE_COPY_ABILITY, .value = unit.skin, .copied = unit.card});
        // A copied dodge needs its effect added now, since units otherwise receive it at
        // deployment.
        Equip(copying, ally);
    }
}

void Combat::Equip(Action& step, Unit& unit) {
    if (unit.Ability() == UAB_DODGE_FROM_FIRST_ATTACK) AddEffect(step, unit, {UE_DODGE});
}

void Combat::Damage(Action& step, Unit& unit, int amount) {
    ChangeHealth(step, unit, -Absorb(step, unit, amount));
}

void Combat::Heal(Action& step, Unit& unit, int amount) {
    // Healing stops at the maximum: 18 of 20 healed by 5 gains 2, and a unit at full health gets
    // no record.
    ChangeHealth(step, unit, std::min(amount, unit.MaxHealth() - unit.health));
}

// Returns the damage that gets through the unit's shields.
int Combat::Absorb(Action& step, Unit& unit, int amount) {
    // This shield stops a whole hit of whatever size and is then gone, leaving ordinary shields
    // untouched.
    if (RemoveEffects(step, unit, UE_GOD_SHIELD)) return 0;
    for (Effect shield : std::vector(unit.effects)) {
        if (shield.type != UE_SHIELD || amount == 0) continue;
        // Damage of 5 against a shield of 3 uses up the shield and lets 2 through.
        const int absorbed = std::min(amount, shield.value);
        amount -= absorbed;
        shield.value -= absorbed;
        UpdateEffect(step, unit, shield, shield.value > 0);
    }
    return amount;
}

void Combat::ChangeHealth(Action& step, Unit& unit, int change) {
    if (change == 0 || !unit.Alive()) return;
    unit.health = std::max(0, unit.health + change);
    // The full change is recorded even when health stops at 0, so 5 damage to a unit with 3 health
    // is shown as -5.
    Record(step.children, change < 0 ? UNIT_DAMAGE : UNIT_HEAL, unit).healthChange = change;
}

void Combat::SetMoved(Action& step, Unit& unit, bool moved) {
    unit.moved = moved;
    Record(step.children, UNIT_CHANGE_STATE, unit);
}

void Combat::AddEffect(Action& step, Unit& unit, Effect effect) {
    // Shields and lasting changes of attack add up, so that a long battle does not bury a unit in badges.
    const bool addsUp = effect.type == UE_SHIELD || effect.type == UE_RAGE || effect.type == UE_WEAKNESS;
    if (const auto held = std::ranges::find(unit.effects, effect.type, &Effect::type);
        addsUp && held != unit.effects.end()) {
        // The new effect takes over the held one's id, by which UpdateEffect finds what to
        // replace; shields of 2 and 3 become one of 5. Other types are kept side by side, so two
        // poisons run down separately.
        effect.id = held->id;
        effect.value += held->value;
        return UpdateEffect(step, unit, effect, true);
    }
    effect.id = ++_state.lastId;
    unit.effects.push_back(effect);
    Record(step.children, ADD_UNIT_EFFECT, unit).effect = effect;
}

// The unit has to hold an effect with this id. The effect passed in must be a copy and not an
// element of the unit's list, because it is read again after the erasing.
void Combat::UpdateEffect(Action& step, Unit& unit, const Effect& effect, bool lasts) {
    const auto held = std::ranges::find(unit.effects, effect.id, &Effect::id);
    if (lasts) {
        *held = effect;
    } else {
        unit.effects.erase(held);
    }
    Record(step.children, lasts ? CHANGE_UNIT_EFFECT : REMOVE_UNIT_EFFECT, unit).effect = effect;
}

bool Combat::RemoveEffects(Action& step, Unit& unit, UnitEffectType type) {
    if (!unit.Has(type)) return false;
    for (const Effect& effect : std::vector(unit.effects)) {
        if (effect.type == type) UpdateEffect(step, unit, effect, false);
    }
    return true;
}

}  // namespace mg::server::rules
