/*
 * Shows whether an adventure battle was won or lost and, once confirmed, hands its rewards to the
 * safe window. InitCoroutine keeps the result and decides on the rating dialog, then holds back
 * the OK button for a set time. The button opens the safe and closes this window, so what happens
 * after the rewards runs without it.
 */
#include "modes/adventure/results/adventure_result_window.hpp"

#include "account/profile/user_profile.hpp"
#include "core/logging/log_service.hpp"
#include "core/logging/proto_extensions.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/reflection/describe.hpp"
#include "game/rewards/rewards_creators.hpp"
#include "game/rewards/safe_window_parameters.hpp"
#include "modes/adventure/service/game_adventure_service.hpp"
#include "modes/adventure/window/battle_items.hpp"
#include "net/hub/app_service.hpp"
#include "ui/kit/tips_manager.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::modes {
namespace {

const core::LogService kLog("BATTLE/ADVENTURE_RESULT_WINDOW");

// The zone after the first, where a player has seen enough of the game to rate it.
constexpr int kRateAppZoneIndex = 1;

}  // namespace

battle::ModeResult AdventureResult(const protocol::adventure::BattleResultNotify& result, bool isBattlePassed) {
    battle::ModeResult shown =
        battle::ResultWindow(ui::WindowType::AdventureResult, [result, isBattlePassed](std::function<void()> onClose) {
            return AdventureResultWindowParameters{result, isBattlePassed, std::move(onClose)};
        });
    shown.Note = FormatLog("OnAdventureResultNotify: isBattlePassed={} result={}", isBattlePassed,
                           core::ProtoToString(result));
    return shown;
}

MG_COMPONENT(AdventureResultWindow, ui::Window, _eligibleForCloseTimeout, _winPlate, _loosePlate, _stars, _tipsManager,
             OnOkButtonClicked);

Routine AdventureResultWindow::InitCoroutine(WindowParameters parameters) {
    _onCloseAction = OnClose.Subscribe(std::move(parameters.OnClose));
    _result = parameters.Result;
    // Decided while the battle's data is at hand; only the answer is carried on to the safe's
    // completion.
    _needRateApp = NeedRateApp(parameters);
    _winPlate->SetActive(false);
    _loosePlate->SetActive(false);
    if (_result.isWin) {
        // Without an animation, or if the clip cannot be played, the plate is switched on directly
        // so that a win still shows something.
        if (!_animation || !_animation->Play("ShowWinResult")) {
            kLog.LogWarning("{}: no clip ShowWinResult, showing the win plate as it is", Object().name);
            _winPlate->SetActive(true);
        }
        if (_stars) ShowStars();
    } else {
        _loosePlate->SetActive(true);  // wakes the tip, which starts out hidden
        _tipsManager->Show();
    }
    // Counted in real seconds. Until it ends, OnOkButtonClicked returns without doing anything.
    co_await RealSeconds(_eligibleForCloseTimeout);
    _eligibleForClose = true;
}

// Only the harder battles are rated with stars.
void AdventureResultWindow::ShowStars() {
    // Without the service or a matching battle, the stars are hidden just as for a common battle.
    const modes::BattlePtr battle = Adventure() ? Adventure()->FindBattle(_result) : nullptr;
    const bool rated = battle && battle->battleType != protocol::adventure::BattleType::COMMON;
    _stars->SetActive(rated);
    if (rated) _stars->InitStars(_result.stars, true);
}

const modes::GameAdventureService* AdventureResultWindow::Adventure() const {
    return _appService ? _appService->Find<modes::GameAdventureService>() : nullptr;
}

// Asks for a rating only when all conditions hold: the zone at index 1, an app not yet rated, a
// passed battle, and one of type ADVANCED or BOSS. A COMMON battle in that zone gives false, and
// so does a missing adventure service.
bool AdventureResultWindow::NeedRateApp(const WindowParameters& param) const {
    const auto* adventure = Adventure();
    if (!adventure || adventure->FindZoneIndex(param.Result) != kRateAppZoneIndex) return false;
    if (account::UserProfile::Instance().IsAppRated.Value() || !param.isBattlePassed) return false;
    const modes::BattlePtr battle = adventure->FindBattle(param.Result);
    using protocol::adventure::BattleType;
    return battle && (battle->battleType == BattleType::ADVANCED || battle->battleType == BattleType::BOSS);
}

void AdventureResultWindow::OnOkButtonClicked() {
    if (!_eligibleForClose) return;
    _eligibleForClose = false;  // one confirmation, whatever comes in the same frame
    _windowsManager->OpenWindow(
        ui::WindowType::Safe,
        game::SafeWindowParameters{.Rewards = game::RewardsCreators::CreateRewardsList(_result),
                                    .Type = game::SafeWindowParameters::RewardType::SafeAdventure,
                                    .OnComplete = [windowsManager = _windowsManager, needRateApp = _needRateApp] {
                                        // Captures the manager's handle and the flag but not this
                                        // window, which is closed long before the player has taken
                                        // the last reward.
                                        OnRewardsTaken(windowsManager, needRateApp);
                                    }});
    // The safe is requested first, and OnClose is raised last, so its subscribers run after both
    // calls.
    Close();
    OnClose.Raise();
}

void AdventureResultWindow::OnRewardsTaken(const Handle<ui::WindowsManager>& windowsManager, bool needRateApp) {
    // The handle is checked because the safe's completion also runs when the whole scene is torn
    // down, and the manager may be gone by then.
    if (needRateApp && windowsManager) windowsManager->OpenWindow(ui::WindowType::RateAppDialog);
}

}  // namespace mg::modes
