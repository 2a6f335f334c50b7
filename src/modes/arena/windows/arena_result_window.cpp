/*
 * Shows the outcome of one arena battle and hands the player on to the reward window. ArenaResult
 * wraps the notification for the battle code, then InitCoroutine picks the plate or the clip and
 * keeps the new rank for UpdateRank to apply. The first tap opens the rewards, runs the close
 * action and closes the window, in that order.
 */
#include "modes/arena/windows/arena_result_window.hpp"

#include <stdexcept>

#include "account/profile/user_profile.hpp"
#include "app/localization/l10n.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "game/rewards/rewards_creators.hpp"
#include "game/rewards/safe_window_parameters.hpp"
#include "modes/arena/league/league_plate.hpp"
#include "modes/arena/windows/arena_window.hpp"
#include "ui/kit/tips_manager.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::modes {
namespace {

using protocol::arena::GameArenaResult;

}  // namespace

battle::ModeResult ArenaResult(const protocol::arena::GameArenaResultNotify& result) {
    // The notification is captured by value, because the lambda may run after the caller's
    // reference has ended.
    return battle::ResultWindow(ui::WindowType::ArenaResult, [result](std::function<void()> onClose) {
        return ArenaResultWindowParameters{result, std::move(onClose)};
    });
}

MG_COMPONENT(ArenaResultWindow, ui::Window, _league, _winPlate, _losePlate, _drawPlate, _tipsManager, OnPointerClick,
             UpdateRank);

Routine ArenaResultWindow::InitCoroutine(WindowParameters parameters) {
    _arenaResult = parameters.ArenaResult;
    if (_arenaResult.isGiveUp && _arenaResult.result == GameArenaResult::WIN) {
        _windowsManager->ShowToast(app::L10n("arena_result_opponent_give_up_hint"));
    }
    // Kept in a member because after a win UpdateRank needs it later, when this coroutine's
    // parameters may be gone.
    _newRank = _arenaResult.newRank.OrDefault();
    _onCloseAction = OnClose.Subscribe(std::move(parameters.OnClose));
    // The arena has moved the player's rank on already; the plate shows where it was and then goes there.
    if (_league) LeaguePlate::At(*_league).InitRank(account::UserProfile::Instance().UserRank.AsUserRank());
    switch (_arenaResult.result) {
    case GameArenaResult::LOOSE:
    case GameArenaResult::DRAW:
        (_arenaResult.result == GameArenaResult::LOOSE ? _losePlate : _drawPlate)->SetActive(true);
        UpdateRank();
        if (_tipsManager) _tipsManager->Show();
        break;
    case GameArenaResult::WIN:
        if (_animation) _animation->Play("ShowWinResult");
        break;
    // Any other value ends in an exception rather than in a window that shows no outcome.
    default: throw std::out_of_range("An arena result of no known kind");
    }
    co_await NextFrame();
}

void ArenaResultWindow::UpdateRank() {
    if (_league) LeaguePlate::At(*_league).UpdateRank(_newRank, false);
}

const LeaguePlate* ArenaResultWindow::League() const {
    return _league ? &LeaguePlate::At(*_league) : nullptr;
}

void ArenaResultWindow::OnPointerClick() {
    // std::exchange sets the flag and returns its old value: the first tap reads false and goes
    // on, later taps and back presses read true and return, so the rewards open only once.
    if (std::exchange(_isClosing, true)) return;
    _windowsManager->OpenWindow(
        ui::WindowType::Safe,
        game::SafeWindowParameters{.Rewards = game::RewardsCreators::CreateRewardsList(_arenaResult),
                                    .Type = game::SafeWindowParameters::RewardType::Simple,
                                    .OnComplete = [] {
                                        // The callback captures nothing of this window, which may
                                        // be gone by the time the rewards are done, so it looks
                                        // the manager up again.
                                        LogInfo("RewardsWindow->OnComplete action handler");
                                        // The arena window, if it is open, hears that its battle is over.
                                        auto* windows = app::AllServices::Find<ui::WindowsManager>();
                                        // Without a manager, or with a window of another type, the
                                        // pointer is null and nobody is told.
                                        if (auto* arena = windows ? dynamic_cast<ArenaWindow*>(windows->GetOpenedWindow(
                                                                        ui::WindowType::Arena))
                                                                  : nullptr)
                                            arena->OnBattleEnded();
                                    }});
    OnClose.Raise();
    Close();
}

}  // namespace mg::modes
