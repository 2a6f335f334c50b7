/*
 * Strikes with a chain-lightning bolt instead of moving the shot's own object. The activity event,
 * raised at launch or after the start delay, sets off the blast; from then on the base's update
 * calls Move, which advances the bolt, while the bolt reports points to the hit check. Both ways
 * of striking share _hasHit, so whichever comes first keeps the other from calling Damage again.
 */
#include "battle/view/effects/projectiles/lightning_bolt_projectile.hpp"

#include "battle/view/effects/effect_targets.hpp"
#include "battle/view/units/unit.hpp"
#include "engine/animation/skeleton.hpp"
#include "engine/async/clock.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::battle {

MG_COMPONENT(LightningBoltProjectile, Projectile, _chainLightning);

void LightningBoltProjectile::OnAwake() {
    Projectile::OnAwake();
    OnActivityChanged.Subscribe(this, &LightningBoltProjectile::HandleActivityChanged);
    if (!_chainLightning.Line) {
        if (auto* line = Object().Find<Polyline>()) _chainLightning.Line = line;
    }
    _chainLightning.SetCheckTargetForHitDelegate(Bound(this, &LightningBoltProjectile::CheckTargetUnitsForHit));
}

void LightningBoltProjectile::HandleActivityChanged(bool active) {
    if (!active) return;
    _hasHit = false;
    const Vec2 start = StartPoint ? StartPoint->Object().WorldPosition() : Object().WorldPosition();
    // If the target is lost during the delay, the bolt goes to MovePos, where Attack last read its
    // centre.
    const Vec2 points[] = {start, Target ? Target->CenterPosition() : MovePos};
    _chainLightning.Blast(points);
}

void LightningBoltProjectile::Move() {
    _chainLightning.AdvanceLightningBolt(Clock::Current().Delta());
    if (!_chainLightning.IsDone) return;
    // A target that stepped off the bolt's path is struck all the same.
    if (!std::exchange(_hasHit, true)) Damage();
    IsMoving = false;
    Disable();
}

void LightningBoltProjectile::CheckTargetUnitsForHit(Vec2 point) {
    if (_hasHit || !Target || !Reached(Target->CenterPosition(), point, 0.1f)) return;
    _hasHit = true;
    Damage();
}

}  // namespace mg::battle
