/*
 * Links a battle to the tutorial: it reports what happens in the battle as named events, holds the
 * turn while a certain step is open, and points at the end-move button after a delay.
 * SubscribeToGameEvents connects it to the battle, and the handlers check at each event whether
 * the tutorial applies. Progress is read from the persistent properties, whose current command
 * decides which hints and events are due. Comparisons with < and <= on that command rely on the
 * enum listing the steps in the order they are played.
 */
#include "flow/tutorial/battle/battle_tutorial_controller.hpp"

#include "app/settings/game_persistent_properties.hpp"
#include "battle/engine/battle_controller.hpp"
#include "battle/engine/core/battle_logic.hpp"
#include "battle/engine/table/player_session_parameters.hpp"
#include "battle/view/players/player.hpp"
#include "engine/device/log.hpp"
#include "modes/adventure/service/game_adventure_service.hpp"
#include "ui/windows/tutorials.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::flow {
namespace {

using app::TutorialCommandType;
using app::TutorialType;

}  // namespace

// The references must outlive this object. The adventure service, the end-move button and the
// window manager may be null, and whatever depends on them is then left out.
BattleTutorialController::BattleTutorialController(battle::BattleController& battleController,
                                                   battle::BattleLogic& battleLogic,
                                                   modes::GameAdventureService* gameAdventureService,
                                                   battle::EndMoveButton* endMoveButton,
                                                   ui::WindowsManager* windowsManager,
                                                   app::GamePersistentProperties& gamePersistentProperties)
    : _battleController(battleController),
      _battleLogic(battleLogic),
      _gameAdventureService(gameAdventureService),
      _endMoveButton(endMoveButton),
      _windowsManager(windowsManager),
      _gamePersistentProperties(gamePersistentProperties) {}

BattleTutorialController::~BattleTutorialController() {
    // The delayed hint is started through the battle controller, so it is stopped here to keep it
    // from appearing after this object has gone.
    _showAssistRoutine.Stop();
}

void BattleTutorialController::SubscribeToGameEvents() {
    // Makes a repeated call harmless: the old subscriptions go first, so no event is reported to
    // the tutorial twice.
    UnsubscribeFromGameEvents();
    _subscriptions.push_back(_battleController.OnPlayerReceivedTurnAndCanMakeMoves.Subscribe(
        [this] { HandlePlayerReceivedTurnAndCanMakeMoves(); }));
    _subscriptions.push_back(
        _battleLogic.OnPlayerEndTurn.Subscribe([this](battle::IPlayer& player) { HandlePlayerEndTurn(player); }));
    _subscriptions.push_back(_battleLogic.OnUseHeroAbility.Subscribe([this](battle::IPlayer&, const auto&) {
        if (IsTutorial()) SendBattleEvent("OnUseHeroAbility");
    }));
    // The opponent's attacks raise the same event, so the active player is checked; otherwise the
    // opponent could complete a step meant for the player.
    _subscriptions.push_back(_battleLogic.OnPerformUnitAttack.Subscribe([this](const auto&, const auto&) {
        if (IsTutorial() && IsHumanPlayerMove()) SendBattleEvent("OnAttackTarget");
    }));
    _subscriptions.push_back(_battleLogic.OnThrowSpellCard.Subscribe([this](battle::IPlayer&, const auto&, bool, int) {
        if (IsTutorial() && IsHumanPlayerMove()) SendBattleEvent("OnUseCard");
    }));
    // Outside the tutorial an invalid battle is not handled here.
    _subscriptions.push_back(_battleLogic.OnBattleInvalidated.Subscribe([this] {
        if (!IsTutorial() || !_windowsManager) return;
        LogInfo("The tutorial battle has become invalid, reconnecting");
        _windowsManager->Reconnect();
    }));
    _subscriptions.push_back(_battleLogic.OnGameStateInitialized.Subscribe([this] { HandleGameStateInitialized(); }));
    if (_gameAdventureService) {
        _subscriptions.push_back(_gameAdventureService->ResultNotify.Subscribe(
            [this](const protocol::adventure::BattleResultNotify& notify, bool) { HandleAdventureResult(notify); }));
    }
    if (_endMoveButton) {
        _subscriptions.push_back(_endMoveButton->StateChanged.Subscribe(
            [this](State oldState, State newState) { HandleEndMoveStateChanged(oldState, newState); }));
    }
}

void BattleTutorialController::UnsubscribeFromGameEvents() {
    _subscriptions.clear();
    // Held apart from the list because HandleGameStateInitialized replaces it each time the game
    // state is set up, while the others stay.
    _autoMoveChanged = {};
    _showAssistRoutine.Stop();
}

