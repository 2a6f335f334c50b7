/*
 * Leads the player from the offer to the opened safe. The button starts the video, the
 * controller's finished event triggers the claim on the server, and a granted claim opens the safe
 * window, whose completion closes this dialog. Apart from that path, the message is written when
 * the dialog opens and again whenever the store's safes are renewed.
 */
#include "store/windows/ads/safe_for_ads_info_dialog.hpp"

#include <stdexcept>

#include "app/localization/l10n.hpp"
#include "core/logging/log_service.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"
#include "game/rewards/safe_window_parameters.hpp"
#include "net/hub/app_service.hpp"
#include "protocol/cards/shop.hpp"
#include "store/service/store_ads_micro_service.hpp"
#include "store/service/store_service.hpp"
#include "ui/windows/seams.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::store {
namespace {

const core::LogService kLog("SAFE_FOR_ADS");

}  // namespace

MG_COMPONENT(SafeForAdsInfoDialog, ui::Window, _message, _safeForAdsRewardController, OnWatchVideoButtonPressed);

Routine SafeForAdsInfoDialog::InitCoroutine(std::any parameters) {
    _storeService = _appService ? _appService->Find<StoreService>() : nullptr;
    if (_safeForAdsRewardController) {
        _safeForAdsRewardController->OnRewardedVideoFinished.Subscribe(this, [this] { OnRewardedVideoFinished(); });
    }
    // The video safe may not be registered yet when the dialog opens, so the first UpdateMessage
    // can find nothing. This subscription gives the message another chance with each safes answer.
    if (_storeService) _storeService->SafesUpdated.Subscribe(this, [this] { UpdateMessage(); });
    UpdateMessage();
    co_await Window::InitCoroutine(std::move(parameters));
}

void SafeForAdsInfoDialog::UpdateMessage() {
    if (!_safeForAdsRewardController) return;
    SafeAdsReward* reward = nullptr;
    try {
        // The cast on a pointer gives null for a reward of another kind, which is then treated
        // like a missing safe instead of raising an error.
        reward = dynamic_cast<SafeAdsReward*>(&_safeForAdsRewardController->Reward());
    } catch (const std::out_of_range&) {
        // The store registers its video safe once it has its lists.
    }
    const protocol::shop::SafeInfo* safe = reward ? reward->GetSafeByAds() : nullptr;
    // The list is renewed after a claim, and may come without the video's safe: the last figures stay.
    if (!safe) return kLog.LogInfo("The store lists no safe for a video; the message stays as it was");
    _message->SetText(app::L10n("safe_for_ads_info_dialog_message", safe->silverBonus, safe->cardExperience));
}

void SafeForAdsInfoDialog::OnWatchVideoButtonPressed() {
    if (_safeForAdsRewardController) _safeForAdsRewardController->WatchVideo();
}

void SafeForAdsInfoDialog::OnRewardedVideoFinished() {
    // The controller needs no null test here: this method is subscribed to its event only when it
    // exists.
    _safeForAdsRewardController->TakeRewardOnServer(
        Bound(this, [this](bool isOk, const app::IAdsReward::Rewards& rewards) {
            // A refused claim shows nothing: the player may watch again when the reward allows it.
            if (!isOk) return;
            // The rewards come by reference, so the window gets a list of its own. The dialog
            // stays open beneath it and closes only once the safe window reports that it is done.
            _windowsManager->OpenWindow(
                ui::WindowType::Safe,
                game::SafeWindowParameters{.Rewards = game::RewardList(rewards.begin(), rewards.end()),
                                     .Type = game::SafeWindowParameters::RewardType::Simple,
                                     .OnComplete = Bound(this, [this] { Close(); })});
        }));
}

}  // namespace mg::store
