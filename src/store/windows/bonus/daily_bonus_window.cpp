/*
 * Shows the week of login awards from a held copy of the server's response and lets the player
 * take the available one. Each update from the daily bonus service replaces that copy and redraws
 * the row, preview, progress, timer and button lock. Picking a day only moves the arrow and the
 * preview. Taking an award sends a request; its reply opens the safe window over a hidden lobby,
 * while the row itself changes only through the service's update. The two meet in a flag, set by
 * the update and read when the safe window completes.
 */
#include "store/windows/bonus/daily_bonus_window.hpp"

#include "app/localization/l10n.hpp"
#include "core/logging/log_service.hpp"
#include "core/logging/proto_extensions.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/rich_text.hpp"
#include "engine/text/text.hpp"
#include "game/cards/cards_manager.hpp"
#include "game/rewards/rewards_creators.hpp"
#include "game/rewards/safe_window_parameters.hpp"
#include "net/hub/app_service.hpp"
#include "store/action/action_service.hpp"
#include "store/action/daily_bonus_micro_service.hpp"
#include "store/windows/bonus/daily_bonus_award_item.hpp"
#include "store/windows/bonus/daily_bonus_awards.hpp"
#include "ui/kit/lock_item_manager.hpp"
#include "ui/kit/text_timer.hpp"
#include "ui/windows/dialogs/help_window.hpp"
#include "ui/windows/refusal.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::store {
namespace {

const core::LogService kLog("DAILY_BONUS");

using protocol::action::UserLoginAwardStatus;

}  // namespace

MG_COMPONENT(DailyBonusWindow, ui::Window, _awardItemPreview, _progressItems, _timer, _awardTitle, _description,
             _takeButtonLockManager, _awardProgressBar, OnTakeAwardButtonPressed, OnHelpButtonClicked, OnItemClick);

Routine DailyBonusWindow::InitCoroutine(std::any parameters) {
    _cardsManager = app::AllServices::Find<game::CardsManager>();
    auto* actions = _appService ? _appService->Find<ActionService>() : nullptr;
    _dailyBonus = actions ? actions->GetMicroService<ActionDailyBonusNetworkMicroService>() : nullptr;
    if (_dailyBonus) {
        _dailyBonus->DailyBonusInfoUpdated.Subscribe(
            this, [this](const protocol::action::UserLoginAwardsResponse& response) {
                OnDailyBonusInfoUpdated(response, false);
            });
    }
    // Without a week from the server yet, the window shows an empty one with the button locked.
    const auto* info = _dailyBonus ? _dailyBonus->DailyBonusInfo() : nullptr;
    // Goes through the same path as later updates, but marked as the first, so opening the window
    // with nothing to take does not count as having just taken the last award.
    OnDailyBonusInfoUpdated(info ? *info : protocol::action::UserLoginAwardsResponse{}, true);
    // The base initialization is awaited last, when the content is already filled in.
    co_await Window::InitCoroutine(std::move(parameters));
}

void DailyBonusWindow::OnDailyBonusInfoUpdated(const protocol::action::UserLoginAwardsResponse& response,
                                               bool isFirstUpdate) {
    // The copy comes first because everything below reads it, and the row and preview work with
    // pointers into its awards.
    _response = response;
    if (_response.awards.size() < _progressItems.size()) {
        kLog.LogWarning("The week has {} awards for {} days", _response.awards.size(), _progressItems.size());
    }
    // Null drops the day the player had picked and goes back to the default one.
    UpdateItems(nullptr);
    _awardProgressBar->SetFillAmount(DailyBonusAwards::ProgressFill(_response.awards));
    UpdateTimer(_dailyBonus ? _dailyBonus->NextAwardTimeout() : 0);
    _timer->SetActive(!_response.awards.empty());

    // The old lock state has to be read before SetLocked overwrites it.
    const bool wasLocked = _takeButtonLockManager->Locked();
    const bool locked = !DailyBonusAwards::HasAvailable(_response.awards);
    _takeButtonLockManager->SetLocked(locked);
    // Going from open to locked after the first update means that the last available award is
    // gone. If another is still available the button stays open, and so does the window after the
    // reward.
    if (!isFirstUpdate && !wasLocked && locked) _needCloseWindowAfterRewardTaken = true;
}

void DailyBonusWindow::UpdateTimer(std::int64_t milliseconds) {
    _timer->StartTimer(milliseconds);
}

// A non-null curAward must point into _response.awards, since the row finds the active day by
// address. Null picks the day by FindForRow, which can itself give null: in a week of 7 taken days
// no arrow is shown, and the preview falls back to day 7.
void DailyBonusWindow::UpdateItems(const protocol::action::UserLoginAwardInfo* curAward) {
    const auto& awards = _response.awards;
    if (!curAward) curAward = DailyBonusAwards::FindForRow(awards);
    for (std::size_t i = 0; i < _progressItems.size(); ++i) {
        DailyBonusProgressAwardItem* item = _progressItems[i];
        if (!item) continue;
        // Days that the week does not have are hidden, rather than shown with another day's award.
        item->Object().SetActive(i < awards.size());
        if (i >= awards.size()) continue;
        const auto& award = awards[i];
        item->Init(DailyBonusAwards::LayoutTheme(award), award);
        // Set on every visible day and not just the chosen one, so that the arrow leaves the day
        // that had it before.
        item->SetIsActive(&award == curAward);
    }
    UpdateCurrentItemPreview(curAward);
}

