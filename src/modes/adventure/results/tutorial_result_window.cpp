/*
 * Joins the end of a tutorial battle to its result window. TutorialResult gives the battle a
 * function that opens the window, with a closing callback that either calls done or, after a loss,
 * reconnects. The window shows its plate, waits out a short delay and, on the first accepted
 * confirmation, opens the safe, closes and raises OnClose, which runs that callback.
 */
#include "modes/adventure/results/tutorial_result_window.hpp"

#include "core/logging/log_service.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/reflection/describe.hpp"
#include "game/rewards/rewards_creators.hpp"
#include "game/rewards/safe_window_parameters.hpp"
#include "ui/windows/tutorials.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::modes {
namespace {

const core::LogService kLog("BATTLE/TUTORIAL_RESULT_WINDOW");

}  // namespace

battle::ModeResult TutorialResult(const protocol::adventure::TutorialResultNotify& result) {
    ui::Tutorials::OnTutorialEvent(ui::TutorialType::Battle, "Battle.TutorialResult");
    return {[result](ui::WindowsManager& windows, std::function<void()> done) {
        std::function<void()> onClose = done;
        if (!result.isWin) {
            // Runs after this function has returned, so it keeps a handle to the manager and tests
            // it before use.
            onClose = [manager = Handle(&windows)] {
                if (manager) manager->Reconnect();
            };
        }
        windows.OpenWindow(ui::WindowType::TutorialResult, TutorialResultWindowParameters{result, std::move(onClose)},
                           [done](ui::Window* window) {
                               // Without a window there is nothing to confirm, so the battle is
                               // released here, even for a lost lesson.
                               if (!window) done();
                           });
    }};
}

MG_COMPONENT(TutorialResultWindow, ui::Window, _eligibleForCloseTimeout, _winPlate, _loosePlate, OnOkButtonClicked);

Routine TutorialResultWindow::InitCoroutine(WindowParameters parameters) {
    _onCloseAction = OnClose.Subscribe(std::move(parameters.OnClose));
    _result = parameters.Result;
    _winPlate->SetActive(false);
    _loosePlate->SetActive(!_result.isWin);
    if (_result.isWin && (!_animation || !_animation->Play("ShowWinResult"))) {
        kLog.LogWarning("{}: no clip ShowWinResult, showing the win plate as it is", Object().name);
        _winPlate->SetActive(true);
    }
    co_await RealSeconds(_eligibleForCloseTimeout);
    _eligibleForClose = true;
}

void TutorialResultWindow::OnOkButtonClicked() {
    // Reading and clearing the flag in one step lets a single tap through: a second one, or one
    // before the delay has ended, finds false.
    if (!std::exchange(_eligibleForClose, false)) return;
    _windowsManager->OpenWindow(
        ui::WindowType::Safe,
        game::SafeWindowParameters{.Rewards = game::RewardsCreators::CreateRewardsList(_result),
                                    .Type = game::SafeWindowParameters::RewardType::SafeTutorial});
    Close();
    OnClose.Raise();
}

}  // namespace mg::modes
