// Units that run up to their target, strike, and run home.
#pragma once

#include <optional>
#include <string>

#include "battle/view/units/unit.hpp"

namespace mg::battle {

class MeleeUnit : public Unit {
public:
    static constexpr char MoveOverKey[] = "MoveOver";

    // The effect that the hit plays on each target, and that damages it. Without one the hit does so itself.
    void SetImpactTargetVFX(const std::string& effectName) { _impactTargetVFX = effectName; }
    const std::string& ImpactTargetVFX() const { return _impactTargetVFX; }
    bool IsMoving() const { return _run.has_value(); }

    void Flip(bool flip) override;
    bool IsPlaying() const override { return Unit::IsPlaying() || IsMoving(); }
    void OnAnimStartAttack() override;
    void OnAnimAttackTarget() override;
    void OnAnimEndAttack() override;

private:
    // In the space of the unit's own place, so that a shake of the board does not move the goal.
    struct Run {
        Vec2 startPos;
        Vec2 endPos;
        Vec2 startScale;
        Vec2 endScale;
        bool isMovingHome = false;
    };

    void OnUpdate() override;
    // No place means home.
    void StartMoveToTargetPlace(const UnitPlace* place);
    void OnUnitMoveOver();

    int _moveSpeed = 0;  // units of the board a second
    std::string _impactTargetVFX;
    std::optional<Run> _run;
};

// Strikes each of its targets in turn.
class Samurai : public MeleeUnit {
public:
    static constexpr char TargetCountKey[] = "TargetsCount";

    void PrepareToAttack(const UnitList& targets) override;
    void OnAnimStartAttack() override;
    void OnAnimAttackTarget() override;
};

}  // namespace mg::battle
