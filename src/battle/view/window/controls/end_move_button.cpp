/*
 * Keeps the state of the end-turn button and the countdown that goes with it. A change of state
 * swaps the look, sets the lock, moves the iris and then tells the listeners. The countdown stores
 * only its end in real time; each late update derives the seconds left and shows the bar once they
 * fit into the configured duration. InitTimer gives the bar its length, without which only the
 * text counts down.
 */
#include "battle/view/window/controls/end_move_button.hpp"

#include <algorithm>
#include <cmath>

#include "battle/view/window/controls/diafragm.hpp"
#include "battle/view/window/controls/progress_bar_with_animation.hpp"
#include "core/scene/transform_ext.hpp"
#include "engine/async/clock.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/reflection/enum_names.hpp"
#include "engine/text/text.hpp"
#include "ui/kit/lock_item_manager.hpp"

namespace mg::battle {

MG_COMPONENT(EndMoveButton, Component, _idle, _yourMove, _endMove, _endMoveWaitingCompletion, _enemyMove, _diafragm,
             _progressBarWithAnimation, _timerText, _timerDuration, _lockItemManager, StateChanged);

void EndMoveButton::OnAwake() {
    SetTimerShown(false);
    // The state begins as Undefined, so this counts as a change and sets up the look and the lock.
    ChangeState(State::Idle);
}

SceneObject* EndMoveButton::LookOf(State state) const {
    switch (state) {
    case State::Idle: return _idle;
    case State::YourMove: return _yourMove;
    case State::EndMove: return _endMove;
    case State::EndMoveWaitingCompletion: return _endMoveWaitingCompletion;
    case State::EnemyMove: return _enemyMove;
    case State::Undefined: return nullptr;
    }
    return nullptr;
}

void EndMoveButton::ChangeState(State state) {
    if (state == _state) return;
    // The new state is stored before anything reacts, so a listener that asks for the current
    // state gets the new one.
    OnStateChanged(std::exchange(_state, state));
}

// The look, the lock and the iris always change together.
void EndMoveButton::OnStateChanged(State oldState) {
    if (_state == State::EndMoveWaitingCompletion) StopTimer();
    // The looks are siblings of their own.
    if (SceneObject* look = LookOf(_state)) core::SetActiveExclusive(*look, true);
    const bool mayEnd = _state == State::EndMove;
    if (_lockItemManager) _lockItemManager->SetLocked(!mayEnd);
    if (_diafragm) {
        // Closing is played only on leaving EndMove. A change from Idle to EnemyMove leaves the
        // iris as it is.
        if (mayEnd) {
            _diafragm->Open();
        } else if (oldState == State::EndMove) {
            _diafragm->Close();
        }
    }
    StateChanged.Raise(oldState, _state);
}

bool EndMoveButton::IsEligibleForEndMove() const {
    if (_state == State::EndMove) return true;
    LogInfo("(END_TURN) Skipping end turn button click, state={}", EnumName(_state));
    return false;
}

void EndMoveButton::InitTimer() {
    // The bar counts in milliseconds: 10 seconds make a maximum of 10000. The cast drops the
    // fraction first, so 0.5 becomes 0, which the bar refuses with an exception.
    _progressBarWithAnimation->Init(int(_timerDuration) * 1000, 0);
}

void EndMoveButton::StartTimer(std::int64_t millisecondsLeft) {
    _timerStarted = true;
    _timerEndTimestamp = Clock::Current().RealTime() + double(millisecondsLeft) / 1000;
    UpdateTimerProgress();
}

void EndMoveButton::StopTimer() {
    _timerStarted = false;
    // UpdateProgress throws while the maximum is 0, and a timer may be stopped before InitTimer.
    if (_progressBarWithAnimation && _progressBarWithAnimation->MaxProgress() > 0) {
        _progressBarWithAnimation->UpdateProgress(_progressBarWithAnimation->MaxProgress());
    }
    SetTimerShown(false);
}

void EndMoveButton::HideTimer() {
    // The countdown itself goes on, and TimerValue still reports it.
    SetTimerShown(false);
}

double EndMoveButton::TimerValue() const {
    if (!_timerStarted) return 0;
    return std::max(_timerEndTimestamp - Clock::Current().RealTime(), 0.0);
}

void EndMoveButton::SetTimerShown(bool isShown) {
    if (_progressBarWithAnimation && _progressBarWithAnimation->Object().Active() != isShown) {
        _progressBarWithAnimation->Object().SetActive(isShown);
    }
}

void EndMoveButton::UpdateTimerProgress() {
    if (!_timerStarted) return;
    const double left = TimerValue();
    if (left <= 0) return StopTimer();
    // Too early to show: with a duration of 10, a rest of 12 seconds ends here and the bar stays
    // as it was.
    if (left > _timerDuration) return;
    SetTimerShown(true);
    // A bar that was never given its length shows nothing of the countdown.
    if (_progressBarWithAnimation && _progressBarWithAnimation->MaxProgress() > 0) {
        // With a duration of 10 and 7.5 seconds left, the bar stands at 2500 of 10000 and the text
        // reads 8. Rounding up keeps the text from showing 0 while time is left.
        _progressBarWithAnimation->UpdateProgress(int((_timerDuration - left) * 1000));
    }
    if (_timerText) _timerText->SetLiteral(std::to_string(int(std::ceil(left))));
}

}  // namespace mg::battle
