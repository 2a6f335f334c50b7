// A shot that never leaves the weapon: its impact effect plays at the muzzle, on the target, at once.
#pragma once

#include "battle/view/effects/projectiles/projectile.hpp"

namespace mg::battle {

class VfxProjectile : public Projectile {
public:
    IBattleEffect* PrepareImpactVfx(Vec2 startPosition, Unit& targetUnit) override;
    void Move() override;
};

}  // namespace mg::battle
