#include "battle/view/effects/projectiles/vfx_projectile.hpp"

#include "engine/reflection/describe.hpp"

namespace mg::battle {

MG_COMPONENT(VfxProjectile, Projectile);

IBattleEffect* VfxProjectile::PrepareImpactVfx(Vec2, Unit& targetUnit) {
    return Projectile::PrepareImpactVfx(Object().WorldPosition(), targetUnit);
}

void VfxProjectile::Move() {
    // Putting the shot away forgets its target, which the impact still needs.
    const Handle<Unit> target = Target;
    IsMoving = false;
    Disable();
    Target = target;
    Damage();
    Target = nullptr;
}

}  // namespace mg::battle
