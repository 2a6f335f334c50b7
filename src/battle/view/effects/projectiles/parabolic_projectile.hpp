// Shots thrown in an arc that peaks three units above the higher of its two ends. A flight takes 1 / Speed seconds,
// however far it goes.
#pragma once

#include "battle/view/effects/projectiles/projectile.hpp"

namespace mg::inline engine {
class ParticleSystem;
}

namespace mg::battle {

class ParabolicProjectile : public Projectile {
public:
    float RotationSpeed = 0;  // clockwise turns a second

    void Attack(Unit* target, Completion callback) override;
    void Move() override;
    void Disable() override;

    Vec2 MiddlePoint() const { return _middle; }

protected:
    float _delta = 0;  // along the curve, from 0 to 1

private:
    Vec2 _start{};
    Vec2 _middle{};
};

// A parabolic shot whose fuse sparks while it flies.
class Bomb : public ParabolicProjectile {
public:
    void Attack(Unit* target, Completion callback) override;
    void Disable() override;

private:
    void OnAwake() override;

    Handle<ParticleSystem> _sparks;
};

}  // namespace mg::battle
