// Components that keep a parameter of a unit's animator in step with its health.
#pragma once

#include <vector>

#include "battle/view/units/unit.hpp"

namespace mg::battle {

// Lets a wounded unit stand differently.
class HealthRatioPropertyUpdater : public Component {
public:
    static constexpr char HealthRatioKey[] = "HealthRatio";

    float HealthRatio() const;
    void SetHealthRatio(float ratio);
    // Rounds down to a fixed ratio, if there are any.
    float GetTargetRatio(float ratio) const;
    // A new easing replaces the one that is running.
    void UpdateHealth();

private:
    void OnAwake() override;
    Routine EaseTo(float target);

    Handle<Unit> _unit;  // the nearest above if empty
    Handle<Animator> _animator;
    std::vector<float> _fixedRatios;
    RoutineHandle _easing;
};

// Tells the animator that the unit's own ability is still to come, so that a killed unit can use it before it falls.
class AbilityPredictionOnHealthChangeUpdater : public Component {
public:
    static constexpr char HasRecentAbilityKey[] = "HasRecentAbility";

    void SetHealth(int health, int healthDelta, int ownerNumber, bool isSpell);

private:
    void OnAwake() override;

    Handle<Unit> _unit;  // the nearest above if empty
};

}  // namespace mg::battle
