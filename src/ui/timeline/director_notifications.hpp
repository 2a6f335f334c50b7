// Tells what a timeline player does not say by itself: that its timeline has run to the end, or wrapped.
#pragma once

#include <limits>
#include <vector>

#include "engine/animation/timeline/timeline_player.hpp"

namespace mg::ui {

enum class DirectorPlayState { UnPlayed, Playing, Paused, Stopped };

class DirectorNotifications : public Component {
public:
    // The smallest advance of time that counts.
    static constexpr double EPSILON = 0.00001;

    Event<> Played;
    Event<> Paused;
    Event<> Stopped;
    // After Stopped, if the player stopped at the end.
    Event<> Completed;
    Event<DirectorPlayState> StateChanged;
    // The time stood still or went back: at a held end, at a loop's start, but also while the time machine waits; not
    // while the game's clock stands still.
    Event<WrapMode> Wrapped;

private:
    static constexpr double kNotMoving = std::numeric_limits<double>::lowest();

    void OnAwake() override;
    void OnEnable() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDisable() override;

    void OnPlayed();
    void OnPaused();
    void OnStopped();

    Handle<TimelinePlayer> _player;  // the one on this object if empty
    bool _watching = false;
    double _lastTime = kNotMoving;
};

// Logs all that a DirectorNotifications raises.
class DebugDirectorNotifications : public Component {
    void OnEnable() override;
    void OnDisable() override { _subscriptions.clear(); }

    Handle<DirectorNotifications> _notifications;
    std::vector<Subscription> _subscriptions;
};

// Starts a looping timeline at a random point, so that neighbours do not move in step.
class DirectorInitialTimeRandomizer : public Component {
    void OnAwake() override;

    Handle<TimelinePlayer> _player;  // the one on this object if empty
};

// Both wait while the player exists and is playing.
Wait WaitForCompletion(Handle<TimelinePlayer> player);
RoutineHandle WaitForCompletionTask(Handle<TimelinePlayer> player);

}  // namespace mg::ui
