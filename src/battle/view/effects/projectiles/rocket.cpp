/*
 * Flies a shot in two legs told apart by _moveDown: a climb along its heading, then the base's
 * straight move to MovePos, with the base's update still judging the arrival.
 */
#include "battle/view/effects/projectiles/rocket.hpp"

#include "core/scene/vector_math.hpp"
#include "engine/animation/particle_system.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::battle {

MG_COMPONENT(Rocket, Projectile);

void Rocket::OnAwake() {
    Projectile::OnAwake();
    _particles = Object().FindInChildren<ParticleSystem>(Inactive::Include);
}

void Rocket::Attack(Unit* target, Completion callback) {
    Projectile::Attack(target, std::move(callback));
    _moveDown = false;
    if (_particles) _particles->Play();
}

void Rocket::Move() {
    if (_moveDown) return Projectile::Move();
    // Normalized so that a scaled object does not climb faster or slower than Step allows.
    const Vec2 heading = glm::normalize(Object().WorldMatrix().Direction({1, 0}));
    const Vec2 position = Object().WorldPosition() + heading * Step();
    // The limit is a height in the world, not a distance above the launch point.
    if (position.y < TopHeight * core::kWorldUnit) return Object().SetWorldPosition(position);
    // Over the top of the screen it turns, and comes down above its mark.
    SetWorldAngle(Object(), -90);
    Object().SetWorldPosition({MovePos.x, position.y});
    _moveDown = true;
}

void Rocket::Disable() {
    // Cleared before the base call, whose callback may launch the rocket and play its particles
    // again.
    if (_particles) _particles->StopAndClear();
    Projectile::Disable();
}

}  // namespace mg::battle
