/*
 * Plays the reward list in two passes: InitCoroutine prefetches a view for each reward, then the
 * animator calls InitNextReward to show them one at a time. The window answers through the
 * animator's RewardsLeft number and its OnShowRewardComplete trigger. The cursor _next and the
 * count _rewardsLeft move together, and _currentReward holds the reward on screen until its view
 * finishes or the player skips. Safe is separate from this: it turns the events of its skeleton's
 * animations into component events and keeps three flags that decide what a request to open does.
 */
#include "game/rewards/safe_window.hpp"

#include <algorithm>
#include <stdexcept>

#include "app/sound/sound_service.hpp"
#include "engine/animation/animator.hpp"
#include "engine/animation/particle_system.hpp"
#include "engine/animation/skeleton.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/enum_names.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/text.hpp"
#include "game/rewards/reward_view.hpp"
#include "ui/windows/tutorials.hpp"

namespace mg::game {

MG_RECORD(SafeWindow::RewardTypeToSafeTypeData, SafeTypeKey, _rewardType);
MG_COMPONENT(SafeWindow, ui::Window, _rewardContent, _title, _timelineAnimator, _safeSkeletonGraphic, _skipButton,
             _onClickHandler, _rewardTypeToSafeTypeMap, ShowSafe, InitNextReward, OnTutorialSafeStartOpen,
             OnTimelineFinished, OnSkipButtonPressed);
MG_COMPONENT(Safe, Component, _skeleton, _readyToOpenEven, _endOpenEvent, _endJumpEvent, _safeDisappearedEvent,
             _safeWaitingToBeOpenedAnimation, _openSafeAnimation, _jumpAnimation, _disappearAnimation,
             _simpleVfxController, OnSafeAppearing, OnSafeReadyToOpen, OnSafeStartOpen, OnSafeOpened,
             OnSafeDisappeared, OpenSafe, Open, HideSafe);
MG_COMPONENT(OnTimelineCompleteEventHandler, Component, OnTimelineComplete, OnTimelineCompleteEvent);

namespace {

std::string Describe(const IReward& reward) {
    return std::string(EnumName(reward.Type()));
}

// Does nothing outside the tutorial safe, so callers need no check of their own.
void ReportTutorialEvent(bool tutorial, const std::string& name) {
    if (tutorial) ui::Tutorials::OnTutorialEvent(ui::TutorialType::Battle, name);
}

}  // namespace

void SafeWindow::OnAwake() {
    Window::OnAwake();
    // The opener's completion runs however the window goes, also with the whole scene.
    OnWindowDestroyed.Subscribe(this, [this](Window&) {
        // The member is emptied before the call, so a callback that leads back here finds nothing
        // and cannot run twice.
        if (auto onComplete = std::exchange(_onComplete, {})) onComplete();
    });
}

Routine SafeWindow::InitCoroutine(WindowParameters parameters) {
    _onComplete = std::move(parameters.OnComplete);
    _rewards = std::move(parameters.Rewards);
    // _next is the index of the first reward not yet shown, and _rewardsLeft is how many follow
    // the one on screen. With three rewards, _next is 1 and _rewardsLeft is 2 while the first is
    // showing.
    _next = 0;
    _rewardsLeft = int(_rewards.size());
    _isTutorial = parameters.Type == SafeWindowParameters::RewardType::SafeTutorial;
    ReportTutorialEvent(_isTutorial, "OnTutorialSafeShown");
    // With nothing to show, the window closes before _initialized is set, so OnStart leaves the
    // animator alone. The opener's completion still waits for the window to be destroyed.
    if (_rewardsLeft < 1) {
        Close();
        co_return;
    }
    // An empty title counts as blank too, since all_of holds for an empty range. The character is
    // taken as unsigned because isspace is undefined for negative values, which bytes of UTF-8
    // text can be.
    const bool blank = std::ranges::all_of(parameters.Title, [](unsigned char c) { return std::isspace(c); });
    _titleText = blank ? "" : parameters.Title;
    if (_title) {
        _title->SetText(_titleText);
        _title->Object().SetActive(!blank);
    }
    _rewardType = parameters.Type;
    const auto entry = std::ranges::find(_rewardTypeToSafeTypeMap, _rewardType, &RewardTypeToSafeTypeData::_rewardType);
    _safeType = entry == _rewardTypeToSafeTypeMap.end() ? std::nullopt : std::optional(entry->SafeTypeKey);
    // A reward type missing from the map and one mapped to a blank key both play the sequence
    // without a safe.
    _isSimpleReward = !_safeType || std::ranges::all_of(*_safeType, [](unsigned char c) { return std::isspace(c); });
    if (_skipButton) _skipButton->SetActive(!_isTutorial);

    LogInfo("Prefetching all rewards");
    for (const auto& reward : _rewards) {
        LogInfo("Prefetching reward: {}", Describe(*reward));
        InitReward(reward, true);
        LogInfo("Prefetching reward: {} complete", Describe(*reward));
    }
    LogInfo("Prefetching all rewards complete");
    // Set last, so OnStart triggers the animator only after each view has been prefetched. An
    // exception from ViewFor for an unsupported type leaves it false.
    _initialized = true;
}

void SafeWindow::OnStart() {
    if (!_initialized || !_timelineAnimator) return;
    _timelineAnimator->SetBool("SimpleReward", _isSimpleReward);
    _timelineAnimator->SetTrigger("OnInitializationComplete");
    ReportTutorialEvent(_isTutorial, "OnTutorialSafeWindowOpened");
}

void SafeWindow::ShowSafe() {
    ChangeSkin(_safeType);
}

void SafeWindow::InitNextReward() {
    // A call past the end shows nothing and only holds the count at zero.
    if (_next >= _rewards.size()) {
        _rewardsLeft = 0;
        return;
    }
    // Lowered before InitReward, which hands the number to the animator: for the last reward it
    // must already read 0.
    --_rewardsLeft;
    InitReward(_rewards[_next++], false);
    ReportTutorialEvent(_isTutorial, "OnTutorialSafeShowReward");
}

void SafeWindow::OnTutorialSafeStartOpen() {
    ReportTutorialEvent(_isTutorial, "OnTutorialSafeStartOpen");
}

IRewardView& SafeWindow::ViewFor(RewardType type) const {
    if (_rewardContent) {
        // Inactive children are searched as well, so a view that is switched off can still be
        // found. The first view of the type wins.
        for (auto* view : _rewardContent->FindAllInChildren<IRewardView>(Inactive::Include)) {
            if (view->GetRewardType() == type) return *view;
        }
    }
    throw std::invalid_argument(fmt::format(
        "RewardType={} not supported, please provide RewardView for this RewardType", EnumName(type)));
}

void SafeWindow::InitReward(const std::shared_ptr<IReward>& reward, bool prefetch) {
    auto& view = ViewFor(reward->Type());
    LogInfo("InitReward: {} type={} prefetch={} rewardView={}", Describe(*reward), EnumName(reward->Type()), prefetch,
            dynamic_cast<Component&>(view).Object().Path());
    // Prefetching stops here: the animator, the click handler and _currentReward belong to the
    // reward on screen and must not change while the others load.
    if (prefetch) return view.Prefetch(*reward);
    if (_timelineAnimator) _timelineAnimator->SetInteger("RewardsLeft", _rewardsLeft);
    // A view that handles clicks itself would otherwise share them with the window's own handler.
    if (_onClickHandler) _onClickHandler->SetActive(!view.CustomClickHandler());
    // Stored before Show, so a view that finishes within the call still finds its reward to
    // dismiss.
    _currentReward = reward;
    // The view may finish after the window has gone, hence a handle that is checked and not a bare
    // pointer.
    view.Show(*reward, [window = Handle<SafeWindow>(this)] {
        if (!window) return;
        window->DismissCurrentReward();
        if (window->_timelineAnimator) window->_timelineAnimator->SetTrigger("OnShowRewardComplete");
    });
    // The account's view has the player and the money along the top, where the title would lie over them.
    if (!_titleText.empty() && _title) _title->Object().SetActive(!view.ShowWindowTitle(_titleText));
}

void SafeWindow::DismissCurrentReward() {
    // Cleared before dismissing, so the view's completion and the skip button cannot both dismiss
    // the same reward.
    if (auto reward = std::exchange(_currentReward, nullptr)) Dismiss(reward);
}

void SafeWindow::Dismiss(const std::shared_ptr<IReward>& reward) {
    if (auto* dismissable = dynamic_cast<IDismissableReward*>(reward.get())) {
        LogInfo("Dismissing reward: {}", Describe(*reward));
        dismissable->Dismiss();
    } else {
        LogInfo("Not dismissable reward, skipping: {}", Describe(*reward));
    }
}

// Dismisses the reward on screen and then those not yet shown. With four rewards and the second
// showing, _next is 2, so the current one goes first and then indexes 2 and 3. Moving _next to the
// end also makes a later InitNextReward show nothing.
void SafeWindow::OnSkipButtonPressed() {
    app::PlaySound(app::SoundId::RewardsWindowSkipButtonClick);
    DismissCurrentReward();
    for (; _next < _rewards.size(); ++_next) Dismiss(_rewards[_next]);
    _rewardsLeft = 0;
    Close();
}

void SafeWindow::ChangeSkin(const std::optional<std::string>& skinName) {
    if (!_safeSkeletonGraphic) return;
    _safeSkeletonGraphic->SetSkin(skinName.value_or(""));
    LogInfo("Skin to set: {}", _safeSkeletonGraphic->SkinName());
    _safeSkeletonGraphic->SetToSetupPose();
}

void Safe::OnAwake() {
    if (!_skeleton) _skeleton = Handle(Object().Find<Skeleton>());
    if (_skeleton) {
        _events = _skeleton->OnEvent.Subscribe(
            [this](const TrackEntry&, const AnimationEvent& event) { OnAnimationEvent(event); });
    }
    if (_simpleVfxController) _simpleVfxController->Play();
    OnSafeAppearing.Raise();
}

void Safe::OnAnimationEvent(const AnimationEvent& event) {
    // The names come from the component's fields and must match the events in the skeleton's
    // animations; other events are ignored. _skeleton needs no check here, since the subscription
    // is made only when there is one.
    if (event.name == _readyToOpenEven) {
        _skeleton->SetAnimation(0, _safeWaitingToBeOpenedAnimation, true);
        OnSafeReadyToOpen.Raise();
    } else if (event.name == _endOpenEvent || event.name == _endJumpEvent) {
        isOpened = true;
        isOpening = false;
        OnSafeOpened.Raise();
    } else if (event.name == _safeDisappearedEvent) {
        OnSafeDisappeared.Raise();
    }
}

// Returns true only for the call that starts the opening. An open safe merely jumps and gives
// false, as does one that is hidden, still opening or without a skeleton.
bool Safe::OpenSafe() {
    if (isHidden || isOpening || !_skeleton) return false;
    if (isOpened) {
        _skeleton->SetAnimation(0, _jumpAnimation, false);
        return false;
    }
    // Stays set until the skeleton reports the end of the opening, so further calls in between do
    // not restart the animation.
    isOpening = true;
    _skeleton->SetAnimation(0, _openSafeAnimation, false);
    OnSafeStartOpen.Raise();
    return true;
}

void Safe::HideSafe() {
    // Nothing here clears this flag, so OpenSafe refuses from now on. OnSafeDisappeared comes
    // later, from the animation's own event.
    isHidden = true;
    if (_skeleton) _skeleton->SetAnimation(0, _disappearAnimation, false);
    if (_simpleVfxController) _simpleVfxController->Stop();
}

void OnTimelineCompleteEventHandler::OnTimelineCompleteEvent() {
    LogInfo("OnTakeButtonPressedHandler: OnTakeButtonPressed()");
    OnTimelineComplete.Raise();
}

}  // namespace mg::game
