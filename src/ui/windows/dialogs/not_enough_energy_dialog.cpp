/*
 * Sets up the offer, then holds initialisation open until the refill reward has answered for this
 * battle or the time is up. Each way out passes through Close(), which hands the stored result to
 * the caller's action.
 */
#include "ui/windows/dialogs/not_enough_energy_dialog.hpp"

#include <stdexcept>

#include "app/ads/ads_rewards_service.hpp"
#include "app/localization/l10n.hpp"
#include "core/logging/log_service.hpp"
#include "engine/async/clock.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"
#include "ui/windows/seams.hpp"

namespace mg::ui {
namespace {

const core::LogService kLog("WINDOW");

}  // namespace

MG_COMPONENT(NotEnoughEnergyDialog, Window, _price, _refillByAdsButton, OnBuyButtonClick, OnRefillByAdsButtonClick);

Routine NotEnoughEnergyDialog::InitCoroutine(WindowParameters parameters) {
    // Taken before the first wait, so that a close during initialisation can already report its
    // result.
    _resultAction = std::move(parameters.resultAction);
    _price->SetText(app::L10n("not_enough_energy_dialog_btn_buy", parameters.price));
    _rewardController = Object().FindInChildren<IRewardedVideoController>(Inactive::Include);
    if (_refillByAdsButton) _refillByAdsButton->SetActive(_rewardController != nullptr);
    // Without a controller there is nothing to ask, so initialisation ends here with the purchase
    // as the offer.
    if (!_rewardController) co_return;

    auto* refill = dynamic_cast<IRefillEnergyReward*>(&_rewardController->Reward());
    if (!refill) throw std::invalid_argument("The energy dialog's video has to refill energy");
    _rewardController->OnRewardedVideoFinished.Subscribe(this, &NotEnoughEnergyDialog::OnRewardedVideoFinished);

    // Shared with the callback, because an answer may come after this routine has ended and its
    // locals are gone.
    auto complete = std::make_shared<bool>(false);
    refill->ChangeCurrentBattle(parameters.zoneName, parameters.battleNumber,
                                Bound(this, [complete] { *complete = true; }));
    // Opened at real time 100, it gives up at 130.
    const double deadline = Clock::Current().RealTime() + kRefillInfoTimeoutSeconds;
    co_await Until([&] { return *complete || Clock::Current().RealTime() >= deadline; });
    // Tested before giving up, so an answer that arrives in the same frame as the deadline still
    // counts.
    if (*complete) co_return;

    kLog.LogWarning("{}: no word on the refill for {} battle {} in {} s, giving up", Object().name,
                    parameters.zoneName, parameters.battleNumber, kRefillInfoTimeoutSeconds);
    Close(Result::Cancel);
}

void NotEnoughEnergyDialog::OnRefillByAdsButtonClick() {
    if (_rewardController) _rewardController->WatchVideo();
}

void NotEnoughEnergyDialog::OnRewardedVideoFinished() {
    _rewardController->Reward().Consume(Bound(this, [this](bool isOk, const app::IAdsReward::Rewards&) {
        Close(isOk ? Result::StartBattleForViewedRewardedVideo : Result::Cancel);
    }));
}

void NotEnoughEnergyDialog::Close(Result result) {
    // Stored first, since Close() reports this member. A plain Close() reports Cancel, its initial
    // value.
    _result = result;
    Close();
}

// A second close, by a late answer or a key in the same frame, reports nothing.
void NotEnoughEnergyDialog::Close() {
    Window::Close();
    // Emptying the member before the call means that an action which closes the dialog again finds
    // nothing to run.
    if (auto resultAction = std::exchange(_resultAction, {})) resultAction(_result);
}

}  // namespace mg::ui
