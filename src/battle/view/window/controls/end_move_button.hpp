// The button that ends the human's move. It also shows whose move it is, and the last seconds of the move's time.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Image;
class Text;
}  // namespace mg::inline engine

namespace mg::battle {

class EndMoveButton : public Component {
public:
    enum class State {
        Undefined,
        Idle,
        YourMove,
        EndMove,  // the only one in which a click ends the move
        EndMoveWaitingCompletion,
        EnemyMove,
    };

    Event<State /*old*/, State /*new*/> StateChanged;

    State CurrentState() const { return _state; }
    void ChangeState(State state);
    bool IsEligibleForEndMove() const;

    // The countdown runs in real time, and shows only its last seconds.
    void InitTimer();
    void StartTimer(std::int64_t millisecondsLeft);
    void StopTimer();
    // A running countdown shows the bar again at the next start.
    void HideTimer();
    // The seconds that are left, 0 when none runs.
    double TimerValue() const;

private:
    void OnAwake() override;
    void OnLateUpdate() override { UpdateTimerProgress(); }
    SceneObject* LookOf(State state) const;
    void UpdateTimerProgress();

    // Siblings, of which one is active.
    Handle<SceneObject> _idle;
    Handle<SceneObject> _yourMove;
    Handle<SceneObject> _endMove;
    Handle<SceneObject> _endMoveWaitingCompletion;
    Handle<SceneObject> _enemyMove;

    Handle<SceneObject> _timer;
    Handle<Image> _timerBar;
    Handle<Text> _timerText;
    float _timerDuration = 10;  // the last so many seconds are shown

    State _state = State::Undefined;
    std::optional<double> _timerEndTimestamp;
    bool _isTimerHidden = false;
};

}  // namespace mg::battle
