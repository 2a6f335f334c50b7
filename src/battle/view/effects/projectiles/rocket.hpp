// A rocket climbs along its own heading until it is seven units up, then drops straight onto its mark. It wants a
// start point that points up, and no turn towards the target.
#pragma once

#include "battle/view/effects/projectiles/projectile.hpp"

namespace mg::inline engine {
class ParticleSystem;
}

namespace mg::battle {

class Rocket : public Projectile {
public:
    static constexpr float TopHeight = 7;  // units

    void Attack(Unit* target, Completion callback) override;
    void Move() override;
    void Disable() override;

    bool IsFalling() const { return _moveDown; }

private:
    void OnAwake() override;

    bool _moveDown = false;
    Handle<ParticleSystem> _particles;
};

}  // namespace mg::battle
