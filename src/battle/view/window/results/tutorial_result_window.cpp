/*
 * Shows a won or lost tutorial battle and then opens the safe with its rewards. InitCoroutine sets
 * up the plates and, after a delay, sets _eligibleForClose. OnOkButtonClicked acts only on that
 * flag and clears it, so one click at most gets through.
 */
#include "battle/view/window/results/tutorial_result_window.hpp"

#include "core/logging/log_service.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/reflection/describe.hpp"
#include "store/rewards/rewards_creators.hpp"
#include "store/rewards/safe_window_parameters.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::battle {
namespace {

const core::LogService kLog("BATTLE/TUTORIAL_RESULT_WINDOW");

}  // namespace

MG_COMPONENT(TutorialResultWindow, ui::Window, _eligibleForCloseTimeout, _winPlate, _loosePlate, OnOkButtonClicked);

Routine TutorialResultWindow::InitCoroutine(WindowParameters parameters) {
    _onCloseAction = OnClose.Subscribe(std::move(parameters.OnClose));
    _result = parameters.Result;
    _winPlate->SetActive(false);
    _loosePlate->SetActive(!_result.isWin);
    // A loss stops at the first test and never touches the animation. On a win, both a missing
    // player and a clip that does not start lead to the fallback, which turns the plate on by
    // hand.
    if (_result.isWin && (!_animation || !_animation->Play("ShowWinResult"))) {
        kLog.LogWarning("{}: no clip ShowWinResult, showing the win plate as it is", Object().name);
        _winPlate->SetActive(true);
    }
    co_await RealSeconds(_eligibleForCloseTimeout);
    _eligibleForClose = true;
}

void TutorialResultWindow::OnOkButtonClicked() {
    // Exchange reads and clears in one step: a click before the delay is over finds false, and so
    // does a second click after the first.
    if (!std::exchange(_eligibleForClose, false)) return;
    _windowsManager->OpenWindow(
        ui::WindowType::Safe,
        store::SafeWindowParameters{.Rewards = store::RewardsCreators::CreateRewardsList(_result),
                                    .Type = store::SafeWindowParameters::RewardType::SafeTutorial});
    Close();
    OnClose.Raise();
}

}  // namespace mg::battle
