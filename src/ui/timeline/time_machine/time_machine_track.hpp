// The track whose clips steer their own timeline: pausing, skipping and looping by what the memory holds.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/timeline/timeline.hpp"
#include "ui/timeline/time_machine/memory_condition.hpp"

namespace mg::ui {

class TimeMachineController;

enum class TimeMachineAction { Pause, JumpToTime, Skip, Loop, ResumeAll, WaitForTrigger, SetTrigger, SkipOnTrigger };

struct TimeMachineClip : TimelineClip {
    TimeMachineAction action = TimeMachineAction::Pause;
    time_machine::MemoryCondition condition;
    float timeToJumpTo = 0;
    bool resumeIfPaused = false;
    std::string waitForTriggerMemoryKey;
};

struct TimeMachineTrack : Track {
    bool Accepts(const TimelineClip& clip) const override { return dynamic_cast<const TimeMachineClip*>(&clip); }
    std::unique_ptr<TrackMixer> CreateMixer(TimelinePlayer& player) const override;
};

// Binds the object on which its conditional event markers call methods. Its clips do nothing.
struct EventTrack : Track {
    bool Accepts(const TimelineClip& clip) const override { return dynamic_cast<const TimeMachineClip*>(&clip); }
};

class TimeMachineMixer : public TrackMixer {
public:
    TimeMachineMixer(const TimeMachineTrack& track, TimelinePlayer& director);

    // The part of an action that concerns the player, which clips and markers share.
    static void ProcessAction(TimelinePlayer& director, TimeMachineAction action, bool resumeIfPaused, double endTime,
                              double timeToJumpTo);
    // Every controller at, above and below the object.
    static void ResumeAll(const SceneObject& from);

    void Prepare(const TimelineFrame& frame) override;
    void OnClipLeave(std::size_t index, const TimelineFrame& frame) override;
    void OnClipEnter(std::size_t index, const TimelineFrame& frame) override;
    void Process(const TimelineFrame& frame) override;

private:
    // One clip within one run.
    struct TimeMachineBehaviour {
        const TimeMachineClip& clip;
        bool clipExecuted = false;
    };

    // Null in a frame in which no clip may act.
    TimeMachineController* ActingController(const TimelineFrame& frame) const;
    bool IsDue(const TimeMachineBehaviour& behaviour) const;
    void Act(TimeMachineBehaviour& behaviour, TimeMachineController& controller);
    void Rearm(std::size_t index, std::string_view occasion);

    TimelinePlayer& _director;
    Handle<TimeMachineMemory> _memory;
    std::vector<TimeMachineBehaviour> _behaviours;
};

inline namespace TimelineExtensions {

// The root tracks first, and then the descendants of each.
std::vector<const Track*> GetAllTracks(const Timeline& timeline);
// Depth first, a parent before its children.
std::vector<const Track*> GetFlattenedChildTracks(const Track& track);

}  // namespace TimelineExtensions
}  // namespace mg::ui
