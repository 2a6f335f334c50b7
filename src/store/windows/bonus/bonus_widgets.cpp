/*
 * Drives two lobby widgets that count down to the next bonus. Each looks up its micro-service in
 * OnStart, subscribes to its updates and shows what it already holds, so it works whether the
 * answer came before or after the widget. Pressing differs: the daily widget only opens its
 * window, while the everyday one claims the bonus itself and shows the gold in the safe window.
 */
#include "store/windows/bonus/bonus_widgets.hpp"

#include "core/logging/log_service.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/rewards/rewards_builder.hpp"
#include "game/rewards/safe_window_parameters.hpp"
#include "net/hub/app_service.hpp"
#include "store/action/action_service.hpp"
#include "store/action/daily_bonus_micro_service.hpp"
#include "store/action/everyday_bonus_micro_service.hpp"
#include "store/windows/bonus/daily_bonus_award_item.hpp"
#include "store/windows/bonus/daily_bonus_awards.hpp"
#include "ui/kit/text_timer.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::store {
namespace {

const core::LogService kLog("BONUS_WIDGETS");

// Gives null if the hub, the action service or the micro-service is absent, so each caller has to
// test the result before subscribing.
template <class MicroService>
MicroService* FindMicroService() {
    auto* hub = net::AppService::FindCurrent();
    auto* actions = hub ? hub->Find<ActionService>() : nullptr;
    return actions ? actions->GetMicroService<MicroService>() : nullptr;
}

}  // namespace

MG_COMPONENT(DailyBonusWidget, Component, _item, _timer, OnWidgetPressed);
MG_COMPONENT(EverydayBonusWidget, Component, _timer, OnWidgetPressed);

// Hidden until the server has told of a week, so that no empty widget stands in the lobby.
void DailyBonusWidget::OnStart() {
    Object().SetActive(false);
    _dailyBonus = FindMicroService<ActionDailyBonusNetworkMicroService>();
    if (!_dailyBonus) return kLog.LogWarning("There is no daily bonus to show");
    _dailyBonus->DailyBonusInfoUpdated.Subscribe(this, [this](const auto& response) { Show(response); });
    // An answer that came before the subscription raises no further event, so the held info is
    // shown at once.
    if (const auto* info = _dailyBonus->DailyBonusInfo()) Show(*info);
}

void DailyBonusWidget::Show(const protocol::action::UserLoginAwardsResponse& response) {
    // Without a matching award the widget stays as it is: hidden if nothing was shown yet,
    // otherwise with its last award.
    const auto* award = DailyBonusAwards::FindFull(response.awards);
    if (!award) return;
    Object().SetActive(true);
    _item->Init("", *award);
    // A week taken to its end leaves nothing to look forward to.
    const bool complete = award == &response.awards.back() &&
                          award->status == protocol::action::UserLoginAwardStatus::PICKEDUP;
    // Only the last award, already picked up, makes the week complete. In a list of seven, a
    // picked sixth or an unpicked seventh keeps the item active. The test compares addresses, so
    // FindFull must return a pointer into this very list; having found an award, it also proves
    // that the list is not empty and back() may be called.
    _item->SetIsActive(!complete);
    UpdateTimer(_dailyBonus->NextAwardTimeout());
}

void DailyBonusWidget::UpdateTimer(std::int64_t milliseconds) {
    _timer->StartTimer(milliseconds);
}

void DailyBonusWidget::OnWidgetPressed() {
    ui::WindowsManager::Current().OpenWindow(ui::WindowType::DailyBonus);
}

void EverydayBonusWidget::OnStart() {
    _everydayBonus = FindMicroService<ActionEverydayBonusNetworkMicroService>();
    if (!_everydayBonus) {
        Object().SetActive(false);
        return kLog.LogWarning("There is no everyday bonus to show");
    }
    _everydayBonus->OnEverydayBonusInfoUpdated.Subscribe(
        this, [this](const protocol::action::EverydayBonusInfoResponse& response) {
            // An answer without bonus info becomes a null pointer, which makes Show hide the
            // widget.
            Show(response.bonusInfo ? &*response.bonusInfo : nullptr);
        });
    // Null here, when no info is held yet, hides the widget until an update brings some.
    Show(_everydayBonus->EverydayBonusInfo());
}

void EverydayBonusWidget::Show(const protocol::action::EverydayBonusInfo* info) {
    Object().SetActive(info != nullptr);
    // The micro-service counts from when the answer came; the answer's own time-out is stale for a later widget.
    if (info) UpdateTimer(_everydayBonus->NextEverydayBonusTimeout());
}

void EverydayBonusWidget::UpdateTimer(std::int64_t milliseconds) {
    _timer->StartTimer(milliseconds);
}

void EverydayBonusWidget::OnWidgetPressed() {
    // A press before the bonus is ready sends nothing, and neither does one on a widget that found
    // no micro-service.
    if (!_everydayBonus || !_everydayBonus->IsBonusReady()) return;
    _everydayBonus->EverydayBonusTakeRequest(Bound(this, &EverydayBonusWidget::OnBonusTaken));
}

// An answer with no result at all counts as a refusal, and that test has to come before the code
// is read.
void EverydayBonusWidget::OnBonusTaken(const protocol::action::EverydayBonusTakeResponse& response) {
    // A refusal shows nothing: the widget follows the refreshed info.
    if (!response.result || response.result->resultCode != protocol::action::ResultCode::OK) return;
    // The amount comes from the held info, not from this answer: a bonusValue of 50 shows 50 gold,
    // and with no info held the window shows 0.
    const auto* info = _everydayBonus->EverydayBonusInfo();
    ui::WindowsManager::Current().OpenWindow(
        ui::WindowType::Safe,
        game::SafeWindowParameters{
            .Rewards = game::RewardsBuilder().AddAccountReward({.gold = info ? info->bonusValue : 0}).Build(),
            .Type = game::SafeWindowParameters::RewardType::Simple});
}

}  // namespace mg::store
