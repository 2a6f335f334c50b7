// The button that ends the human's move. It also shows whose move it is, and the last seconds of the move's time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/component.hpp"

namespace mg::inline engine {
class ClipPlayer;
}

namespace mg::ui {
class LockItemManager;
}

namespace mg::battle {

class Diafragm;

// A bar that is drawn by a clip, from empty at its start to full at its end.
class ProgressBarWithAnimation : public Component {
public:
    // Both throw std::invalid_argument while the maximum is 0.
    void Init(int maxProgress, int curProgress);
    void UpdateProgress(int progress);
    int MaxProgress() const { return _maxProgress; }

private:
    Handle<ClipPlayer> _animation;
    std::string _animationName;
    int _maxProgress = 0;
};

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

    // The countdown runs in real time.
    void InitTimer();
    void StartTimer(std::int64_t millisecondsLeft);
    void StopTimer();
    // A running countdown shows the bar again.
    void HideTimer();
    // The seconds that are left.
    double TimerValue() const;

private:
    void OnAwake() override;
    void OnLateUpdate() override { UpdateTimerProgress(); }
    void OnStateChanged(State oldState);
    SceneObject* LookOf(State state) const;
    void UpdateTimerProgress();

    // Siblings, of which one is active.
    Handle<SceneObject> _idle;
    Handle<SceneObject> _yourMove;
    Handle<SceneObject> _endMove;
    Handle<SceneObject> _endMoveWaitingCompletion;
    Handle<SceneObject> _enemyMove;

    Handle<Diafragm> _diafragm;  // optional
    Handle<ProgressBarWithAnimation> _progressBarWithAnimation;
    Handle<ui::LockItemManager> _lockItemManager;
    float _timerDuration = 10;  // the last so many seconds are shown

    State _state = State::Undefined;
    std::optional<double> _timerEndTimestamp;
};

}  // namespace mg::battle
