/*
 * Turns each action of a move into an event whose Play makes the matching call on the battle
 * logic. The factory picks the class by the action's type and, while it has the whole move at
 * hand, looks up what an event needs from its parent. The events keep the shared action and such
 * looked-up values, but not the move itself. Most classes only pass fields on; the start of a turn
 * also drives the unit presenters, and a dealt card may ask for a delay.
 */
#include "battle/engine/pipeline/game_actions.hpp"

#include <fmt/ranges.h>

#include <stdexcept>

#include "battle/engine/battle_presentation.hpp"
#include "battle/engine/core/battle_logic.hpp"
#include "battle/engine/core/health.hpp"
#include "engine/async/clock.hpp"
#include "engine/device/log.hpp"

namespace mg::battle {
namespace {

// One signed number for both directions: heal 2 and damage 5 go to AddHealth as 2 and -5. Damage
// is widened before its sign is flipped, so the lowest int can be negated without overflow.
int HealthDelta(const GameAction& action) {
    return AddHealth(action.unitHeal, -std::int64_t(action.unitDamage));
}

UnitStats Stats(const GameAction& action) {
    return {action.unitAttack, action.unitCurrHealth, action.unitMaxHealth, HealthDelta(action)};
}

// Stands for action types that change nothing here, so that a step can run and complete them like
// the others.
struct EmptyGameAction final : SimpleGameEvent {
    using SimpleGameEvent::SimpleGameEvent;
    void Play() override {}
};

struct StartRoundGameAction final : SimpleGameAction {
    using SimpleGameAction::SimpleGameAction;
    void Play() override { Logic().StartRound(Action().roundNumber, Action().currentTurnPlace); }
};

struct StartTurnGameAction final : SimpleGameAction {
    using SimpleGameAction::SimpleGameAction;
    void Play() override {
        // Goes first, so the loop reads the models as they stand once the turn has started.
        Logic().StartTurn(Action().currentTurnPlace, Action().playerMana);

        // Poison and its like have no attacker whose animation would show them.
        for (IUnitPresenter* unit : Battle().GetUnitPresenters()) {
            const UnitCardStateModel& model = *unit->UnitCardStateModel();
            // The sign picks the reaction: -3 shows the unit as damaged, 3 only refreshes its
            // numbers, and 0 leaves it alone.
            if (model.healthDelta < 0) {
                LogInfo("Firing unit.SetDamaged() method for {} at place #{}", unit->Alias(), model.PlaceNumber());
                unit->SetDamaged();
            } else if (model.healthDelta > 0) {
                LogInfo("Firing unit.UpdateStats() method for {} at place #{}", unit->Alias(), model.PlaceNumber());
                unit->UpdateStats();
            }
        }
    }
};

struct EndTurnGameAction final : SimpleGameEvent {
    using SimpleGameEvent::SimpleGameEvent;
    void Play() override { Logic().EndTurn(); }
};

struct PossibleMovesGameAction final : SimpleGameAction {
    using SimpleGameAction::SimpleGameAction;
    void Play() override { Logic().SetPlayerPossibleMoves(Action().playerPlace, Action().possibleMoves.Share()); }
};

struct UnitAttackGameAction final : SimpleGameAction {
    using SimpleGameAction::SimpleGameAction;
    void Play() override {
        Logic().PerformUnitAttack(Action().selectedUnitPlace, Action().targetUnitPlaces, Action().isClienAction);
    }
};

struct UnitAbilityGameAction final : SimpleGameAction {
    using SimpleGameAction::SimpleGameAction;
    void Play() override {
        Logic().UseUnitAbility(Action().selectedUnitPlace, Action().targetUnitPlaces, Action().isClienAction);
    }
};

// Serves both damage and healing; the sign of the delta tells them apart. The owner's number is
// passed together with isOwnerSpell, which says whether that number belongs to a spell.
struct UnitHealthChangeGameAction final : SimpleGameAction {
    using SimpleGameAction::SimpleGameAction;
    void Play() override {
        Logic().ChangeUnitHealth(Action().selectedUnitPlace, Action().unitCurrHealth, HealthDelta(Action()),
                                 Action().ownerNumber, Action().isOwnerSpell);
    }
};

struct UnitEffectGameAction final : SimpleGameAction {
    using SimpleGameAction::SimpleGameAction;
    void Play() override {
        // One class covers adding, changing and removing an effect, so the action's type is passed
        // on to tell the logic which is meant. The effect record is required in all three cases,
        // removal included.
        Logic().UpdateUnitEffect(Action().selectedUnitPlace, Stats(Action()), Action().actionType,
                                 *Action().unitEffect);
    }
};

struct UnitStateChangeGameAction final : SimpleGameAction {
    using SimpleGameAction::SimpleGameAction;
    void Play() override {
        // The state is handed over as a pointer, not dereferenced as in ShowUnitGameAction, so an
        // action without one still reaches ChangeUnitState.
        Logic().ChangeUnitState(Action().selectedUnitPlace, Stats(Action()), Action().unitState.get());
    }
};

struct ShowUnitGameAction final : SimpleGameAction {
    using SimpleGameAction::SimpleGameAction;
    void Play() override { Logic().ShowUnit(Action().playerPlace, *Action().unitState); }
};

struct HeroAbilityGameAction final : SimpleGameAction {
    using SimpleGameAction::SimpleGameAction;
    void Play() override {
        Logic().UseHeroAbility(Action().playerPlace, Action().playerMana, Action().targetUnitPlaces);
    }
};

struct UseSpellGameAction final : SimpleGameAction {
    using SimpleGameAction::SimpleGameAction;
    void Play() override {
        Logic().ThrowSpellCard(Action().playerPlace, ToModel(*Action().spellCard), Action().addSpellToSecret,
                               Action().playerMana);
    }
};

struct UseSecretGameAction final : SimpleGameAction {
    using SimpleGameAction::SimpleGameAction;
    void Play() override { Logic().RevealSecretSpellCard(Action().playerPlace, ToModel(*Action().spellCard)); }
};

// Adds a card to a hand, with a pause if the card is dealt as part of a turn's start.
class AddSpellGameAction final : public SimpleGameAction {
public:
    // The parent is only looked at here and not stored, so the event does not depend on the move's
    // list later. A null parent counts as an ordinary deal, and only the direct parent is
    // considered, not one further up.
    AddSpellGameAction(IBattle& battle, GameActionPtr gameAction, const GameAction* parent)
        : SimpleGameAction(battle, std::move(gameAction)),
          _isDealingInStartTurn(parent && parent->actionType == GameActionType::START_TURN) {}

private:
    static constexpr float DEALING_DELAY_IN_START_TURN_IN_MILLIS = 1800;

