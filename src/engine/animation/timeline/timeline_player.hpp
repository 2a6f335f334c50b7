// Plays a timeline on the objects around it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/animation/timeline/timeline.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {

// What happens at the end: stop, stay there while still playing, or start over.
enum class WrapMode { None, Hold, Loop };

class TimelinePlayer : public Component {
public:
    WrapMode wrapMode = WrapMode::None;
    bool playOnEnable = false;
    // Switched off, a player stops. One that keeps its state holds where it was, at its speed, and goes on when it is
    // switched on again, so that a panel under way behind another window still comes to its end.
    bool keepStateOnDisable = false;
    double initialTime = 0;

    Event<> OnPlayed;
    Event<> OnPaused;
    // Also when a playing timeline reaches its end or is disabled.
    Event<> OnStopped;

    const TimelineAsset& GetTimeline() const { return _timeline; }
    // Stops the present one if it is another.
    void SetTimeline(TimelineAsset timeline);
    // A timeline that was written inline without a name goes by that of the player's object.
    const std::string& TimelineName() const;
    double Duration() const { return _timeline ? _timeline->duration : 0; }

    // Starts, or goes on after Pause. Nothing changes for a player that is playing.
    void Play();
    void Pause();
    // Goes back to the initial time.
    void Stop();
    // Stops, plays and shows the first frame at once.
    void Restart();
    // Shows the present time without advancing, and so without markers.
    void Evaluate();
    // Makes the mixers anew, as muting a track needs. The time stays; the speed is 1 again.
    void RebuildGraph();

    // True at speed 0 too.
    bool IsPlaying() const { return _state == State::Playing; }
    // Whether there are mixers: from the first play or evaluation until the stop.
    bool IsGraphValid() const { return _graph != nullptr; }
    // Whether the last stop found the time at the end.
    bool StoppedAtEnd() const { return _stoppedAtEnd; }

    double Time() const { return _time.value_or(initialTime); }
    // A jump: the markers on the way are not delivered.
    void SetTime(double time);
    // The speed belongs to the graph, so without one it is 1 and cannot be set.
    double Speed() const;
    void SetSpeed(double speed);

    // Null for a track without a path.
    SceneObject* Binding(const Track& track) const;
    // Overrides the path of the tracks with that name, from the next graph on.
    void Bind(const std::string& trackName, SceneObject* object) { _bindings[trackName] = object; }

    // The flag belongs to the timeline: it holds for all its players, from their next graph on.
    static bool IsMuted(const Track& track);
    static void SetMuted(const Track& track, bool muted);

private:
    enum class State { Stopped, Playing, Paused };
    struct Graph;

    void OnEnable() override;
    void OnDisable() override {
        if (!keepStateOnDisable) Stop();
    }
    void OnAnimate() override;

    void AddToGraph(Graph& graph, const Track& track);
    bool Run(double previousTime, double step);
    void UpdateClips(Graph& graph, const TimelineFrame& frame, bool entering);
    void DeliverMarkers(const Graph& graph, const TimelineFrame& frame);
    bool IsCurrent(const Graph& graph) const;

    TimelineAsset _timeline;

    std::shared_ptr<Graph> _graph;
    std::map<std::string, Handle<SceneObject>> _bindings;
    std::set<const Marker*> _delivered;
    std::optional<double> _time;
    State _state = State::Stopped;
    bool _stoppedAtEnd = false;
};

}  // namespace mg::inline engine