void BattleTutorialController::ResumeTutorial() {
    if (!IsTutorial()) return;
    for (const TutorialType type : {TutorialType::Battle, TutorialType::Adventure}) {
        // Fetched anew for each type, so that resuming one tutorial cannot leave a stale pointer
        // for the next.
        auto* controller = ui::ITutorialController::Instance();
        if (!controller || !controller->IsTutorialStarted(type)) continue;
        controller->ResumeTutorial(type);
        UpdateNeedHideAutoMoveButton();
    }
    // Clears a shown or pending hint first. The button raises StateChanged only on a change, so
    // one that already stands at EndMove has to be checked by hand, and its delay starts from the
    // beginning.
    HideEndMoveAssist();
    if (_endMoveButton && _endMoveButton->CurrentState() == State::EndMove) ShowEndMoveAssist();
}

bool BattleTutorialController::IsTutorial() const {
    return _battleController.Model().isTutorial;
}

bool BattleTutorialController::IsHumanPlayerMove() const {
    // There may be no active player, or one without a model yet; both count as not the human's
    // move.
    const battle::IPlayer* active = _battleLogic.ActivePlayer();
    return active && active->HasPlayerModel() && active->PlayerModel().IsHuman();
}

bool BattleTutorialController::IsBattleTutorialStarted() {
    return ui::Tutorials::IsTutorialStarted(TutorialType::Battle);
}

bool BattleTutorialController::IsAdventureTutorialStarted() const {
    return ui::Tutorials::IsTutorialStarted(TutorialType::Adventure);
}

// The aliases follow the colon directly, so that a step can wait for one unit by name.
void BattleTutorialController::HandleUnitSelected(battle::IUnitPresenter* unit) {
    if (IsTutorial() && unit) SendBattleEvent("OnUnitSelected:" + unit->Alias());
}

void BattleTutorialController::HandleUnitDeselected(battle::IUnitPresenter* unit) {
    if (IsTutorial() && unit) SendBattleEvent("OnUnitDeselected:" + unit->Alias());
}

void BattleTutorialController::HandleIdleCardClicked() {
    if (IsTutorial()) SendBattleEvent("OnIdleCardClicked");
}

// The gate is closed at every turn start, so that a step which waits for the turn's situation can hold the turn.
void BattleTutorialController::HandlePlayerReceivedTurnAndCanMakeMoves() {
    // Each lock needs its release: it comes at the end of this method, or from
    // WaitForFourMovesStep when the step is open.
    _battleController.LockGameActionProcessing();
    if (IsTutorial()) {
        if (IsHumanPlayerMove()) SendBattleEvent("OnStartPlayerTurn");
        // Sent on the opponent's turns too, unlike OnStartPlayerTurn above.
        if (auto* controller = ui::ITutorialController::Instance())
            controller->TutorialCommandConditionTriggered(TutorialType::Adventure);
    }
    // Asked after the events have gone out, so that a step which they have activated already holds
    // this turn.
    if (IsWaitingForFourMovesStep()) {
        _battleController.StartCoroutine(WaitForFourMovesStep());
    } else {
        _battleController.ReleaseGameActionProcessing();
    }
}

// The stored command alone is not enough: it may name the step before the step is active, and so
// an activated command is required as well.
bool BattleTutorialController::IsWaitingForFourMovesStep() const {
    return _gamePersistentProperties.CurrentTutorialType.GetValue() == TutorialType::Adventure &&
           _gamePersistentProperties.CurrentTutorialCommandType.GetValue() ==
               TutorialCommandType::FourMovesForSecondMovingPlayerInFirstRound &&
           ui::Tutorials::HasActivatedCommand();
}

// No time-out: the opponent waits for as long as the player reads the step.
Routine BattleTutorialController::WaitForFourMovesStep() {
    // Looks again once a frame and ends as soon as any of the three conditions fails, be it a new
    // command, another tutorial type or no active command.
    while (IsWaitingForFourMovesStep()) {
        LogInfo("Waiting for TutorialCommand completion: FourMovesForSecondMovingPlayerInFirstRound");
        co_await NextFrame();
    }
    LogInfo("TutorialCommand FourMovesForSecondMovingPlayerInFirstRound completed");
    _battleController.ReleaseGameActionProcessing();
}

