// The button that ends the human's move. It also shows whose move it is, and the last seconds of the move's time.
#pragma once

#include <cstdint>

#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::ui {
class LockItemManager;
}

namespace mg::battle {

class Diafragm;
class ProgressBarWithAnimation;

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

    // The countdown runs in real time, and shows only its last seconds. Throws for a stretch shorter than a second.
    void InitTimer();
    void StartTimer(std::int64_t millisecondsLeft);
    // Leaves the bar full and hidden.
    void StopTimer();
    // A running countdown shows the bar again in its last seconds.
    void HideTimer();
    // The seconds that are left, 0 when none runs.
    double TimerValue() const;

private:
    void OnAwake() override;
    void OnLateUpdate() override { UpdateTimerProgress(); }
    SceneObject* LookOf(State state) const;
    void OnStateChanged(State oldState);
    void UpdateTimerProgress();
    void SetTimerShown(bool isShown);

    // Siblings, of which one is active.
    Handle<SceneObject> _idle;
    Handle<SceneObject> _yourMove;
    Handle<SceneObject> _endMove;
    Handle<SceneObject> _endMoveWaitingCompletion;
    Handle<SceneObject> _enemyMove;

    Handle<Diafragm> _diafragm;  // may be absent
    Handle<ProgressBarWithAnimation> _progressBarWithAnimation;
    Handle<Text> _timerText;    // the seconds, beside the bar
    float _timerDuration = 10;  // the last so many seconds are shown
    Handle<ui::LockItemManager> _lockItemManager;

    State _state = State::Undefined;
    double _timerEndTimestamp = 0;  // in real time
    bool _timerStarted = false;
};

}  // namespace mg::battle
