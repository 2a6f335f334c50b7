#include "battle/view/window/controls/end_move_button.hpp"

#include <algorithm>
#include <cmath>

#include "core/logging/log_service.hpp"
#include "engine/async/clock.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/reflection/enum_names.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"

namespace mg::battle {
namespace {

const core::LogService kLog("BATTLE/END_MOVE_BUTTON");

}  // namespace

MG_COMPONENT(EndMoveButton, Component, _idle, _yourMove, _endMove, _endMoveWaitingCompletion, _enemyMove, _timer,
             _timerBar, _timerText, _timerDuration, StateChanged);

void EndMoveButton::OnAwake() {
    if (_timerDuration < 1) _timerDuration = 1;
    ChangeState(State::Idle);
    InitTimer();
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
    const State old = std::exchange(_state, state);
    for (const State each : {State::Idle, State::YourMove, State::EndMove, State::EndMoveWaitingCompletion,
                             State::EnemyMove}) {
        if (SceneObject* look = LookOf(each)) look->SetActive(each == state);
    }
    StateChanged.Raise(old, state);
}

bool EndMoveButton::IsEligibleForEndMove() const {
    if (_state == State::EndMove) return true;
    kLog.LogInfo("(END_TURN) Skipping end turn button click, state={}", EnumName(_state));
    return false;
}

void EndMoveButton::InitTimer() {
    _timerEndTimestamp.reset();
    if (_timer) _timer->SetActive(false);
}

void EndMoveButton::StartTimer(std::int64_t millisecondsLeft) {
    _isTimerHidden = false;
    _timerEndTimestamp = Clock::Current().RealTime() + double(std::max<std::int64_t>(millisecondsLeft, 0)) / 1000;
    UpdateTimerProgress();
}

void EndMoveButton::StopTimer() {
    _timerEndTimestamp.reset();
    if (_timer) _timer->SetActive(false);
}

void EndMoveButton::HideTimer() {
    _isTimerHidden = true;
    if (_timer) _timer->SetActive(false);
}

double EndMoveButton::TimerValue() const {
    if (!_timerEndTimestamp) return 0;
    return std::max(*_timerEndTimestamp - Clock::Current().RealTime(), 0.0);
}

void EndMoveButton::UpdateTimerProgress() {
    if (!_timer) return;
    const double left = TimerValue();
    const bool shown = _timerEndTimestamp && !_isTimerHidden && left > 0 && left <= _timerDuration;
    if (_timer->Active() != shown) _timer->SetActive(shown);
    if (!shown) return;
    if (_timerBar) _timerBar->SetFillAmount(float(left / _timerDuration));
    if (_timerText) _timerText->SetLiteral(std::to_string(int(std::ceil(left))));
}

}  // namespace mg::battle
