/*
 * Carries out the conditional markers that a timeline player passes. OnMarker looks up the memory
 * and sorts by marker type: method calls and steering act at once, while mute changes wait in a
 * queue, because they can require the player's graph to be rebuilt. The queue is emptied in the
 * late update. There each callback reports whether it changed a track, and a player with changed
 * tracks is rebuilt once after the loop.
 */
#include "ui/timeline/time_machine/markers.hpp"

#include <algorithm>

#include "engine/animation/timeline/timeline_player.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "ui/timeline/time_machine/time_machine_controller.hpp"
#include "ui/timeline/time_machine/time_machine_memory.hpp"

namespace mg::ui {

MG_SUBRECORD(MemoryConditionMarker, Marker, Condition);
MG_SUBRECORD(ConditionalEventMarker, MemoryConditionMarker, HandlerKey, IsMethodWithParam, ArgValue, IsValueFromMemory);
MG_SUBRECORD(TimeMachineMarker, MemoryConditionMarker, Action, ResumeIfPaused, TimeToJumpTo);
MG_SUBRECORD(TrackMuteControlMarker, MemoryConditionMarker, muteTracks, unmuteTracks);
MG_COMPONENT(MemoryConditionEventReceiver, Component);

namespace {

// Returns whether any track changed.
bool HandleTrackMuteMarkerEvent(TimelinePlayer& player, const Track& ownTrack, const TrackMuteControlMarker& marker,
                                TimeMachineMemory* memory) {
    // Read when the queued action runs, not when the marker was passed, so texts written later in
    // the same frame still count. With a null memory only an Always condition holds.
    const bool muted = marker.Condition.IsMetIn(memory);
    bool changed = false;
    const auto set = [&](const Track& track, bool value) {
        // Compared before it is set: a marker that finds its tracks already as wanted returns
        // false and costs no rebuild.
        changed |= TimelinePlayer::IsMuted(track) != value;
        TimelinePlayer::SetMuted(track, value);
    };
    if (marker.muteTracks.empty() && marker.unmuteTracks.empty()) set(ownTrack, muted);
    for (const Track* track : GetAllTracks(*player.GetTimeline())) {
        // While the condition holds, a track in muteTracks is muted and one in unmuteTracks is
        // audible; otherwise the reverse. Tracks that share a listed name are all set, and for a
        // name in both lists the second call decides.
        if (std::ranges::count(marker.muteTracks, track->name)) set(*track, muted);
        if (std::ranges::count(marker.unmuteTracks, track->name)) set(*track, !muted);
    }
    return changed;
}

void HandleTimeMachineMarkerEvent(TimelinePlayer& player, const TimeMachineMarker& marker, TimeMachineMemory* memory) {
    if (!marker.Condition.IsMetIn(memory)) return;
    // A marker has no clip end, so the player's time, read before the call, takes the place of the
    // end time.
    TimeMachineMixer::ProcessAction(player, marker.Action, marker.ResumeIfPaused, player.Time(), marker.TimeToJumpTo);
    // A frame usually oversteps the marker. With a marker at 2 and a frame ending at 2.016, the
    // player rests at 2.00001: close to the marker, yet already past it.
    if (marker.Action == TimeMachineAction::Pause) player.SetTime(marker.time + kTimeNudge);
}

void HandleConditionalEventMarkerEvent(SceneObject* target, const ConditionalEventMarker& marker,
                                       TimeMachineMemory* memory) {
    if (!marker.Condition.IsMetIn(memory)) return;
    if (const auto info = marker.GetInvocationInfo(target)) info->Invoke(marker.Argument(memory));
}

}  // namespace

void ConditionalEventMarker::Load(const XmlElement& element) {
    // Depends on argValue being present, not on what it contains.
    IsMethodWithParam = element.Find("argValue");
    Marker::Load(element);
}

void MemoryConditionEventReceiver::OnMarker(TimelinePlayer& player, const Track& track, const Marker& marker) {
    // Tested before the memory is looked up, since Instance logs an error where there is none and
    // markers without a condition need none.
    if (!dynamic_cast<const MemoryConditionMarker*>(&marker)) return;
    const auto* controller = player.Object().Find<TimeMachineController>();
    if (controller && controller->NeedIgnoreMarkerProcessing(marker)) return;
    const Handle memory = TimeMachineMemory::Instance(player);

    if (const auto* mute = dynamic_cast<const TrackMuteControlMarker*>(&marker)) {
        // The player is captured by reference, and ConsumePendingActions tests the entry's handle
        // before it runs the callback. The track and the marker have no such test and must live
        // until the late update.
        const auto handle = [&player, &track, mute, memory] {
            return HandleTrackMuteMarkerEvent(player, track, *mute, memory);
        };
        AddPendingAction({&player, PendingAction::Type::DoAction, handle, mute});
    } else if (const auto* call = dynamic_cast<const ConditionalEventMarker*>(&marker)) {
        HandleConditionalEventMarkerEvent(player.Binding(track), *call, memory);
    } else if (const auto* steering = dynamic_cast<const TimeMachineMarker*>(&marker)) {
        HandleTimeMachineMarkerEvent(player, *steering, memory);
    }
}

void MemoryConditionEventReceiver::AddPendingAction(PendingAction pending) {
    const auto same = [&](const PendingAction& queued) {
        // Callbacks can't be compared, so one without a source never counts as a duplicate. The
        // same mute marker passed twice before the late update is queued once; two different
        // markers are both queued.
        const bool sameCallback = queued.source == pending.source && (pending.source || !pending.doAction);
        return queued.player.Get() == pending.player.Get() && queued.action == pending.action && sameCallback;
    };
    if (std::ranges::any_of(_pendingActions, same)) return;
    if (pending.action == PendingAction::Type::Rebuild) pending.player->SetSpeed(0);
    _pendingActions.push_back(std::move(pending));
}

void MemoryConditionEventReceiver::ConsumePendingActions() {
    std::vector<TimelinePlayer*> toRebuild;
    // The queue is swapped out first, so an action added by a running callback waits for the next
    // late update and does not disturb this loop.
    for (const PendingAction& pending : std::exchange(_pendingActions, {})) {
        if (!pending.player) continue;
        // Caught per entry, so that one failing callback does not cost the others their turn.
        try {
            if (pending.action == PendingAction::Type::Rebuild) {
                RebuildGraph(*pending.player);
            } else if (pending.doAction && pending.doAction() && !std::ranges::count(toRebuild, pending.player.Get())) {
                // Collected without duplicates: three markers that change tracks of one player
                // lead to a single rebuild here.
                toRebuild.push_back(pending.player);
            }
        } catch (const std::exception& error) {
            LogError("Exception during handling pending action {}: {}", EnumName(pending.action), error.what());
        }
    }
    for (TimelinePlayer* player : toRebuild) RebuildGraph(*player);
}

void MemoryConditionEventReceiver::RebuildGraph(TimelinePlayer& player) {
    // One that has ended in this frame must not begin its next run in the middle.
    if (!player.IsGraphValid()) return;
    player.RebuildGraph();
    player.SetTime(player.Time() + kTimeNudge);
    player.Evaluate();
    // Also ends the hold that AddPendingAction places on a player with a Rebuild entry.
    player.SetSpeed(1);
}

}  // namespace mg::ui