    void Play() override {
        Logic().AddSpellCardToHand(Action().playerPlace, ToModel(*Action().spellCard), _isDealingInStartTurn);
    }
    std::chrono::milliseconds Delay() const override {
        const float timeScale = Clock::Current().TimeScale();
        // The test for 0 keeps a stopped clock from causing a division by zero; such a card gets
        // no delay at all.
        if (!_isDealingInStartTurn || timeScale == 0) return {};
        // Scales with the speed of the game: 1800 ms at scale 1, 900 at scale 2, 3600 at scale
        // 0.5. Fractions of a millisecond are cut off.
        return std::chrono::milliseconds(std::int64_t(DEALING_DELAY_IN_START_TURN_IN_MILLIS / timeScale));
    }

    bool _isDealingInStartTurn;
};

// Carries the card's name because the effect's own action does not hold it; the name is found
// through the parent when the event is created, and is empty if there is no parent.
class SpellEffectGameAction final : public SimpleGameAction {
public:
    SpellEffectGameAction(IBattle& battle, GameActionPtr gameAction, std::string spellCardName)
        : SimpleGameAction(battle, std::move(gameAction)), _spellCardName(std::move(spellCardName)) {}

private:
    void Play() override {
        const GameAction& action = Action();
        LogInfo("Preparing spell effect to be played {} targets={}", action.spellEffect,
                fmt::join(action.targetUnitPlaces, ","));
        Logic().ApplySpellEffect(action.playerPlace, _spellCardName, action.spellEffect, action.ownerNumber,
                                 action.targetUnitPlaces);
    }

    std::string _spellCardName;
};

}  // namespace

// The list is read only during this call, for ADD_SPELL and SPELL_EFFECT; the other types need
// nothing but their own action. The switch has no default, so a compiler that warns about
// unhandled enumerators can point out a newly added type.
PendingGameEventPtr GameActionFactory::Create(IBattle& battle, GameActionPtr action, const MoveActions& all) {
    using enum GameActionType;
    using std::make_shared;
    switch (action->actionType) {
    case UNIT_ATTACK: return make_shared<UnitAttackGameAction>(battle, action);
    case UNIT_ABILITY: return make_shared<UnitAbilityGameAction>(battle, action);
    case HERO_ABILITY: return make_shared<HeroAbilityGameAction>(battle, action);
    case UNIT_DAMAGE:
    case UNIT_HEAL: return make_shared<UnitHealthChangeGameAction>(battle, action);
    case USE_SPELL: return make_shared<UseSpellGameAction>(battle, action);
    case ADD_SPELL: return make_shared<AddSpellGameAction>(battle, action, GetParent(*action, all));
    case USE_SECRET: return make_shared<UseSecretGameAction>(battle, action);
    case ADD_UNIT_EFFECT:
    case CHANGE_UNIT_EFFECT:
    case REMOVE_UNIT_EFFECT: return make_shared<UnitEffectGameAction>(battle, action);
    case START_TURN: return make_shared<StartTurnGameAction>(battle, action);
    case END_TURN: return make_shared<EndTurnGameAction>(battle);
    case START_ROUND: return make_shared<StartRoundGameAction>(battle, action);
    case POSSIBLE_MOVE: return make_shared<PossibleMovesGameAction>(battle, action);
    case SHOW_UNIT: return make_shared<ShowUnitGameAction>(battle, action);
    case UNIT_CHANGE_STATE: return make_shared<UnitStateChangeGameAction>(battle, action);
    case SPELL_EFFECT: return make_shared<SpellEffectGameAction>(battle, action, GetSpellCardName(*action, all));
    // Known types with no effect of their own: they get an empty event, as leaving them out would
    // end in the throw below.
    case FINISH_ROUND:
    case GIVE_UP:
    case USE_MANA_COIN:
    case PLACEMENT_CARDS: return make_shared<EmptyGameAction>(battle);
    }
    // Reached by a value outside the cases above, such as a number cast to the enum that matches
    // none of them.
    throw std::out_of_range(fmt::format("No game action has the type {}", action->actionType));
}

// Dead units are cleared by the action that closes the move, not by the damage that killed them,
// and no other event in this file asks for it. Moving the call earlier could take away units that
// later actions of the move still address by place.
void GameMoveTerminatorInternalGameAction::Play() {
    Logic().RemoveDeadUnits();
}

}  // namespace mg::battle
