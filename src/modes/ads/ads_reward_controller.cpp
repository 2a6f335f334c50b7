/*
 * Folds the reward's availability, the server's timeout and the player's readiness into one State,
 * which UpdateState works out afresh whenever one of them reports a change. Set-up is lazy:
 * OnStart and the calls that need the reward go through EnsureInitialized, so they also work
 * before OnStart. The presenter listens for state changes and redraws its theme and timer from the
 * controller.
 */
#include "modes/ads/ads_reward_controller.hpp"

#include "app/ads/rewarded_video_service.hpp"
#include "app/themes/theme_switcher.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "game/rewards/reward.hpp"
#include "ui/kit/text_timer.hpp"

namespace mg::modes {
namespace {

// A missing service and an unregistered type both give null, so the controller can exist without a
// reward and show Unavailable.
app::IAdsReward* FindReward(app::AdsRewardType type) {
    auto* rewards = app::AllServices::Find<app::IAdsRewardsService>();
    if (!rewards) return nullptr;
    try {
        return &rewards->GetAdsReward(type);
    } catch (const std::out_of_range&) {
        return nullptr;
    }
}

}  // namespace

MG_COMPONENT(AdsRewardController, Component, OnStateChanged, _adsRewardType, _rewardedVideoPlayer, WatchVideo);
MG_COMPONENT(AdsRewardPresenter, Component, _adsRewardController, _timer, _themeSwitcher, Init);

void AdsRewardController::EnsureInitialized() {
    // The flag is set before the work, because UpdateState below may raise OnStateChanged, and a
    // listener that calls back in here must not subscribe everything a second time.
    if (std::exchange(_isInitialized, true)) return;
    _adsReward = FindReward(_adsRewardType);
    if (!_adsReward) LogWarning("[ADS_REWARDS]: no reward {} is registered", core::ToText(_adsRewardType));
    // Moves the state off Undefined, which UpdateState never yields.
    UpdateState();
    if (_adsReward) {
        _adsReward->AvailableChanged.Subscribe(this, [this](bool) { UpdateState(); });
        _adsReward->NextVideoTimeoutChanged.Subscribe(this, [this](std::int64_t) { UpdateState(); });
    }
    if (_rewardedVideoPlayer) {
        _rewardedVideoPlayer->OnRewardedVideoAvailableChanged.Subscribe(this, [this](bool) { UpdateState(); });
        _rewardedVideoPlayer->OnRewardedVideoFinished.Subscribe(
            this, [this](double, const std::string&) { HandleVideoFinished(); });
    }
}

app::IAdsReward& AdsRewardController::Reward() {
    EnsureInitialized();
    if (!_adsReward) throw std::out_of_range(fmt::format("No reward {} is registered", core::ToText(_adsRewardType)));
    return *_adsReward;
}

bool AdsRewardController::IsWaitingForServerVideoTimeout() {
    EnsureInitialized();
    return _adsReward && _adsReward->NextVideoTimeoutInMillis() > 0;
}

bool AdsRewardController::IsVideoAvailable() const {
    return _rewardedVideoPlayer && _rewardedVideoPlayer->IsVideoAvailable();
}

bool AdsRewardController::CanShowVideoClip() {
    EnsureInitialized();
    // The same conditions as CanWatchVideo, but asked afresh and not read from the stored state.
    return _adsReward && _adsReward->Available() && IsVideoAvailable() && !IsWaitingForServerVideoTimeout();
}

void AdsRewardController::WatchVideo() {
    // The player is known to exist here, since IsVideoAvailable is false without one.
    if (CanShowVideoClip()) _rewardedVideoPlayer->ShowRewardedVideo();
}

// Finishing a video claims nothing by itself; the claim is made by this call. Without a registered
// reward it throws and the callback is not run.
void AdsRewardController::TakeRewardOnServer(app::IAdsReward::ConsumeCallback callback) {
    Reward().Consume([callback = std::move(callback)](bool isOk, const app::IAdsReward::Rewards& rewards) {
        LogInfo("[ADS_REWARDS]: trainCardsAdsReward consume result: isOk={} rewards={}", isOk,
                core::ToStringAllSimple(
                    rewards, [](const auto& reward) { return reward ? core::ToText(reward->Type()) : "null"; }, ","));
        callback(isOk, rewards);
    });
}

void AdsRewardController::ChangeState(State state) {
    if (state == _currentState) return;
    // Stored before the event, because listeners such as ActionsCounter read CurrentState and not
    // the argument.
    _currentState = state;
    OnStateChanged.Raise(state);
}

// The order sets the priority. With 5000 ms left the state is WaitingForVideo even if a clip is
// ready; at 0 the clip alone decides between CanWatchVideo and WaitingForVideoClip.
void AdsRewardController::UpdateState() {
    if (!_adsReward || !_adsReward->Available()) return ChangeState(State::Unavailable);
    if (_adsReward->NextVideoTimeoutInMillis() > 0) return ChangeState(State::WaitingForVideo);
    ChangeState(IsVideoAvailable() ? State::CanWatchVideo : State::WaitingForVideoClip);
}

void AdsRewardController::HandleVideoFinished() {
    UpdateState();
    ui::IRewardedVideoController::OnRewardedVideoFinished.Raise();
}

// Subscribes once, however often it is initialised.
void AdsRewardPresenter::Init() {
    // Shown before subscribing, so a state change raised by the controller's first set-up does not
    // draw the view twice.
    Show();
    if (!std::exchange(_subscribed, true))
        _adsRewardController->OnStateChanged.Subscribe(this, [this](AdsRewardController::State) { Show(); });
}

void AdsRewardPresenter::Show() {
    AdsRewardController& controller = *_adsRewardController;
    // CurrentState does not initialise the controller, so without this the theme could be that of
    // Undefined.
    controller.EnsureInitialized();
    const std::string theme = core::ToText(controller.CurrentState());
    const bool waiting = controller.IsWaitingForServerVideoTimeout();
    // Reward cannot throw here, since waiting is true only when a reward exists. Otherwise the
    // timer gets 0.
    const std::int64_t timeout = waiting ? controller.Reward().NextVideoTimeoutInMillis() : 0;
    app::IAdsReward* reward = controller.HasReward() ? &controller.Reward() : nullptr;
    LogInfo("[ADS_REWARDS]: {} themesList: {} Available={} NextVideoTimeoutInMillis={}",
            reward ? core::ToText(reward->Type()) : "none", theme, reward && reward->Available(), timeout);
    if (_themeSwitcher) _themeSwitcher->ApplyTheme(theme);
    if (_timer) _timer->StartTimer(timeout);
}

}  // namespace mg::modes
