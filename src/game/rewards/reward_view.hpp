// The panels of the safe window: each shows the rewards of one kind, with an animation of its own, and says when it is
// done.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/component.hpp"
#include "game/rewards/reward.hpp"

namespace mg::inline engine {
class TimelinePlayer;
}

namespace mg::ui {
class TimeMachineMemory;
class UnitRewardSkeletonContainer;
}  // namespace mg::ui

namespace mg::game {

class IRewardView {
public:
    virtual ~IRewardView() = default;

    virtual RewardType GetRewardType() const = 0;
    // The view takes taps itself, so the window's tap-anywhere must be off.
    virtual bool CustomClickHandler() const = 0;
    // Gets ready to show the reward later, and shows nothing.
    virtual void Prefetch(const IReward& reward) = 0;
    // Calls closeCallback once, when the player is done with it.
    virtual void Show(const IReward& reward, std::function<void()> closeCallback) = 0;
    // Called after Show: a view with things along the top, where the window's title stands, shows the title in a
    // place of its own and says so; otherwise the window shows it.
    virtual bool ShowWindowTitle(const std::string& /*title*/) { return false; }
};

// What every view has: a timeline that plays while it shows, and the content that it reveals.
class RewardViewBase : public Component, public IRewardView {
public:
    bool CustomClickHandler() const override { return _customClickHandler; }

    // Also called by the view's assets at the end of its sequence.
    virtual void OnTimelineComplete();

protected:
    void OnAwake() override;

    void KeepCallbackAndActivate(std::function<void()> closeCallback);
    void StartTimeline();
    // A timeline that waits for a trigger sees it only once it goes on.
    void ResumeTimeline();
    ui::TimeMachineMemory* Memory();

    bool _customClickHandler = false;
    Handle<TimelinePlayer> _mainTimeline;
    Handle<SceneObject> _content;

private:
    std::function<void()> _closeCallback;
    Subscription _completed;
    ui::TimeMachineMemory* _tmMemory = nullptr;
    bool _memoryLooked = false;
};

// A view of one kind of reward item.
template <class T>
class RewardView : public RewardViewBase {
public:
    RewardType GetRewardType() const override { return T::kType; }

    void Prefetch(const IReward& reward) final { Prefetch(dynamic_cast<const T&>(reward)); }
    void Show(const IReward& reward, std::function<void()> closeCallback) final {
        Show(dynamic_cast<const T&>(reward), std::move(closeCallback));
    }

protected:
    virtual void Prefetch(const T&) {}
    virtual void Show(const T& reward, std::function<void()> closeCallback) = 0;
};

// What the views that show a figure share: the figure, and an optional hiding animation after the take button.
class UnitAnimationRewardViewBase : public RewardViewBase {
public:
    void OnTakeButtonPressed();
    void OnTimelineCompleteEventFromTimeline() { OnTimelineComplete(); }
    void OnTimelineComplete() override;

protected:
    void PrefetchKey(const std::string& key);
    // A figure that the pool does not know leaves the place empty, and the reward can still be taken.
    void ShowFigure(const std::string& key, int skinNumber);
    void ShowKeyed(std::function<void()> closeCallback);
    Routine RestartSkeletonSoon();

    Handle<ui::UnitRewardSkeletonContainer> _unitRewardSkeletonContainer;
    Handle<TimelinePlayer> _hideTimeline;  // may be absent
};

template <class TReward>
class UnitAnimationRewardView : public UnitAnimationRewardViewBase {
public:
    RewardType GetRewardType() const override { return TReward::kType; }

    void Prefetch(const IReward& reward) override { PrefetchKey(GetKey(dynamic_cast<const TReward&>(reward))); }
    void Show(const IReward& item, std::function<void()> closeCallback) override {
        const auto& reward = dynamic_cast<const TReward&>(item);
        InitContent(reward, GetKey(reward));
        ShowKeyed(std::move(closeCallback));
    }

protected:
    // The figure to show.
    virtual std::string GetKey(const TReward& reward) = 0;
    virtual void InitContent(const TReward& reward, const std::string& key) = 0;
};

}  // namespace mg::game