void DailyBonusWindow::UpdateCurrentItemPreview(const protocol::action::UserLoginAwardInfo* curAward) {
    // Reached with null when the row has no day to mark; FindFull then adds the last taken day, so
    // null remains only if there is no day in any of the three states, as in an empty week.
    if (!curAward) curAward = DailyBonusAwards::FindFull(_response.awards);
    _awardItemPreview->Object().SetActive(curAward != nullptr);
    if (_awardTitle) _awardTitle->Object().SetActive(curAward != nullptr);
    if (!curAward) {
        _description->SetText(app::L10n("daily_bonus_window_no_awards"));
        return;
    }
    const bool available = curAward->status == UserLoginAwardStatus::AVAILABLE;
    // The preview picks its layout by whether the award can be taken now, unlike the row, which
    // uses "big", "advanced" or "simple".
    _awardItemPreview->Init(available ? core::ToStringLower(UserLoginAwardStatus::AVAILABLE) : "", *curAward);
    if (_awardTitle) {
        // The name is escaped because the label reads rich text, where markup characters in a name
        // would otherwise act as tags.
        _awardTitle->SetText(app::L10n("daily_bonus_window_item_title", curAward->number, _response.weekNumber,
                                       EscapeRichText(curAward->awardName)));
    }
    _description->SetText(app::L10n("daily_bonus_window_item_description", curAward->number, _response.weekNumber,
                                    EscapeRichText(DailyBonusAwards::Description(*curAward, _cardsManager))));
}

void DailyBonusWindow::OnItemClick(Component* item) {
    // The event carries a plain Component, so anything that is not a day of the row is ignored
    // here.
    auto* day = dynamic_cast<DailyBonusProgressAwardItem*>(item);
    if (!day) return;
    // The row is rebuilt from the held week, so the chosen day is looked up there by its place.
    const auto& awards = _response.awards;
    for (std::size_t i = 0; i < _progressItems.size() && i < awards.size(); ++i) {
        // The third item leads to awards[2]. The pointer goes into the held week, as UpdateItems
        // requires.
        if (_progressItems[i].Get() == day) return UpdateItems(&awards[i]);
    }
}

void DailyBonusWindow::OnHelpButtonClicked() {
    _windowsManager->OpenWindow(ui::WindowType::Help,
                                ui::HelpParameters{.title = app::L10n("daily_bonus_window_help_window_title"),
                                                   .message = app::L10n("daily_bonus_window_help_window_message")});
}

void DailyBonusWindow::OnTakeAwardButtonPressed() {
    if (!_dailyBonus) return kLog.LogWarning("There is no daily bonus to take");
    // The lobby is looked up at the press and carried along to the reply, so the same window is
    // hidden and later shown again.
    Handle<ui::Window> lobby = _windowsManager->GetOpenedWindow(ui::WindowType::Lobby);
    _dailyBonus->UserLoginAwardPickupRequest(
        Bound(this, [this, lobby](const protocol::action::UserLoginAwardPickupResponse& response) {
            OnAwardTaken(response, lobby);
        }));
}

void DailyBonusWindow::OnAwardTaken(const protocol::action::UserLoginAwardPickupResponse& response,
                                    Handle<ui::Window> lobby) {
    kLog.LogInfo("UserLoginAwardPickupResponse: {}", core::ProtoToString(response));
    // A reply without a result is treated like a refusal. Returning here keeps the lobby visible,
    // as nothing would bring it back without the safe window.
    if (!response.result || response.result->resultCode != protocol::action::ResultCode::OK) {
        const std::string message = ui::RefusalText(response);
        if (!message.empty()) _windowsManager->ShowToast(message);
        return;
    }
    // This is only logged: the safe window still opens, with the kind that an empty record's safe
    // name gives.
    if (!response.award) kLog.LogWarning("The award taken came without its record: nothing to show");
    if (lobby) lobby->Object().SetActive(false);
    _windowsManager->OpenWindow(
        ui::WindowType::Safe,
        game::SafeWindowParameters{
            .Rewards = game::RewardsCreators::CreateRewardsList(response),
            .Type = game::SafeWindowParameters::SafeNameToRewardType(response.award.OrDefault().safeName),
            .OnComplete = Bound(this, [this, lobby] {
                if (lobby) lobby->Object().SetActive(true);
                // The flag is read when the safe window completes, not when the reply arrives, so
                // an update that comes in between still counts.
                if (_needCloseWindowAfterRewardTaken) Close();
            })});
}

}  // namespace mg::store
