// Plays out a list of rewards one after another, each in the view of its kind, after a safe of the right look has
// appeared and opened. Its animator drives the sequence; the window answers the animator's calls.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/reflection/describe.hpp"
#include "game/rewards/safe_window_parameters.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Animator;
class Skeleton;
class ParticleSystem;
class Text;
struct AnimationEvent;
class TrackEntry;
}  // namespace mg::inline engine

namespace mg::game {

class IRewardView;

class SafeWindow : public ui::WindowWithParams<SafeWindowParameters> {
public:
    // Which safe skin each kind of window shows.
    struct RewardTypeToSafeTypeData {
        std::string SafeTypeKey;
        SafeWindowParameters::RewardType _rewardType = SafeWindowParameters::RewardType::Simple;
    };

    bool IsTutorial() const { return _isTutorial; }

    // The back key does nothing here: the window ends by its sequence or by the skip button.
    void OnBackButtonPressed() override {}

    // Called by the animator.
    void ShowSafe();
    void InitNextReward();
    void OnTutorialSafeStartOpen();
    void OnTimelineFinished() { Close(); }
    void OnSkipButtonPressed();

private:
    void OnAwake() override;
    void OnStart() override;
    Routine InitCoroutine(WindowParameters parameters) override;

    void InitReward(const std::shared_ptr<IReward>& reward, bool prefetch);
    IRewardView& ViewFor(RewardType type) const;
    void DismissCurrentReward();
    static void Dismiss(const std::shared_ptr<IReward>& reward);
    void ChangeSkin(const std::optional<std::string>& skinName);

    Handle<SceneObject> _rewardContent;
    Handle<Text> _title;
    Handle<Animator> _timelineAnimator;
    Handle<Skeleton> _safeSkeletonGraphic;
    Handle<SceneObject> _skipButton;
    Handle<SceneObject> _onClickHandler;
    std::vector<RewardTypeToSafeTypeData> _rewardTypeToSafeTypeMap;

    RewardList _rewards;
    std::size_t _next = 0;
    int _rewardsLeft = 0;
    bool _isTutorial = false;
    SafeWindowParameters::RewardType _rewardType{};
    std::optional<std::string> _safeType;
    bool _isSimpleReward = true;
    std::shared_ptr<IReward> _currentReward;
    std::function<void()> _onComplete;
    std::string _titleText;  // empty when the safe has none
    bool _initialized = false;
};

// The safe itself: appears, waits, opens and jumps, as its figure's events say.
class Safe : public Component {
public:
    Event<> OnSafeAppearing, OnSafeReadyToOpen, OnSafeStartOpen, OnSafeOpened, OnSafeDisappeared;

    bool OpenSafe();
    void Open() { OpenSafe(); }
    void HideSafe();

private:
    void OnAwake() override;
    void OnAnimationEvent(const AnimationEvent& event);

    Handle<Skeleton> _skeleton;  // the one on this object if empty
    std::string _readyToOpenEven, _endOpenEvent, _endJumpEvent, _safeDisappearedEvent;
    std::string _safeWaitingToBeOpenedAnimation, _openSafeAnimation, _jumpAnimation, _disappearAnimation;
    Handle<ParticleSystem> _simpleVfxController;  // may be absent
    Subscription _events;
    bool isOpened = false, isOpening = false, isHidden = false;
};

// Passes a timeline's end signal on to whoever the asset names.
class OnTimelineCompleteEventHandler : public Component {
public:
    Event<> OnTimelineComplete;
    void OnTimelineCompleteEvent();
};

}  // namespace mg::game
