/*
 * Waits for the result when the gameplay is over, shows it once and reports completion. A mode
 * delivers its result as an action that is kept until then. If none has come by the end of the
 * gameplay, a coroutine looks for it in each frame until it arrives or the time runs out; an
 * invalidated battle cuts the wait short. Without a result, completion is reported directly,
 * otherwise through the callback handed to the show action.
 */
#include "battle/view/window/result_window_presenter.hpp"

#include "battle/engine/core/battle_logic.hpp"
#include "core/logging/log_service.hpp"
#include "engine/async/clock.hpp"
#include "engine/scene/world.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::battle {
namespace {

const core::LogService kLog("BATTLE/RESULT_WINDOW_PRESENTER");

}  // namespace

ResultWindowPresenter::ResultWindowPresenter(ui::WindowsManager& windowsManager, BattleLogic& battleLogic)
    : _windowsManager(&windowsManager), _battleLogic(battleLogic) {
    battleLogic.OnGameplayFinished.Subscribe(this, &ResultWindowPresenter::ShowResultWindow);
    battleLogic.OnBattleInvalidated.Subscribe(this, &ResultWindowPresenter::HandleAwaitedBattleResultImmediate);
    SubscribeToResults();
}

void ResultWindowPresenter::SubscribeToResults() {
    // Each mode brings its results with it.
    if (auto* modes = World::Current().FindLocal<IModeBattleResults>()) {
        modes->ResultReceived.Subscribe(this, [this](const ModeResult& result) {
            if (!result.Note.empty()) kLog.LogInfo("{}", result.Note);
            // The show action is copied out because the result is only a reference passed with the
            // event, while the window may open much later.
            PrepareResult([this, show = result.Show] {
                if (_windowsManager) show(*_windowsManager, Complete());
            });
        });
    }
}

Completion ResultWindowPresenter::Complete() {
    // The callback holds a handle to the presenter, so a window that closes after the presenter is
    // gone calls nothing.
    return [self = Handle(this)] {
        if (self) self->NotifyCompleted();
    };
}

void ResultWindowPresenter::ShowResultWindow() {
    if (_isDisposed) return kLog.LogInfo("Show result request ignored, reason - disposed state");
    // The result may come before the end of the gameplay, and then there is nothing to wait for.
    if (GotBattleResult()) return CompleteWaiting();
    if (IsWaitingForResult()) return kLog.LogInfo("Already waiting for result, skipping show result request");
    kLog.LogInfo("Starting WaitForResult coroutine");
    _waitForBattleResultCoroutine = _windowsManager->StartRoutine(WaitForBattleResultCoroutine());
}

Routine ResultWindowPresenter::WaitForBattleResultCoroutine() {
    // Real time keeps the timeout independent of the battle's speed.
    const double end = Clock::Current().RealTime() + WAIT_FOR_RESULT_TIMEOUT;
    while (!GotBattleResult() && Clock::Current().RealTime() < end) co_await NextFrame();
    CompleteWaiting();
}

void ResultWindowPresenter::CompleteWaiting() {
    kLog.LogInfo("Result awaiting complete, gotResult={}", GotBattleResult());
    HandleAwaitedBattleResult();
}

void ResultWindowPresenter::HandleAwaitedBattleResult() {
    // The exchange sets the flag and returns its former value, so whichever comes first, the end
    // of the wait or an invalidated battle, handles the result and the other returns.
    if (std::exchange(_isAwaitedBattleResultHandled, true)) return;
    if (!GotBattleResult()) return NotifyCompleted();
    OnShowResultWindow.Raise();
    // A copy is called, so the callable stays alive even if the member is changed during the call.
    Completion show = _showBattleResultAction;
    show();
}

void ResultWindowPresenter::HandleAwaitedBattleResultImmediate() {
    // The wait is stopped first; the result is then handled with whatever has arrived so far.
    StopWaitingForBattleResultCoroutine();
    HandleAwaitedBattleResult();
}

void ResultWindowPresenter::StopWaitingForBattleResultCoroutine() {
    if (!_waitForBattleResultCoroutine.Running()) return;
    kLog.LogInfo("Stopping waiting for battle result coroutine");
    _waitForBattleResultCoroutine.Stop();
}

void ResultWindowPresenter::NotifyCompleted() {
    if (_isDisposed) return;
    // Disposing comes before the event: a listener that asks for the window again is turned away,
    // and a second completion returns at the check above.
    Dispose();
    OnCompleted.Raise();
}

void ResultWindowPresenter::Dispose() {
    _isDisposed = true;
    if (_waitForBattleResultCoroutine.Running()) _waitForBattleResultCoroutine.Stop();
    Expire();
}

}  // namespace mg::battle