void BattleTutorialController::HandlePlayerEndTurn(battle::IPlayer& player) {
    // Checks the player passed in rather than the active one, as the event tells whose turn has
    // ended.
    if (IsTutorial() && player.HasPlayerModel() && player.PlayerModel().IsHuman()) SendBattleEvent("OnEndPlayerTurn");
}

void BattleTutorialController::HandleGameStateInitialized() {
    // Dropped before the lookup, so that a subscription to the former state's parameter does not
    // stay on when the new state has none.
    _autoMoveChanged = {};
    // Gives null if the first player is not a battle::Player, the type that is asked for the
    // auto-move parameter here; no auto-move events are then sent.
    auto* human = dynamic_cast<battle::Player*>(&_battleController.FirstPlayer());
    battle::SessionParameterAutoMove* autoMove = human ? human->GetAutoMoveSessionParameter() : nullptr;
    if (!autoMove) return;
    _autoMoveChanged = autoMove->OnValueChanged.Subscribe([this](const auto&) { HandleHumanAutoMoveChanged(); });
}

void BattleTutorialController::HandleHumanAutoMoveChanged() {
    if (!IsAdventureTutorialStarted()) return;
    // Toggling auto-move counts only during the step that explains it; at any other step the
    // change goes unreported.
    if (_gamePersistentProperties.CurrentTutorialCommandType.GetValue() != TutorialCommandType::AutoMoveExplain) return;
    ui::Tutorials::OnTutorialEvent(TutorialType::Adventure, "Adventure.HumanAutoMoveChanged");
}

// A loss is the tutorial controller's to handle: it leads the player into the battle again.
void BattleTutorialController::HandleAdventureResult(const protocol::adventure::BattleResultNotify& notify) {
    if (!IsAdventureTutorialStarted()) return;
    if (!notify.isWin) {
        LogInfo("BattleWindow.OnAdventureResultNotify -> adventure battle not won");
        return;
    }
    LogInfo("BattleWindow.OnAdventureResultNotify -> adventure battle won, sending event Battle.AdventureWin");
    ui::Tutorials::OnTutorialEvent(TutorialType::Adventure, "Battle.AdventureWin");
}

void BattleTutorialController::UpdateNeedHideAutoMoveButton() {
    // The battle tutorial hides the button throughout. The adventure tutorial hides it up to the
    // step before AutoMoveExplain and shows it from that step on; with neither started, it is not
    // hidden.
    if (IsBattleTutorialStarted()) {
        _needHideAutoMoveButton = true;
    } else {
        _needHideAutoMoveButton =
            IsAdventureTutorialStarted() &&
            _gamePersistentProperties.CurrentTutorialCommandType.GetValue() < TutorialCommandType::AutoMoveExplain;
    }
}

void BattleTutorialController::HandleEndMoveStateChanged(State oldState, State newState) {
    // Only entering or leaving EndMove matters: entering starts the delay, leaving hides the hint,
    // and a change between two other states does nothing.
    if (oldState == newState) return;
    if (newState == State::EndMove) {
        ShowEndMoveAssist();
    } else if (oldState == State::EndMove) {
        HideEndMoveAssist();
    }
}

// Only once the tutorial has shown the end of a turn twice does it point at the button by itself.
void BattleTutorialController::ShowEndMoveAssist() {
    if (!IsTutorial()) return;
    if (_gamePersistentProperties.CurrentTutorialCommandType.GetValue() <= TutorialCommandType::BattleEndTurn2) return;
    // Ends a delay that is still running, so that two quick calls give one hint, counted from the
    // later call.
    _showAssistRoutine.Stop();
    _showAssistRoutine = _battleController.StartCoroutine(ShowEndMoveAssistLater());
}

Routine BattleTutorialController::ShowEndMoveAssistLater() {
    co_await RealSeconds(SHOW_ASSIST_DELAY_IN_SECONDS);
    // The controller is looked up after the wait, as the one from before it may have gone in the
    // meantime.
    if (auto* controller = ui::ITutorialController::Instance()) controller->ShowEndMoveAssist();
}

void BattleTutorialController::HideEndMoveAssist() {
    if (!IsTutorial()) return;
    // Stopped before hiding, or a delay still running would bring the hint up again after the turn
    // had moved on.
    _showAssistRoutine.Stop();
    if (auto* controller = ui::ITutorialController::Instance()) controller->HideEndMoveAssist();
}

// Reports under the Battle type only; events for the adventure tutorial call OnTutorialEvent
// directly with their own type.
void BattleTutorialController::SendBattleEvent(const std::string& eventName) const {
    ui::Tutorials::OnTutorialEvent(TutorialType::Battle, eventName);
}

}  // namespace mg::flow
