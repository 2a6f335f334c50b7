/*
 * Answers yes-or-no questions about the running game for the tutorial steps: which windows are
 * shown, whether there is a deck, how far a battle has come. The adventure conditions come in
 * pairs built on one snapshot of the battle: the precondition says that the moment is now, the
 * skip condition that it has passed. Outside the adventure tutorial the first is false and the
 * second true, so such steps are passed over. IsEventOutcomeSo reuses the same conditions to tell
 * whether what an event would bring about is already there. Missing services or battles give an
 * answer instead of an error.
 */
#include "flow/tutorial/tutorial_conditions.hpp"

#include <algorithm>

#include "battle/engine/battle_controller.hpp"
#include "battle/engine/core/battle_model.hpp"
#include "battle/engine/core/card_models.hpp"
#include "battle/engine/core/player_model.hpp"
#include "battle/engine/core/presenters.hpp"
#include "battle/view/players/hand/card_place.hpp"
#include "battle/view/players/interface/player_ui.hpp"
#include "battle/view/players/move_controller.hpp"
#include "battle/view/players/player.hpp"
#include "battle/view/units/unit.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/world.hpp"
#include "flow/tutorial/tutorial_controller.hpp"
#include "game/cards/cards_manager.hpp"
#include "modes/adventure/window/adventure_window.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::flow {

MG_SUBRECORD(TutorialMemoryCondition, core::MemoryCondition);
MG_SUBRECORD(IsPlayerNotPlayingBattleOnAppStartCondition, core::ConditionObject);
MG_SUBRECORD(WindowShownCondition, core::ConditionObject, window, shown);
MG_SUBRECORD(TopWindowCondition, core::ConditionObject, windows);
MG_SUBRECORD(PlayerHasDeckCondition, core::ConditionObject);
MG_SUBRECORD(AdventureConditionHelper, core::ConditionObject);
MG_SUBRECORD(AdventureAutoMoveExplainPreCondition, AdventureConditionHelper);
MG_SUBRECORD(AdventureAutoMoveExplainSkipCondition, AdventureConditionHelper);
MG_SUBRECORD(AdventureLastHumanMoveInFirstRoundPreCondition, AdventureConditionHelper);
MG_SUBRECORD(AdventureLastHumanMoveInFirstRoundSkipCondition, AdventureConditionHelper);
MG_SUBRECORD(AdventureLastOpponentTwoMoveInFirstRoundPreCondition, AdventureConditionHelper);
MG_SUBRECORD(AdventureLastOpponentTwoMoveInFirstRoundSkipCondition, AdventureConditionHelper);
MG_SUBRECORD(BattleTutorialCondition, core::ConditionObject, fact, name);

// Null while there is no tutorial controller.
const core::CustomSerializedDictionary* TutorialMemoryCondition::Memory() const {
    const auto* controller = TutorialController::Instance();
    return controller ? &controller->Memory() : nullptr;
}

// Met unless the flag reads true, in any letter case, and the timestamp check with kGraceSeconds
// holds as well. A missing controller or a missing flag therefore counts as not playing.
bool IsPlayerNotPlayingBattleOnAppStartCondition::IsConditionMet() const {
    const auto* controller = TutorialController::Instance();
    if (!controller) return true;
    const auto& memory = controller->Memory();
    const std::string* playing = memory.Find("IsPlayerPlayingBattleOnAppStart");
    if (!playing || core::ToLower(*playing) != "true") return true;
    return !core::MemoryCondition::IsConditionMet(memory, "IsPlayerPlayingBattleOnAppStartTimestamp",
                                                  core::ConditionType::MaxSecondsAfterTimestamp,
                                                  core::ToText(kGraceSeconds));
}

// Compares the window's state with the wanted one, so the condition can also ask for a window to
// be absent. Without a window manager no window counts as shown, which meets a condition whose
// shown is false.
bool WindowShownCondition::IsConditionMet() const {
    const auto* windows = app::AllServices::Find<ui::WindowsManager>();
    return (windows && windows->IsWindowShown(window)) == shown;
}

// The top window must be active as well as listed; with an empty list this never holds.
bool TopWindowCondition::IsConditionMet() const {
    const auto* manager = app::AllServices::Find<ui::WindowsManager>();
    const ui::Window* top = manager ? manager->GetTopWindow() : nullptr;
    return top && top->Active() && std::ranges::find(windows, top->Type()) != windows.end();
}

// Without a cards manager the player counts as having no deck.
bool PlayerHasDeckCondition::IsConditionMet() const {
    const auto* cards = app::AllServices::Find<game::CardsManager>();
    return cards && cards->CreatedDecksCount() > 0;
}

