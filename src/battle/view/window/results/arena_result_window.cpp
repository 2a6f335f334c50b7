/*
 * Shows how an arena battle ended and leads on to the reward window. InitCoroutine stores the
 * result, puts the old rank on the league plate and then branches. A loss or a draw moves the
 * plate to the new rank at once, while a win leaves that to the clip. A tap or the back button
 * ends in OnPointerClick, which opens the rewards, raises OnClose and closes the window.
 */
#include "battle/view/window/results/arena_result_window.hpp"

#include <stdexcept>

#include "account/profile/user_profile.hpp"
#include "app/localization/l10n.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/world.hpp"
#include "store/rewards/rewards_creators.hpp"
#include "store/rewards/safe_window_parameters.hpp"
#include "ui/kit/tips_manager.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::battle {
namespace {

using protocol::arena::GameArenaResult;

// Looked up afresh at each use and null when nobody provides a league, so each caller tests it.
IArenaLeague* League() {
    return World::Current().FindLocal<IArenaLeague>();
}

}  // namespace

MG_COMPONENT(ArenaResultWindow, ui::Window, _league, _winPlate, _losePlate, _drawPlate, _tipsManager, OnPointerClick,
             UpdateRank);

Routine ArenaResultWindow::InitCoroutine(WindowParameters parameters) {
    _arenaResult = parameters.ArenaResult;
    if (_arenaResult.isGiveUp && _arenaResult.result == GameArenaResult::WIN) {
        _windowsManager->ShowToast(app::L10n("arena_result_opponent_give_up_hint"));
    }
    _newRank = _arenaResult.newRank.OrDefault();
    // Subscribed before anything can raise OnClose; the member holds the subscription for as long
    // as the window needs it.
    _onCloseAction = OnClose.Subscribe(std::move(parameters.OnClose));
    // The arena has moved the player's rank on already; the plate shows where it was and then goes there.
    if (_league) {
        // Without a league the place for the plate is hidden, not left empty.
        _league->SetActive(League() != nullptr);
        if (IArenaLeague* league = League())
            league->InitRank(*_league, account::UserProfile::Instance().UserRank.AsUserRank());
    }
    switch (_arenaResult.result) {
    case GameArenaResult::LOOSE:
    case GameArenaResult::DRAW:
        (_arenaResult.result == GameArenaResult::LOOSE ? _losePlate : _drawPlate)->SetActive(true);
        // No clip runs for these two results, so nothing else would move the plate.
        UpdateRank();
        if (_tipsManager) _tipsManager->Show();
        break;
    case GameArenaResult::WIN:
        if (_animation) _animation->Play("ShowWinResult");
        break;
    default: throw std::out_of_range("An arena result of no known kind");
    }
    co_await NextFrame();
}

void ArenaResultWindow::UpdateRank() {
    if (IArenaLeague* league = League(); league && _league) league->UpdateRank(*_league, _newRank, false);
}

void ArenaResultWindow::OnPointerClick() {
    // The first tap sets the flag, and later ones return here, so the rewards open once and
    // OnClose is raised once.
    if (std::exchange(_isClosing, true)) return;
    _windowsManager->OpenWindow(
        ui::WindowType::Safe,
        store::SafeWindowParameters{.Rewards = store::RewardsCreators::CreateRewardsList(_arenaResult),
                                    .Type = store::SafeWindowParameters::RewardType::Simple,
                                    .OnComplete = [] {
                                        LogInfo("RewardsWindow->OnComplete action handler");
                                        // Captures nothing from the window, which is closed by the
                                        // time the rewards are done.
                                        if (IArenaLeague* league = League()) league->OnBattleEnded();
                                    }});
    OnClose.Raise();
    Close();
}

}  // namespace mg::battle
