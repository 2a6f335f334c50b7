/*
 * Relays a player's play, pause and stop events, and compares its time from frame to frame to
 * notice an end or a wrap. Playing turns the watching on; pausing, stopping and disabling turn it
 * off. Beside this stand a logger for those events, a random starting point and waits for a player
 * to finish.
 */
#include "ui/timeline/director_notifications.hpp"

#include "engine/async/clock.hpp"
#include "engine/device/log.hpp"
#include "engine/math/random.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::ui {

MG_COMPONENT(DirectorNotifications, Component, _player, Played, Paused, Stopped, Completed, StateChanged, Wrapped);
MG_COMPONENT(DebugDirectorNotifications, Component, _notifications);
MG_COMPONENT(DirectorInitialTimeRandomizer, Component, _player);

void DirectorNotifications::OnAwake() {
    if (!_player) _player = &Object().Get<TimelinePlayer>();
}

void DirectorNotifications::OnEnable() {
    _player->OnPlayed.Subscribe(this, &DirectorNotifications::OnPlayed);
    _player->OnPaused.Subscribe(this, &DirectorNotifications::OnPaused);
    _player->OnStopped.Subscribe(this, &DirectorNotifications::OnStopped);
}

void DirectorNotifications::OnStart() {
    // A player that starts by itself may have done so before anybody listened.
    if (_player->playOnEnable && _player->IsPlaying() && !_watching) OnPlayed();
}

void DirectorNotifications::OnDisable() {
    _watching = false;
    if (!_player) return;
    for (Event<>* event : {&_player->OnPlayed, &_player->OnPaused, &_player->OnStopped}) event->Unsubscribe(this);
}

// Each of these settles its own state first, because a listener may play or stop the player again.
void DirectorNotifications::OnPlayed() {
    _watching = true;
    // Forgets the time of the previous run, so a restart from the beginning is not taken for a
    // wrap.
    _lastTime = kNotMoving;
    StateChanged.Raise(DirectorPlayState::Playing);
    Played.Raise();
}

void DirectorNotifications::OnPaused() {
    _watching = false;
    StateChanged.Raise(DirectorPlayState::Paused);
    Paused.Raise();
}

void DirectorNotifications::OnStopped() {
    _watching = false;
    // Read before any event goes out, since a listener that restarts the player could change the
    // answer.
    const bool completed = _player->StoppedAtEnd();
    StateChanged.Raise(DirectorPlayState::Stopped);
    Stopped.Raise();
    if (completed) Completed.Raise();
}

void DirectorNotifications::OnLateUpdate() {
    // While the game is minimised its clock stands still, and so does every timeline: that is no end.
    if (!_watching || !_player || Clock::Current().Delta() <= 0) return;
    const double time = _player->Time();
    // Until the time first leaves zero, a timeline that has yet to move is not reported.
    if (_lastTime == kNotMoving && time < EPSILON) return;
    // The first time seen always passes, as it is compared with the lowest double. Later, going
    // from 1.98 to 0.01 gives -1.97, and standing at 2.0 gives 0: both are reported.
    if (time - std::exchange(_lastTime, time) >= EPSILON) return;
    // A held end would look the same in every frame, so it is reported once. Other modes stay
    // watched for their next wrap.
    _watching = _player->wrapMode != WrapMode::Hold;
    Wrapped.Raise(_player->wrapMode);
}

void DebugDirectorNotifications::OnEnable() {
    const auto logName = [](auto member) { LogInfo("{}", EnumName(member)); };
    // _notifications has to be set, as this component does not fall back on its own object.
    _subscriptions.push_back(_notifications->Played.Subscribe([] { LogInfo("Played"); }));
    _subscriptions.push_back(_notifications->Paused.Subscribe([] { LogInfo("Paused"); }));
    _subscriptions.push_back(_notifications->Stopped.Subscribe([] { LogInfo("Stopped"); }));
    _subscriptions.push_back(_notifications->Completed.Subscribe([] { LogInfo("Completed"); }));
    _subscriptions.push_back(_notifications->StateChanged.Subscribe(logName));
    _subscriptions.push_back(_notifications->Wrapped.Subscribe(logName));
}

void DirectorInitialTimeRandomizer::OnAwake() {
    TimelinePlayer& player = _player ? *_player : Object().Get<TimelinePlayer>();
    // With a duration of 8 and a random value of 0.25, the timeline begins at 2.
    player.initialTime = player.Duration() * Random::Current().Value();
    player.SetTime(player.initialTime);
}

Wait WaitForCompletion(Handle<TimelinePlayer> player) {
    // The handle is captured by value and tested each time, so a player destroyed meanwhile ends
    // the wait. One that has not begun to play ends it at once.
    return Until([player] { return !player || !player->IsPlaying(); });
}

RoutineHandle WaitForCompletionTask(Handle<TimelinePlayer> player) {
    return StartTask([player]() -> Routine { co_await WaitForCompletion(player); });
}

}  // namespace mg::ui