// The controller is looked up on first use and kept. While the handle is empty each call searches
// again, so a battle that begins after the condition was created is still found.
battle::BattleController* AdventureConditionHelper::BattleController() const {
    if (!_battleController) _battleController = World::Current().Find<battle::BattleController>();
    return _battleController.Get();
}

battle::BattleModel* AdventureConditionHelper::BattleModelNeedRefactorIfUsed() const {
    auto* controller = BattleController();
    return controller ? &controller->Model() : nullptr;
}

// The first answer is kept for the life of this object, including a no that was given because
// there was no controller.
bool AdventureConditionHelper::IsAdventureTutorial() const {
    if (!_isAdventureTutorial) {
        const auto* controller = TutorialController::Instance();
        _isAdventureTutorial = controller && controller->IsTutorialStarted(TutorialType::Adventure);
    }
    return *_isAdventureTutorial;
}

// Takes one snapshot of the battle, so that a condition judges round, turn and counts together.
// There is no snapshot without a battle. The first player is taken as the human and the second as
// the opponent; a player without a model counts as inactive with no units.
std::optional<AdventureConditionHelper::Situation> AdventureConditionHelper::Read() const {
    auto* controller = BattleController();
    if (!controller) return std::nullopt;
    const battle::BattleModel& model = controller->Model();
    Situation situation{.round = model.roundNumber};
    const auto count = [](const battle::IPlayer& player, int& moved, int& notMoved) {
        if (!player.HasPlayerModel()) return;
        for (const auto& unit : player.PlayerModel().units) {
            // Empty places count on neither side: five places with two empty, two moved units and
            // one unmoved give moved 2 and not moved 1.
            if (!unit.model) continue;  // neither moved nor not
            ++(unit.model->IsMovedInRound() ? moved : notMoved);
        }
    };
    const battle::IPlayer& human = controller->FirstPlayer();
    const battle::IPlayer& opponent = controller->SecondPlayer();
    situation.humanActive = human.HasPlayerModel() && human.PlayerModel().IsActive();
    situation.opponentActive = opponent.HasPlayerModel() && opponent.PlayerModel().IsActive();
    // This comes from the battle controller as a whole and not from the human's model, so the
    // conditions below also ask for humanActive.
    situation.humanCanMove = controller->IsUnitsCanMove();
    count(human, situation.humanMoved, situation.humanNotMoved);
    count(opponent, situation.opponentMoved, situation.opponentNotMoved);
    return situation;
}

// Holds only in round 2 on the human's turn with a unit able to move. In round 1 neither this nor
// its skip condition holds, so the step waits or falls back; from round 3 on it is skipped.
bool AdventureAutoMoveExplainPreCondition::IsConditionMet() const {
    if (!IsAdventureTutorial()) return false;
    const auto s = Read();
    return s && s->round == 2 && s->humanActive && s->humanCanMove;
}

// Without a battle the step is not skipped, since nothing shows that its moment has passed.
bool AdventureAutoMoveExplainSkipCondition::IsConditionMet() const {
    if (!IsAdventureTutorial()) return true;
    const auto s = Read();
    return s && s->round > 2;
}

// Holds just before the human's third move: with 0 or 1 units moved it is too early, with exactly
// 2 it holds, and with 3 the skip condition takes over.
bool AdventureLastHumanMoveInFirstRoundPreCondition::IsConditionMet() const {
    if (!IsAdventureTutorial()) return false;
    const auto s = Read();
    return s && s->round == 1 && s->humanActive && s->humanCanMove && s->humanMoved == 2;
}

// Either a later round or a third moved unit shows that the moment is gone.
bool AdventureLastHumanMoveInFirstRoundSkipCondition::IsConditionMet() const {
    if (!IsAdventureTutorial()) return true;
    const auto s = Read();
    return s && (s->round > 1 || s->humanMoved > 2);
}

// Either count may be 2, so the moment does not depend on a full side. With four units both become
// 2 together; with three units it holds after the first move, at 1 moved and 2 left, and still
// after the second.
bool AdventureLastOpponentTwoMoveInFirstRoundPreCondition::IsConditionMet() const {
    if (!IsAdventureTutorial()) return false;
    const auto s = Read();
    return s && s->round == 1 && s->opponentActive && (s->opponentMoved == 2 || s->opponentNotMoved == 2);
}

// Only moved units count here, so the step stays valid until the opponent's third unit has moved
// or the next round begins.
bool AdventureLastOpponentTwoMoveInFirstRoundSkipCondition::IsConditionMet() const {
    if (!IsAdventureTutorial()) return true;
    const auto s = Read();
    return s && (s->round > 1 || s->opponentMoved > 2);
}

