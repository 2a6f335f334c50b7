/*
 * Flies a shot along a curve that Attack fixes for the whole flight, spinning it on the way; the
 * bomb adds particles. The base's update drives Move, and _delta holds the progress between
 * frames.
 */
#include "battle/view/effects/projectiles/parabolic_projectile.hpp"

#include <algorithm>

#include "core/scene/vector_math.hpp"
#include "engine/animation/particle_system.hpp"
#include "engine/async/clock.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::battle {

MG_COMPONENT(ParabolicProjectile, Projectile, RotationSpeed);
MG_COMPONENT(Bomb, ParabolicProjectile);

namespace {

constexpr float kArcRise = 3;  // units above the higher end

}  // namespace

void ParabolicProjectile::Attack(Unit* target, Completion callback) {
    Projectile::Attack(target, std::move(callback));
    _start = Object().WorldPosition();
    // Ends at heights of 0 and 2 units give a middle point 5 units up, halfway across. The base
    // call must come first, as it places the shot and sets MovePos.
    _middle = {(MovePos.x + _start.x) / 2, std::max(MovePos.y, _start.y) + kArcRise * core::kWorldUnit};
}

void ParabolicProjectile::Move() {
    const float delta = Clock::Current().Delta();
    _delta += delta * float(Speed);
    Object().SetWorldPosition(core::QuadraticCurve(_start, _middle, MovePos, _delta));
    Object().rotation -= RotationSpeed * 360 * delta;
}

void ParabolicProjectile::Disable() {
    // Attack leaves _delta alone, so without this the next flight would begin at the end of its
    // curve.
    _delta = 0;
    Projectile::Disable();
}

void Bomb::OnAwake() {
    ParabolicProjectile::OnAwake();
    _sparks = Object().FindInChildren<ParticleSystem>(Inactive::Include);
}

void Bomb::Attack(Unit* target, Completion callback) {
    ParabolicProjectile::Attack(target, std::move(callback));
    if (_sparks) _sparks->Play();
}

void Bomb::Disable() {
    // Stopped before the base call, whose callback may launch the bomb again and light the sparks
    // anew.
    if (_sparks) _sparks->Stop();
    ParabolicProjectile::Disable();
}

}  // namespace mg::battle
