// Follows one reward for a watched video, and the video player, as one state that a view can show; plays the video
// and claims the reward.
#pragma once

#include <cstdint>

#include "app/ads/ads_rewards_service.hpp"
#include "engine/scene/component.hpp"
#include "ui/windows/seams.hpp"

namespace mg::app {
class SdkRewardedVideoPlayer;
class ThemeSwitcher;
}  // namespace mg::app

namespace mg::ui {
class TextTimer;
}

namespace mg::modes {

class AdsRewardController : public Component, public ui::IRewardedVideoController {
public:
    enum class State { Undefined, Unavailable, CanWatchVideo, WaitingForVideo, WaitingForVideoClip };

    Event<State> OnStateChanged;

    // Throws when no reward of the type is registered.
    app::IAdsReward& Reward() override;
    bool HasReward() {
        EnsureInitialized();
        return _adsReward != nullptr;
    }
    void WatchVideo() override;

    State CurrentState() const { return _currentState; }
    bool IsWaitingForServerVideoTimeout();
    bool IsVideoAvailable() const;
    bool CanShowVideoClip();
    void TakeRewardOnServer(app::IAdsReward::ConsumeCallback callback) override;
    void ChangeState(State state);
    void EnsureInitialized();

private:
    void OnStart() override { EnsureInitialized(); }
    void UpdateState();
    void HandleVideoFinished();

    app::AdsRewardType _adsRewardType{};
    Handle<app::SdkRewardedVideoPlayer> _rewardedVideoPlayer;
    app::IAdsReward* _adsReward = nullptr;  // the registry's, which outlives every window
    State _currentState = State::Undefined;
    bool _isInitialized = false;
};

// Shows a controller's state as a theme named after it, and the time until the next video.
class AdsRewardPresenter : public Component {
public:
    void Init();

private:
    void OnStart() override { Init(); }
    void Show();

    Handle<AdsRewardController> _adsRewardController;
    Handle<ui::TextTimer> _timer;
    Handle<app::ThemeSwitcher> _themeSwitcher;
    bool _subscribed = false;
};

}  // namespace mg::modes
