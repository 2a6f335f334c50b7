/*
 * Lets clips steer the player that plays them. Prepare deals with loops, the enter and leave
 * callbacks make trigger clips ready again, and Process lets each active clip act whose condition
 * holds. Changes of time go through the controller, which then keeps clips quiet until the jump is
 * over, so one jump does not start another. ProcessAction and ResumeAll serve markers as well, and
 * the functions at the end flatten the tree of tracks.
 */
#include "ui/timeline/time_machine/time_machine_track.hpp"

#include <algorithm>

#include "core/scene/transform_ext.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/animation/timeline/timeline_player.hpp"
#include "engine/async/clock.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "ui/timeline/time_machine/time_machine_controller.hpp"
#include "ui/timeline/time_machine/time_machine_memory.hpp"

namespace mg::ui {

MG_SUBRECORD(TimeMachineClip, TimelineClip, action, condition, timeToJumpTo, resumeIfPaused, waitForTriggerMemoryKey);
MG_SUBRECORD(TimeMachineTrack, Track);
MG_SUBRECORD(EventTrack, Track);

using enum TimeMachineAction;

std::unique_ptr<TrackMixer> TimeMachineTrack::CreateMixer(TimelinePlayer& player) const {
    return std::make_unique<TimeMachineMixer>(*this, player);
}

TimeMachineMixer::TimeMachineMixer(const TimeMachineTrack& track, TimelinePlayer& director)
    : _director(director), _memory(TimeMachineMemory::Instance(director)) {
    // The cast relies on Accepts, which admits no other type of clip. The clips are held by
    // reference, so the track must outlive the mixer.
    for (const auto& clip : track.clips) _behaviours.push_back({static_cast<const TimeMachineClip&>(*clip)});
}

void TimeMachineMixer::ProcessAction(TimelinePlayer& director, TimeMachineAction action, bool resumeIfPaused,
                                     double endTime, double timeToJumpTo) {
    // Comes before the search for a controller, as it gathers its own and must work without one at
    // or above the player.
    if (action == TimeMachineAction::ResumeAll) return ResumeAll(director.Object());
    auto* controller = director.Object().FindInParents<TimeMachineController>();
    if (!controller) return;
    // Loop and the trigger actions match none of these branches: Prepare and Act take care of
    // them.
    if (action == Pause) {
        controller->SetPaused(true);
    } else if (action == JumpToTime) {
        // The jump only widens the span whose markers are ignored: the frame still ends at the end time.
        director.SetTime(timeToJumpTo);
        controller->ChangeTime(endTime);
    } else if (action == Skip) {
        // For a clip from 2 to 5 the player goes on from 5. Without resumeIfPaused it keeps its
        // speed, so a paused one stays paused.
        controller->ChangeTime(endTime, resumeIfPaused ? std::optional(1.0) : std::nullopt);
    }
}

void TimeMachineMixer::ResumeAll(const SceneObject& from) {
    std::vector<TimeMachineController*> controllers;
    for (const SceneObject* object = &from; object; object = object->Parent()) {
        if (auto* controller = object->Find<TimeMachineController>()) controllers.push_back(controller);
    }
    for (auto* controller : from.FindAllInChildren<TimeMachineController>()) {
        // The object's own controller was already collected on the way up; skipping it here avoids
        // a second resume.
        if (&controller->Object() != &from) controllers.push_back(controller);
    }
    const auto path = [](const TimeMachineController* controller) { return core::ScenePath(controller->Object()); };
    LogInfo("ResumeAll: {}", core::ToStringAll(controllers, path, ","));
    for (auto* controller : controllers) controller->Resume();
}

TimeMachineController* TimeMachineMixer::ActingController(const TimelineFrame& frame) const {
    // The controller must sit on the player's own object, whereas ProcessAction also accepts one
    // further up.
    auto* controller = frame.step > 0 ? _director.Object().Find<TimeMachineController>() : nullptr;
    return controller && !controller->NeedIgnoreFrameProcessing() ? controller : nullptr;
}

bool TimeMachineMixer::IsDue(const TimeMachineBehaviour& behaviour) const {
    // Only Pause and SetTrigger clips ever set clipExecuted. The others are due in every frame in
    // which their condition holds.
    return !behaviour.clipExecuted && behaviour.clip.condition.IsMetIn(_memory);
}

void TimeMachineMixer::Prepare(const TimelineFrame& frame) {
    TimeMachineController* controller = ActingController(frame);
    if (!controller) return;
    for (const TimeMachineBehaviour& behaviour : _behaviours) {
        const TimeMachineClip& clip = behaviour.clip;
        // For a clip from 2 to 5, a frame from 4.98 to 5.01 reaches the end. One from 5 to 5.03
        // does not, nor does one from 1.9 to 5.1, which did not begin inside the clip.
        const bool reachedEnd =
            clip.start <= frame.previousTime && frame.previousTime < clip.End() && clip.End() <= frame.time;
        if (clip.action != Loop || !reachedEnd || !IsDue(behaviour)) continue;
        // Called before the time is set back, so that the request records the time the player had
        // reached and its ignored span extends that far.
        controller->ChangeTime(clip.start);
        // Keeps this frame from delivering the signals that come after the loop.
        _director.SetTime(clip.End() - kTimeNudge);
    }
}

void TimeMachineMixer::OnClipLeave(std::size_t index, const TimelineFrame& frame) {
    // Leaving counts only while time moves forward, but entering makes the clip ready in either
    // direction.
    if (frame.step > 0) Rearm(index, "finished");
}

void TimeMachineMixer::OnClipEnter(std::size_t index, const TimelineFrame&) {
    Rearm(index, "started");
}

void TimeMachineMixer::Rearm(std::size_t index, std::string_view occasion) {
    // A Pause clip is not made ready again, so when a loop returns to it within the same run it
    // does not pause a second time.
    if (_behaviours[index].clip.action != SetTrigger) return;
    _behaviours[index].clipExecuted = false;
    LogInfo("# SetTrigger(clip {}) executed=false {}", occasion, Clock::Current().Frame());
}

void TimeMachineMixer::Process(const TimelineFrame& frame) {
    TimeMachineController* controller = ActingController(frame);
    if (!controller) return;
    for (std::size_t i = 0; i < _behaviours.size(); ++i) {
        // The condition is read just before each clip acts, so a trigger set by one clip can be
        // seen by a later one in the same pass.
        if (IsClipActive(i) && IsDue(_behaviours[i])) Act(_behaviours[i], *controller);
    }
}

void TimeMachineMixer::Act(TimeMachineBehaviour& behaviour, TimeMachineController& controller) {
    const TimeMachineClip& clip = behaviour.clip;
    ProcessAction(_director, clip.action, clip.resumeIfPaused, clip.End(), clip.timeToJumpTo);
    // Without this a resumed player, still inside the clip, would be paused again at once.
    if (clip.action == Pause) behaviour.clipExecuted = true;
    // Past this point everything reads or writes triggers, which needs a memory.
    if (!_memory) return;

    const std::string& key = clip.waitForTriggerMemoryKey;
    if (clip.action == SetTrigger) {
        behaviour.clipExecuted = true;
        LogInfo("SetTrigger(\"{}\"): trigger set", key);
        _memory->TriggerEvent(key);
    } else if ((clip.action == WaitForTrigger || clip.action == SkipOnTrigger) && _memory->IsTriggered(key)) {
        LogInfo("WaitForTrigger(\"{}\"): trigger is set, resuming {}", key, core::ScenePath(controller.Object()));
        // Uses the trigger up, so the next clip waiting for the same key needs a new one.
        _memory->ResetTrigger(key);
        // Asks for speed 1 because a waiting player is paused, and its present speed of 0 would be
        // kept otherwise.
        controller.ChangeTime(clip.End(), 1);
    } else if (clip.action == WaitForTrigger && !controller.Paused()) {
        // Holds the player inside the clip until the trigger comes; the test above spares a log
        // entry in each frame of waiting. A SkipOnTrigger clip simply plays on meanwhile.
        controller.SetPaused(true);
    }
}

// With root tracks A and B, where A holds A1, A1 holds A2 and B holds B1, the result is A, B, A1,
// A2, B1. The timeline's root itself is left out, and the pointers last only as long as the
// timeline.
std::vector<const Track*> TimelineExtensions::GetAllTracks(const Timeline& timeline) {
    std::vector<const Track*> all;
    for (const auto& track : timeline.root->tracks) all.push_back(track.get());
    for (const auto& track : timeline.root->tracks)
        std::ranges::copy(GetFlattenedChildTracks(*track), std::back_inserter(all));
    return all;
}

// Leaves out the given track itself, so a track without children gives an empty list, which ends
// the recursion.
std::vector<const Track*> TimelineExtensions::GetFlattenedChildTracks(const Track& track) {
    std::vector<const Track*> descendants;
    for (const auto& child : track.tracks) {
        descendants.push_back(child.get());
        std::ranges::copy(GetFlattenedChildTracks(*child), std::back_inserter(descendants));
    }
    return descendants;
}

}  // namespace mg::ui
