// Heavy hits shake the view.
#pragma once

#include <optional>

#include "battle/engine/battle_presentation.hpp"
#include "engine/math/curve.hpp"
#include "engine/math/random.hpp"
#include "engine/scene/component.hpp"

namespace mg::battle {

struct ShakeParameters {
    Curve shakePattern{{{0, 1}, {1, 1}}};
    float durationScale = 1;
    float magnitudeScale = 1;  // the width of the shake in pixels, where the pattern is 1

    float Duration() const { return shakePattern.Duration() * durationScale; }
    float GetMagnitude(float time) const { return shakePattern.Evaluate(time / durationScale) * magnitudeScale; }
};

// Moves an object, which rests at the origin of the world, by small random offsets.
class Shaker : public Component, public IShaker {
public:
    // Replaces the shake that is running.
    void Shake(const ShakeParameters& shakeParameters) override;
    void Stop() override { _isStopped = true; }

private:
    void OnAwake() override;
    void OnUpdate() override;
    float TimePassed() const;
    void ApplyOffset();

    Handle<SceneObject> _targetTransform;

    std::optional<ShakeParameters> _shakeParameters;  // of the running shake
    Random _random;  // its own, so that shaking leaves the game's other chances as they were
    double _shakeStartTime = 0;
    double _lastShakeApplyTime = 0;
    bool _isStopped = false;
};

// Lets the events of a unit or an effect shake the battle that it is in. Outside a battle it does nothing.
class BattleShakeVfx : public Component {
public:
    void StartShake();
    void StopShake();

private:
    ShakeParameters _shakeParameters;
};

}  // namespace mg::battle
