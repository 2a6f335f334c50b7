/*
 * Controls a player's speed and moves its time in two steps. ChangeTime notes the request and
 * stops the player, and the late update applies it and keeps it as the processed one. Mixers and
 * marker receivers ask about both requests, so that a jump does not set off what it passes over.
 */
#include "ui/timeline/time_machine/time_machine_controller.hpp"

#include "core/scene/transform_ext.hpp"
#include "engine/animation/timeline/timeline_player.hpp"
#include "engine/async/clock.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::ui {

MG_COMPONENT(TimeMachineController, Component, _player, SetPaused, Resume);

TimelinePlayer& TimeMachineController::Player() {
    return _player ? *_player : Object().Get<TimelinePlayer>();
}

bool TimeMachineController::Paused() {
    // Also true while a time change is waiting, since that holds the player at speed 0 too.
    return Player().Speed() == 0;
}

void TimeMachineController::SetPaused(bool paused) {
    LogInfo("{}{}", paused ? "Pause playable: " : "Resume playable: ", core::ScenePath(Player().Object()));
    Player().SetSpeed(paused ? 0 : 1);
}

void TimeMachineController::ChangeTime(double time, std::optional<double> speed) {
    // The first request wins, and later ones are dropped until it has been applied.
    if (_scheduled) return LogError("Can't change time, cuz Time Change already scheduled");
    // Has to read the speed before the next line sets it to 0, or the player would stay stopped
    // after the change.
    _scheduled = {time, Player().Time(), speed.value_or(Player().Speed()), Clock::Current().Frame()};
    Player().SetSpeed(0);
}

void TimeMachineController::OnLateUpdate() {
    if (!_scheduled) return;
    _processed = std::exchange(_scheduled, {});
    TimelinePlayer& player = Player();
    // A player that was stopped meanwhile must start its next run from the beginning.
    if (!player.IsGraphValid()) return;
    // Going back from 5 to 2 lands on 1.99999, so that whatever starts at 2 is met again. Going
    // forward from 2 to 5 lands on 5 itself.
    player.SetTime(_processed->time < player.Time() ? _processed->time - kTimeNudge : _processed->time);
    player.SetSpeed(_processed->speed);
}

bool TimeMachineController::JustProcessed() const {
    // A change requested in frame 100 still counts in 101, where the difference is 1, but not in
    // 102.
    return _processed && Clock::Current().Frame() - _processed->frameCount < 2;
}

bool TimeMachineController::NeedIgnoreFrameProcessing() const {
    return _scheduled || JustProcessed();
}

bool TimeMachineController::NeedIgnoreMarkerProcessing(const Marker& marker) const {
    const auto spans = [&](const ChangeTimeRequest& request) {
        return request.MinTime() <= marker.time && marker.time <= request.MaxTime();
    };
    return (_scheduled && spans(*_scheduled)) || (JustProcessed() && spans(*_processed));
}

}  // namespace mg::ui
