/*
 * Fills the reward screens from their data and lets a timeline play them. Each Show keeps the
 * closing callback, fills the widgets and starts the timeline last; the take buttons then leave an
 * event in the timeline's memory and resume it. The account reward does more: it sets the money
 * counters back to before the award, rolls them up on request and takes in a doubling of the
 * silver. Widget handles are tested before use, so a layout may leave some out.
 */
#include "game/rewards/account_reward_view.hpp"

#include "account/profile/user_profile.hpp"
#include "account/widgets/user_info.hpp"
#include "account/widgets/user_money.hpp"
#include "app/analytics/analytics.hpp"
#include "app/localization/l10n.hpp"
#include "app/themes/theme_switcher.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/reflection/enum_names.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/rich_text.hpp"
#include "engine/text/text.hpp"
#include "game/rewards/silver_doubling.hpp"
#include "protocol/cards/shop.hpp"
#include "protocol/modes/quest.hpp"
#include "ui/timeline/time_machine/time_machine_memory.hpp"

namespace mg::game {

MG_COMPONENT(AccountRewardItem, Component, _countText);
MG_COMPONENT(AccountRewardView, RewardViewBase, _experience, _battlePassWinPoints, _energy, _silver, _gold, _gem,
             _coins, _userMoney, _userInfo, _title, _doubleSilverFrame, OnTakeReward, OnBattleAwardsDoubled,
             OnTakeButtonPressed, OnTakeAward, AnimateMoneyAndExperienceIncrease, OnDoubled);

// The count is kept as well as shown, because the roll-up and the doubling read it back from the
// row. Zero hides the row, which also clears away what an earlier reward showed.
void AccountRewardItem::SetCount(std::int64_t count) {
    _count = count;
    Object().SetActive(count != 0);
    if (_countText) _countText->SetText("+ " + core::ToStringGrouped(count));
}

void AccountRewardView::Show(const AccountReward& reward, std::function<void()> closeCallback) {
    KeepCallbackAndActivate(std::move(closeCallback));
    namespace Analytics = app::Analytics;
    Analytics::LogEarnVirtualCurrency("experience", reward.Experience);
    Analytics::LogEarnVirtualCurrency("energy", reward.Energy);
    Analytics::LogEarnVirtualCurrency("SILVER", reward.SilverReward);
    Analytics::LogEarnVirtualCurrency("GOLD", reward.GoldReward);
    Analytics::LogEarnVirtualCurrency("GEM", reward.GemReward);
    Analytics::LogEarnVirtualCurrency("ChallengeCoins", reward.CoinsReward);

    // The pairs hold references to the handles, so the loop below works on the view's own rows.
    const std::pair<Handle<AccountRewardItem>&, std::int64_t> rows[] = {
        {_experience, reward.Experience}, {_battlePassWinPoints, reward.BattlePassWinPoints},
        {_energy, reward.Energy},         {_silver, reward.SilverReward},
        {_gold, reward.GoldReward},       {_gem, reward.GemReward},
        {_coins, reward.CoinsReward}};
    for (const auto& [row, count] : rows) {
        if (row) row->SetCount(count);
    }
    if (_doubleSilverFrame) {
        // Show can run many times on one view, but the subscription is made once; a second one
        // would call OnDoubled twice for each doubling.
        if (!std::exchange(_listensToDoubling, true))
            _doubleSilverFrame->OnBattleAwardsDoubled.Subscribe(this, &AccountRewardView::OnDoubled);
        _doubleSilverFrame->SetIsActive(reward.CanDoubleSilver);
    }
    // Lets OnDoubled accept one doubling for this showing.
    _doubled = false;
    if (_title) {
        _title->SetText(reward.Title);
        _title->Object().SetActive(!reward.Title.empty());
    }
    // The profile holds the award already: the counters start from before it.
    const auto& profile = account::UserProfile::Instance();
    if (_userMoney) {
        // With 1500 silver in the profile and a reward of 200, the counter starts at 1300, and
        // RollUp later adds the row's 200 to reach 1500.
        _userMoney->UpdateMoneyImmediate(profile.Silver.Value() - reward.SilverReward,
                                         profile.Gold.Value() - reward.GoldReward,
                                         profile.Gem.Value() - reward.GemReward);
    }
    if (_userInfo) _userInfo->UpdateCurrentExperience();
    if (auto* memory = Memory()) {
        // Whatever the previous account reward left there must not drive this one.
        memory->Memory().Remove("OnClick");
        memory->Memory().Remove("OnExperienceAndMoneyUpdated");
        memory->Memory().Remove("DoubledSilver");
        // Stored as text for the timeline, and set before it starts. A LastLevel of 7 with a
        // present level of 8 gives "True"; equal levels give "False".
        memory->Memory().Set("HasNewLevel", profile.UserInfo.LastLevel < profile.UserInfo.Level() ? "True" : "False");
    }
    StartTimeline();
}

// Tells whether this view has a title label of its own. A title that is already showing, such as
// the one from the reward, is kept; the result is true then too, although the given text is not
// used.
bool AccountRewardView::ShowWindowTitle(const std::string& title) {
    if (!_title) return false;
    if (!_title->Object().Active()) {
        _title->SetText(title);
        _title->Object().SetActive(true);
    }
    return true;
}

void AccountRewardView::OnTakeButtonPressed() {
    LogInfo("OnTakeButtonPressed()");
    if (auto* memory = Memory()) memory->TriggerTimeEvent("OnClick");
    // The offer to double goes away with the press, before the timeline moves on.
    if (_doubleSilverFrame) _doubleSilverFrame->SetIsActive(false);
    ResumeTimeline();
}

void AccountRewardView::AnimateMoneyAndExperienceIncrease() {
    StartRoutine(RollUp());
}

// Starts both counters and holds the timeline until both report back, looking once a frame. A
// missing widget counts as done from the start, so a view with neither goes straight on.
Routine AccountRewardView::RollUp() {
    // The widgets may outlive this run, so they report to flags that both own.
    const auto moneyDone = std::make_shared<bool>(!_userMoney), experienceDone = std::make_shared<bool>(!_userInfo);
    const auto count = [](const Handle<AccountRewardItem>& row) -> std::int64_t { return row ? row->GetCount() : 0; };
    if (_userMoney) {
        _userMoney->UpdateMoney([moneyDone] { *moneyDone = true; }, count(_silver), count(_gold), count(_gem));
    }
    if (_userInfo) _userInfo->UpdateExperience([experienceDone] { *experienceDone = true; });
    while (!*moneyDone || !*experienceDone) co_await NextFrame();
    // Triggered before the resume, so that the timeline finds the event when it runs again.
    if (auto* memory = Memory()) memory->TriggerEvent("OnExperienceAndMoneyUpdated");
    ResumeTimeline();
}

void AccountRewardView::OnDoubled(int amount) {
    // Further doublings are ignored until the next Show, since each would add its amount to the
    // row again.
    if (std::exchange(_doubled, true)) return;
    // The amount is what the doubling adds, not the new total: a row of 200 with an amount of 200
    // becomes 400. From the counter's start at 1300 the roll-up then ends at 1700.
    const std::int64_t silver = (_silver ? _silver->GetCount() : 0) + amount;
    if (auto* memory = Memory()) memory->Memory().Set("DoubledSilver", std::to_string(silver));
    // The counters roll up by the row's count, and the profile has the doubled silver already.
    if (_silver) _silver->SetCount(silver);
    // Raised last, so listeners find the row and the timeline's memory already at the new total.
    OnBattleAwardsDoubled.Raise();
}

MG_COMPONENT(AmplificationRewardView, RewardViewBase, _info, _silverBonus, _expBonus, _energyRestoreBonus,
             _energyVolumeBonus, _autoBattleBonus, _themeSwitcher, OnTimelineCompleteEventFromTimeline,
             OnTakeButtonPressed);
MG_COMPONENT(ArtifactRewardView, RewardViewBase, _artifactThemeSwitcher, _title, _description);

// Nothing waits for the answer, which is only logged; the reward is shown whatever it says. If no
// service takes the bonus, a warning is all that happens.
void AmplificationRewardView::Prefetch(const AmplificationReward&) {
    // Taken while the window gets ready, so that a skip takes it too.
    auto* taker = app::AllServices::Find<IReturnUserBonusTaker>();
    if (!taker) return LogWarning("Nobody takes the returning player's bonus");
    taker->ReturnUserBonusTakeRequest(
        [](const std::string& answer) { LogInfo("ReturnUserBonusTakeRequest complete: {}", answer); });
}

void AmplificationRewardView::Show(const AmplificationReward& reward, std::function<void()> closeCallback) {
    KeepCallbackAndActivate(std::move(closeCallback));
    // The reward has to come with its info, which is read here without a test for null.
    const auto& info = *reward.AmplificationInfo;
    std::string source(EnumName(reward.Source));
    // The text keys end in the source's name in small letters. The character goes in as unsigned
    // char because std::tolower is undefined for negative values other than EOF.
    std::ranges::transform(source, source.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // Unlike the source, the type keeps the spelling of the enum, both in its text key and as the
    // name of the theme.
    const std::string type(EnumName(info.type));
    const auto set = [](const Handle<Text>& label, std::string text) {
        if (label) label->SetText(std::move(text));
    };
    set(_info, app::L10n("safe_window_amplification_reward_view_info_" + source,
                         app::L10n("amplification_type_" + type), fmt::format("{:01}", reward.AmpDurationInHours)));
    set(_silverBonus, app::L10n("buy_amplification_window_bonus_info_money_bonus", info.adventureMoneyBonus));
    set(_expBonus, app::L10n("buy_amplification_window_bonus_info_experience_bonus", info.adventureExpBonus));
    set(_energyRestoreBonus,
        app::L10n("buy_amplification_window_bonus_info_user_game_energy_speed_bonus", info.userGameEnergySpeedBonus));
    set(_energyVolumeBonus,
        app::L10n("buy_amplification_window_bonus_info_additional_user_game_energy", info.additionalUserGameEnergy));
    set(_autoBattleBonus, app::L10n("buy_amplification_window_bonus_info_auto_battle_decrease_cost_rate",
                                    info.adventureAutoBattleDecreaseCostRate));
    if (_themeSwitcher) _themeSwitcher->ApplyTheme(type);
    StartTimeline();
}

void AmplificationRewardView::OnTakeButtonPressed() {
    if (auto* memory = Memory()) memory->TriggerEvent("AmplificationTaken");
    ResumeTimeline();
}

// Runs at the end of the timeline, not on the press, despite the event's name; the press itself
// triggers "AmplificationTaken". The event goes out before OnTimelineComplete finishes the view.
void AmplificationRewardView::OnTimelineCompleteEventFromTimeline() {
    if (auto* memory = Memory()) memory->TriggerEvent("OnTakeButtonPressed");
    OnTimelineComplete();
}

void ArtifactRewardView::Show(const ArtifactReward& reward, std::function<void()> closeCallback) {
    KeepCallbackAndActivate(std::move(closeCallback));
    // The artifact's info is required too and is read without a test.
    const auto& artifact = *reward.ArtifactInfo;
    // The server may name an artifact in capitals; its pictures go by the name in small letters.
    if (_artifactThemeSwitcher) _artifactThemeSwitcher->ApplyTheme(core::ToLower(artifact.name));
    // The title is escaped, so that characters which look like markup are shown as plain text.
    if (_title) _title->SetText(app::L10n("artifact_reward_view_title", EscapeRichText(artifact.title)));
    if (_description) {
        _description->SetText(app::L10n("artifact_reward_view_description", artifact.additionalUserGameEnergy,
                                        artifact.safeUnitExpBonus, artifact.userGameEnergySpeedBonus));
    }
    StartTimeline();
}

}  // namespace mg::game
