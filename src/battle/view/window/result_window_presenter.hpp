// Brings together the end of play on the screen and the game mode's result, which come in either order, and shows it.
#pragma once

#include "battle/engine/core/battle_types.hpp"
#include "battle/view/window/results/mode_results.hpp"
#include "engine/async/routine.hpp"
#include "engine/scene/event.hpp"

namespace mg::ui {
class WindowsManager;
}

namespace mg::battle {

class ResultWindowPresenter : public Tracked {
public:
    // Real seconds from the end of play.
    static constexpr float WAIT_FOR_RESULT_TIMEOUT = 10;

    ResultWindowPresenter(ui::WindowsManager& windowsManager, BattleLogic& battleLogic);
    ~ResultWindowPresenter() override { Dispose(); }

    Event<> OnShowResultWindow;
    // Once: the result has been seen, or there is none to show.
    Event<> OnCompleted;

    // Replaces what was prepared before. The action runs at the end of play, and must lead to NotifyCompleted.
    void PrepareResult(Completion showBattleResultAction) {
        _showBattleResultAction = std::move(showBattleResultAction);
    }
    void NotifyCompleted();
    // Stops waiting and listening.
    void Dispose();

    bool GotBattleResult() const { return bool(_showBattleResultAction); }
    bool IsWaitingForResult() const { return _waitForBattleResultCoroutine.Running(); }

private:
    // The results of the game modes.
    void SubscribeToResults();
    // What a result window calls once it has closed.
    Completion Complete();

    void ShowResultWindow();
    Routine WaitForBattleResultCoroutine();
    void StopWaitingForBattleResultCoroutine();
    void CompleteWaiting();
    void HandleAwaitedBattleResult();
    void HandleAwaitedBattleResultImmediate();

    Handle<ui::WindowsManager> _windowsManager;
    BattleLogic& _battleLogic;
    Completion _showBattleResultAction;
    RoutineHandle _waitForBattleResultCoroutine;
    bool _isAwaitedBattleResultHandled = false;
    bool _isDisposed = false;
};

}  // namespace mg::battle