// Checks one fact about the human's side, which is the first player. Every fact is false without a
// battle or without that player's model. The name is a unit's alias or a card's name, depending on
// the fact.
bool BattleTutorialCondition::IsConditionMet() const {
    const auto* controller = World::Current().Find<battle::BattleController>();
    if (!controller || !controller->FirstPlayer().HasPlayerModel()) return false;
    const battle::PlayerModel& human = controller->FirstPlayer().PlayerModel();
    // Stays null outside the human's turn, which makes each fact that needs possible moves false
    // then.
    const battle::PossibleMoves* moves = human.IsActive() ? human.PossibleMoves().get() : nullptr;
    // The possible moves list places, not units, so the unit is found by its alias first and then
    // its place is looked up. A unit without a model cannot strike.
    const auto mayStrike = [&] {
        const auto unit = std::ranges::find(human.units, name, &battle::FieldUnit::alias);
        return moves && unit != human.units.end() && unit->model &&
               std::ranges::find(moves->unitsCanMove, unit->model->PlaceNumber()) != moves->unitsCanMove.end();
    };
    switch (fact) {
    case BattleTutorialFact::HumanTurn: return human.IsActive();
    case BattleTutorialFact::UnitReady: return mayStrike();
    // Once the unit has struck, no other may strike in the same turn; the next turn offers another.
    case BattleTutorialFact::BlowTurnOn: return moves && (mayStrike() || moves->unitsCanMove.empty());
    // An ability without a single target does not count as ready.
    case BattleTutorialFact::HeroAbilityReady:
        return moves && moves->heroMove && !moves->heroMove->targetPlaces.empty();
    case BattleTutorialFact::CardInHand:
        // Hand entries that are empty or hold no spell card are passed over.
        return std::ranges::any_of(human.spellHand, [&](const battle::SpellStatePtr& card) {
            return card && card->SpellCard() && card->SpellCard()->name == name;
        });
    // Asks the player's view on the screen, not the battle model: the hand counts as open while
    // cards lie in its active place.
    case BattleTutorialFact::HandOpen:
        return battle::Player::Of(controller->FirstPlayer()).UI().ActiveCardPlace().HasCards();
    // Needs both a move controller and a unit chosen in it; another chosen unit does not count.
    case BattleTutorialFact::UnitChosen: {
        const auto* input = World::Current().Find<battle::MoveController>();
        const battle::Unit* unit = input ? input->CurrentMoveUnit() : nullptr;
        return unit && unit->Alias() == name;
    }
    }
    return false;
}

// Looks at the state that an event would have led to, not at whether the event was raised. An
// event without a rule here gives false, so a step that waits for it keeps waiting.
bool IsEventOutcomeSo(std::string_view eventName) {
    const auto battleFact = [](BattleTutorialFact fact, std::string_view name = {}) {
        BattleTutorialCondition condition;
        condition.fact = fact;
        condition.name = std::string(name);
        return condition.IsConditionMet();
    };
    const auto shown = [](ui::WindowType type) {
        WindowShownCondition condition;
        condition.window = type;
        return condition.IsConditionMet();
    };
    // The map's own state is asked only while its window is shown, so a map object that exists
    // without being shown does not count.
    const auto onTheMap = [&](bool (modes::AdventureWindow::*opened)() const) {
        const auto* map = shown(ui::WindowType::Adventure) ? World::Current().Find<modes::AdventureWindow>() : nullptr;
        return map && (map->*opened)();
    };
    constexpr std::string_view kUnitSelected = "OnUnitSelected:";
    if (eventName == "OnIdleCardClicked") return battleFact(BattleTutorialFact::HandOpen);
    // The unit's alias follows the prefix of 15 characters: OnUnitSelected:archer asks whether the
    // unit with the alias archer is the chosen one.
    if (eventName.starts_with(kUnitSelected))
        return battleFact(BattleTutorialFact::UnitChosen, eventName.substr(kUnitSelected.size()));
    if (eventName == "Lobby.OnAdventureButtonClicked") return shown(ui::WindowType::Adventure);
    if (eventName == "OnZoneClicked") return onTheMap(&modes::AdventureWindow::ZoneShown);
    if (eventName == "OnBattleClicked") return onTheMap(&modes::AdventureWindow::BattlePreviewShown);
    if (eventName == "OnTrainUnitItemPressed") return shown(ui::WindowType::Train);
    return false;
}

}  // namespace mg::flow
