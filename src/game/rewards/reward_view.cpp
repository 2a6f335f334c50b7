/*
 * Runs the showing of one reward panel from the first frame to the close callback. A show stores
 * the callback and switches the object on, then starts the timeline and reveals the content;
 * completion hides both again and gives the callback back once. Panels with a figure put a
 * skeleton into its container before that, and clear it on completion. Completion can come from
 * the timeline's notification, from the view's assets or straight from the take button, and all of
 * them end in the virtual OnTimelineComplete.
 */
#include "game/rewards/reward_view.hpp"

#include "app/sound/sound_service.hpp"
#include "engine/animation/timeline/timeline_player.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/scene_object.hpp"
#include "ui/kit/cards/unit_skeleton_container.hpp"
#include "ui/timeline/director_notifications.hpp"
#include "ui/timeline/time_machine/time_machine_controller.hpp"
#include "ui/timeline/time_machine/time_machine_memory.hpp"

namespace mg::game {

MG_COMPONENT(RewardViewBase, Component, _customClickHandler, _mainTimeline, _content);
MG_COMPONENT(UnitAnimationRewardViewBase, RewardViewBase, _unitRewardSkeletonContainer, _hideTimeline,
             OnTakeButtonPressed, OnTimelineCompleteEventFromTimeline);

void RewardViewBase::OnAwake() {
    if (_content) _content->SetActive(false);
    if (_mainTimeline) {
        // The notifications component is added where the asset has none, so completion is reported
        // either way.
        auto* notifications = _mainTimeline->Object().Find<ui::DirectorNotifications>();
        if (!notifications) notifications = &_mainTimeline->Object().Add<ui::DirectorNotifications>();
        // Calls the virtual method, so a figure view's override runs and not just the base
        // version.
        _completed = notifications->Completed.Subscribe([this] { OnTimelineComplete(); });
    }
}

// Has to come before StartTimeline, which carries the stored callback over the stop of the earlier
// run. A callback still stored from an earlier show is replaced without being called.
void RewardViewBase::KeepCallbackAndActivate(std::function<void()> closeCallback) {
    _closeCallback = std::move(closeCallback);
    Object().SetActive(true);
}

void RewardViewBase::StartTimeline() {
    // The end of the timeline is what closes the panel, so a show without one is refused here,
    // whereas ResumeTimeline just returns.
    if (!_mainTimeline) throw std::logic_error(fmt::format("The reward view {} has no timeline", Object().Path()));
    LogInfo("{}: starting {}", Object().Path(), _mainTimeline->Object().Path());
    // Stopping the last reward's run may complete it; that must not close the new one.
    auto callback = std::exchange(_closeCallback, {});
    _mainTimeline->Stop();
    _closeCallback = std::move(callback);
    // The timeline is put back to 0 and evaluated before the content is revealed, so that the
    // content does not appear as the last run left it.
    _mainTimeline->SetTime(0);
    _mainTimeline->Play();
    _mainTimeline->Evaluate();
    if (_content) _content->SetActive(true);
}

// Hides first and calls back last: the callback may show this same view again, and hiding after it
// would switch off the new show. A second completion of the same show finds the callback already
// taken and calls nothing.
void RewardViewBase::OnTimelineComplete() {
    if (_content) _content->SetActive(false);
    Object().SetActive(false);
    // The same view may be shown again from inside the callback.
    if (auto callback = std::exchange(_closeCallback, {})) callback();
}

void RewardViewBase::ResumeTimeline() {
    if (!_mainTimeline) return;
    if (auto* controller = _mainTimeline->Object().Find<ui::TimeMachineController>()) controller->Resume();
}

// Looks the memory up on the first call only and keeps the answer, even a null one, so callers
// must test the result.
ui::TimeMachineMemory* RewardViewBase::Memory() {
    if (!std::exchange(_memoryLooked, true)) _tmMemory = ui::TimeMachineMemory::Instance(*this);
    return _tmMemory;
}

// An unknown key arrives as std::invalid_argument and costs only a warning; other exceptions go
// through to the caller.
void UnitAnimationRewardViewBase::PrefetchKey(const std::string& key) {
    LogInfo("Prefetching the figure {}", key);
    if (!_unitRewardSkeletonContainer) return;
    try {
        _unitRewardSkeletonContainer->Prefetch(key);
    } catch (const std::invalid_argument& error) {
        LogWarning("The reward {} will be shown without its figure: {}", key, error.what());
    }
}

void UnitAnimationRewardViewBase::ShowFigure(const std::string& key, int skinNumber) {
    if (!_unitRewardSkeletonContainer) return;
    try {
        _unitRewardSkeletonContainer->Init(key, skinNumber);
    } catch (const std::invalid_argument& error) {
        LogWarning("The reward {} is shown without its figure: {}", key, error.what());
    }
}

// Expects the figure and texts to be in place already: UnitAnimationRewardView::Show calls
// InitContent first.
void UnitAnimationRewardViewBase::ShowKeyed(std::function<void()> closeCallback) {
    KeepCallbackAndActivate(std::move(closeCallback));
    StartTimeline();
    StartRoutine(RestartSkeletonSoon());
}

// A figure shown a second time by the same view stands still unless it is switched off and on again.
Routine UnitAnimationRewardViewBase::RestartSkeletonSoon() {
    co_await Seconds(0.03);
    // Tested after the wait, so that the answer is fresh for the two calls below.
    if (!_unitRewardSkeletonContainer) co_return;
    _unitRewardSkeletonContainer->Object().SetActive(false);
    _unitRewardSkeletonContainer->Object().SetActive(true);
}

// With no hiding animation the reward completes at once and without the sound. Otherwise this only
// starts the animation, and completion has to arrive later, for instance through
// OnTimelineCompleteEventFromTimeline.
void UnitAnimationRewardViewBase::OnTakeButtonPressed() {
    if (!_hideTimeline) return OnTimelineComplete();
    _hideTimeline->Play();
    app::PlaySound(app::SoundId::RewardsWindowTakeButtonClick);
}

// The base version comes last because it runs the close callback, which may show the next reward
// in this view; clearing the container after that would remove the new figure.
void UnitAnimationRewardViewBase::OnTimelineComplete() {
    if (auto* memory = Memory()) memory->TriggerEvent("OnTakeButtonPressed");
    if (_unitRewardSkeletonContainer) _unitRewardSkeletonContainer->Clear();
    RewardViewBase::OnTimelineComplete();
}

}  // namespace mg::game
