/*
 * Advances a timeline's time and drives its tracks through a graph of mixers and sorted markers.
 * The first play or evaluation builds the graph and Stop drops it. OnAnimate moves the time and
 * calls Run, which takes all lanes through one phase before the next and delivers markers last.
 * Callbacks may stop, rebuild or destroy the player at nearly every step, so Run holds the graph
 * it began with and checks that it is still the current one.
 */
#include "engine/animation/timeline/timeline_player.hpp"

#include <algorithm>
#include <ranges>

#include "engine/async/clock.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::inline engine {

MG_COMPONENT(TimelinePlayer, Component, _timeline, wrapMode, playOnEnable, keepStateOnDisable, initialTime, OnPlayed,
             OnPaused, OnStopped, Play, Pause, Stop, Restart);

namespace {

// Overrides of the authored flag, kept with the current world and keyed by the track's address.
struct MutedTracks {
    std::map<const Track*, bool> changed;
};

}  // namespace

struct TimelinePlayer::Graph {
    struct Lane {
        const Track* track;
        std::unique_ptr<TrackMixer> mixer;
    };
    struct Cue {
        const Track* track;
        const Marker* marker;
    };

    TimelineAsset timeline;
    std::vector<Lane> lanes;
    std::vector<Cue> cues;  // in time order
    double speed = 1;
    // Empty until the first Run, which is how that frame is known as the first and gets its
    // Rewind.
    std::optional<double> shownTime;
};

void TimelinePlayer::SetTimeline(TimelineAsset timeline) {
    if (timeline == _timeline) return;
    // Comes before the swap, as Stop measures the time against the old timeline's duration.
    Stop();
    _timeline = std::move(timeline);
}

const std::string& TimelinePlayer::TimelineName() const {
    return _timeline && !_timeline->name.empty() ? _timeline->name : Object().name;
}

void TimelinePlayer::Play() {
    if (!_timeline || _state == State::Playing) return;
    // After a pause the graph and its speed are kept. A graph that Evaluate made for a stopped
    // player is replaced.
    if (_state == State::Stopped) RebuildGraph();
    _state = State::Playing;
    World::Current().RequestFrame();
    OnPlayed.Raise();
}

void TimelinePlayer::Pause() {
    if (_state != State::Playing) return;
    _state = State::Paused;
    OnPaused.Raise();
}

void TimelinePlayer::Stop() {
    // The player is already stopped when the mixers and listeners are called, so a nested Stop
    // finds no graph and a Play starts afresh. The frame must be made before the time is reset, or
    // it would show the initial time.
    const auto graph = std::exchange(_graph, {});
    const bool wasStopped = std::exchange(_state, State::Stopped) == State::Stopped;
    const TimelineFrame frame{Time(), Time()};
    _time.reset();
    // Forgets emitOnce markers too, so they come again in the next playback.
    _delivered.clear();
    if (!graph) return;

    const bool atEnd = frame.time + kAnimationEpsilon >= Duration();
    for (const auto& [track, mixer] : graph->lanes) {
        for (std::size_t i = 0; i < track->clips.size(); ++i) {
            if (mixer->IsClipActive(i)) Guarded([&] { mixer->OnClipLeave(i, frame); });
        }
        if (!atEnd) Guarded([&] { mixer->Abort(); });
    }
    // A graph that was only evaluated is cleaned up without an event.
    if (wasStopped) return;
    _stoppedAtEnd = atEnd;
    OnStopped.Raise();
}

void TimelinePlayer::Restart() {
    Stop();
    Play();
    Evaluate();
}

void TimelinePlayer::Evaluate() {
    if (!_graph) RebuildGraph();
    if (_graph) Run(Time(), 0);
}

void TimelinePlayer::RebuildGraph() {
    if (!_timeline) return;
    auto graph = std::make_shared<Graph>(Graph{.timeline = _timeline});
    AddToGraph(*graph, *_timeline->root);
    // Stable, so markers at the same time keep the order of the tree, a track's own before its
    // children's. DeliverMarkers relies on the sorting to end at the first one not yet due.
    std::ranges::stable_sort(graph->cues, {}, [](const Graph::Cue& cue) { return cue.marker->time; });
    _graph = std::move(graph);
}

void TimelinePlayer::AddToGraph(Graph& graph, const Track& track) {
    // Leaves out the track's markers and everything nested in it as well.
    if (IsMuted(track)) return;
    // A track that has lost its object is left out, so that the signals of the others still come.
    Guarded([&] {
        if (auto mixer = track.CreateMixer(*this)) {
            // All clips begin as inactive, so one that is already under way is entered in the
            // first frame.
            mixer->_activeClips.resize(track.clips.size());
            graph.lanes.push_back({&track, std::move(mixer)});
        }
    });
    for (const auto& marker : track.markers) graph.cues.push_back({&track, marker.get()});
    for (const auto& child : track.tracks) AddToGraph(graph, *child);
}

void TimelinePlayer::SetTime(double time) {
    if (time < Time()) {
        // Markers from the new time on may come again: with 1, 2 and 3 delivered, going back to 2
        // frees 2 and 3. Without this a loop would deliver them only once.
        std::erase_if(_delivered, [&](const Marker* marker) { return marker->time >= time && !marker->emitOnce; });
    }
    _time = time;
}

double TimelinePlayer::Speed() const {
    return _graph ? _graph->speed : 1;
}

void TimelinePlayer::SetSpeed(double speed) {
    if (_graph) _graph->speed = std::max(speed, 0.0);
    World::Current().RequestFrame();
}

