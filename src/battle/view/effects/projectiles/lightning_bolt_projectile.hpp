// A bolt of lightning from the weapon's muzzle to the target. The shot itself stays put; the bolt runs along its path
// and strikes the target when it gets there, or once it is spent if the target had moved off its path.
#pragma once

#include "battle/view/effects/chain_lightning.hpp"
#include "battle/view/effects/projectiles/projectile.hpp"

namespace mg::battle {

class LightningBoltProjectile : public Projectile {
public:
    ChainLightning& Bolt() { return _chainLightning; }

    void Move() override;
    void CheckTargetUnitsForHit(Vec2 point);

private:
    void OnAwake() override;
    void HandleActivityChanged(bool active);

    ChainLightning _chainLightning;
    bool _hasHit = false;
};

}  // namespace mg::battle
