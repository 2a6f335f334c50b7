// The battle's side of the tutorials: it turns what happens in a tutorial battle into tutorial events, resumes the
// battle's and the adventure's tutorials with each game state, holds the battle while one adventure step is shown,
// brings the hint at the end-move button, and keeps the auto-move button hidden until the tutorial has explained it.
#pragma once

#include <vector>

#include "battle/engine/battle_presentation.hpp"
#include "battle/view/window/controls/end_move_button.hpp"
#include "engine/async/routine.hpp"
#include "engine/scene/event.hpp"
#include "protocol/modes/adventure.hpp"

namespace mg::app {
class GamePersistentProperties;
}

namespace mg::modes {
class GameAdventureService;
}

namespace mg::ui {
class WindowsManager;
}

namespace mg::flow {

class BattleTutorialController final : public battle::BattleTutorial {
public:
    static constexpr double SHOW_ASSIST_DELAY_IN_SECONDS = 1.0;

    // The adventure service, the end-move button and the window manager may be absent; what needs them does nothing.
    BattleTutorialController(battle::BattleController& battleController, battle::BattleLogic& battleLogic,
                             modes::GameAdventureService* gameAdventureService, battle::EndMoveButton* endMoveButton,
                             ui::WindowsManager* windowsManager,
                             app::GamePersistentProperties& gamePersistentProperties);
    ~BattleTutorialController() override;

    void SubscribeToGameEvents() override;
    void UnsubscribeFromGameEvents() override;
    void ResumeTutorial() override;

    bool IsAdventureTutorialStarted() const override;
    bool NeedHideAutoMoveButton() const override { return _needHideAutoMoveButton; }

    void HandleUnitSelected(battle::IUnitPresenter* unit) override;
    void HandleUnitDeselected(battle::IUnitPresenter* unit) override;
    void HandleIdleCardClicked() override;

    bool IsTutorial() const;
    bool IsHumanPlayerMove() const;
    static bool IsBattleTutorialStarted();

private:
    using State = battle::EndMoveButton::State;

    void HandlePlayerReceivedTurnAndCanMakeMoves();
    void HandlePlayerEndTurn(battle::IPlayer& player);
    void HandleGameStateInitialized();
    void HandleAdventureResult(const protocol::adventure::BattleResultNotify& notify);
    void HandleHumanAutoMoveChanged();
    void HandleEndMoveStateChanged(State oldState, State newState);

    bool IsWaitingForFourMovesStep() const;
    Routine WaitForFourMovesStep();
    void UpdateNeedHideAutoMoveButton();
    void ShowEndMoveAssist();
    void HideEndMoveAssist();
    Routine ShowEndMoveAssistLater();
    void SendBattleEvent(const std::string& eventName) const;

    battle::BattleController& _battleController;
    battle::BattleLogic& _battleLogic;
    modes::GameAdventureService* _gameAdventureService;
    battle::EndMoveButton* _endMoveButton;
    ui::WindowsManager* _windowsManager;
    app::GamePersistentProperties& _gamePersistentProperties;

    bool _needHideAutoMoveButton = false;
    RoutineHandle _showAssistRoutine;
    std::vector<Subscription> _subscriptions;
    Subscription _autoMoveChanged;
};

}  // namespace mg::flow