SceneObject* TimelinePlayer::Binding(const Track& track) const {
    // An entry here wins even when it holds null; the path is not tried then.
    if (const auto bound = _bindings.find(track.name); bound != _bindings.end()) return bound->second;
    if (track.path.empty()) return nullptr;
    return track.where.Blame("path", [&] { return &ResolveObject(track.path, {&Object()}); });
}

bool TimelinePlayer::IsMuted(const Track& track) {
    const auto& changed = World::Current().Local<MutedTracks>().changed;
    const auto found = changed.find(&track);
    return found != changed.end() ? found->second : track.muted;
}

void TimelinePlayer::SetMuted(const Track& track, bool muted) {
    World::Current().Local<MutedTracks>().changed[&track] = muted;
}

void TimelinePlayer::OnEnable() {
    if (_state == State::Playing) World::Current().RequestFrame();  // one that kept its state goes on
    if (!playOnEnable) return;
    Play();
    Evaluate();
}

void TimelinePlayer::OnAnimate() {
    if (_state != State::Playing) return;
    const double duration = Duration();
    // A held timeline that has reached its end stays Playing but asks for no more frames.
    if (Speed() > 0 && (wrapMode != WrapMode::Hold || Time() < duration)) World::Current().RequestFrame();

    // Each pass stops at the end at the latest and a loop carries the rest over. With duration 2,
    // time 1.9 and step 0.3, the first pass shows 2 and leaves 0.2, and the second goes from 0 to
    // 0.2.
    for (double step = Clock::Current().Delta() * Speed();;) {
        const double previous = std::min(Time(), duration);
        const double beyond = previous + step - duration;
        _time = beyond + kAnimationEpsilon >= 0 ? duration : previous + step;
        // Whoever moved the time or held the player during the frame has put off the end.
        if (!Run(previous, step) || step <= 0 || Time() < duration || Speed() <= 0 || !IsPlaying()) return;

        if (wrapMode == WrapMode::None) Stop();
        // With no duration the step would never shrink, and the loop would not end.
        if (wrapMode != WrapMode::Loop || duration <= 0) return;
        SetTime(0);
        step = std::max(beyond, 0.0);
    }
}

bool TimelinePlayer::IsCurrent(const Graph& graph) const {
    return _graph.get() == &graph && !IsDeparting(*this);
}

// False if a callback has stopped, rebuilt or destroyed the player.
bool TimelinePlayer::Run(double previousTime, double step) {
    // Keeps the mixers alive while a callback drops _graph, and keeps their address from being
    // reused, so comparing pointers is enough to notice a rebuilt graph.
    const auto graph = _graph;
    const TimelineFrame frame{previousTime, Time(), step, !graph->shownTime};
    const auto each = [&](auto&& lanes, void (TrackMixer::*phase)(const TimelineFrame&)) {
        for (const Graph::Lane& lane : lanes) {
            if (_graph == graph) Guarded([&] { std::invoke(phase, lane.mixer, frame); });
        }
    };

    // Playing forwards, previousTime equals the time last shown. It is smaller after a loop or a
    // jump back, and in the first frame, where kNever stands in.
    if (previousTime < std::exchange(graph->shownTime, frame.time).value_or(kNever)) {
        each(graph->lanes | std::views::reverse, &TrackMixer::Rewind);
    }
    each(graph->lanes, &TrackMixer::Prepare);
    // All lanes leave before one enters, so at time 2 a clip that ends there has let go before
    // another that starts there begins.
    UpdateClips(*graph, frame, false);
    UpdateClips(*graph, frame, true);
    each(graph->lanes, &TrackMixer::Process);
    if (step > 0) DeliverMarkers(*graph, frame);
    return IsCurrent(*graph);
}

void TimelinePlayer::UpdateClips(Graph& graph, const TimelineFrame& frame, bool entering) {
    const double time = frame.time + kAnimationEpsilon;
    for (const auto& [track, mixer] : graph.lanes) {
        for (std::size_t i = 0; i < track->clips.size(); ++i) {
            const bool active = time >= track->clips[i]->start && time < track->clips[i]->End();
            if (active != entering || active == mixer->_activeClips[i] || !IsCurrent(graph)) continue;
            // Set before the callback, so that a Stop from within OnClipEnter finds the clip
            // active and leaves it again.
            mixer->_activeClips[i] = active;
            Guarded([&] { entering ? mixer->OnClipEnter(i, frame) : mixer->OnClipLeave(i, frame); });
        }
    }
}

void TimelinePlayer::DeliverMarkers(const Graph& graph, const TimelineFrame& frame) {
    for (const auto& [track, marker] : graph.cues) {
        // A marker that sets the time back, as one that pauses does, leaves the later ones for when they are reached.
        if (marker->time > std::min(frame.time, Time()) + kAnimationEpsilon) return;
        // After a jump from 1 to 5, a marker at 3 comes only if it is retroactive. One exactly at
        // previousTime passes in two frames running, and _delivered holds back the second.
        const bool passed = marker->retroactive || marker->time + kAnimationEpsilon >= frame.previousTime;
        if (!passed || _delivered.contains(marker)) continue;
        if (!IsCurrent(graph)) return;
        // Recorded before the call, so that a handler that sets the time back or stops the player
        // can clear the entry again.
        _delivered.insert(marker);
        Guarded([&] { marker->Deliver(*this, *track); });
    }
}

}  // namespace mg::inline engine
