// Markers that call a method, steer the timeline or mute tracks if a condition holds, and the component that obeys
// them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "ui/timeline/time_machine/time_machine_track.hpp"
#include "ui/timeline/timeline_events.hpp"

namespace mg::ui {

struct MemoryConditionMarker : Marker {
    time_machine::MemoryCondition Condition;
};

// The call goes to the object that the marker's track is bound to.
struct ConditionalEventMarker : MemoryConditionMarker, InvocationProps {
    void Load(const XmlElement& element) override;
    void Check(const Track& track, const ReadContext& context) const override { CheckCall(track, context); }
};

struct TimeMachineMarker : MemoryConditionMarker {
    TimeMachineAction Action = TimeMachineAction::Pause;
    bool ResumeIfPaused = false;
    float TimeToJumpTo = 0;
};

// Mutes while the condition holds and unmutes otherwise: the tracks of these names, or its own if it names none.
struct TrackMuteControlMarker : MemoryConditionMarker {
    std::vector<std::string> muteTracks;
    std::vector<std::string> unmuteTracks;  // treated the other way round
};

// Sits on the player's object.
class MemoryConditionEventReceiver : public Component, public IMarkerReceiver {
public:
    struct PendingAction {
        enum class Type { Rebuild, DoAction };

        Handle<TimelinePlayer> player;
        Type action = Type::DoAction;
        std::function<bool()> doAction;  // true if the player needs rebuilding
        const Marker* source = nullptr;  // stands for the callback where entries are compared
    };

    void OnMarker(TimelinePlayer& player, const Track& track, const Marker& marker) override;

    // For the frame's late updates, unless the same is waiting already. A player holds still until it is rebuilt.
    void AddPendingAction(PendingAction pending);
    void ConsumePendingActions();

    // Goes on from just past the present time at speed 1, even if it was paused.
    static void RebuildGraph(TimelinePlayer& player);

private:
    void OnLateUpdate() override { ConsumePendingActions(); }

    std::vector<PendingAction> _pendingActions;
};

}  // namespace mg::ui
