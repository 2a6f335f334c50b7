/*
 * Flies a shot from its owner's bone to the target and strikes on arrival. Attack sets the flags
 * that Active and IsDelayed report, then starts Fly, which waits out the delay, moves the object
 * frame by frame, calls Strike and the callback, and switches the object off. The end point is
 * fixed when the flight begins, so the shot does not follow a moving target.
 */
#include "battle/view/effects/projectile.hpp"

#include <cmath>
#include <numbers>

#include "battle/view/units/unit.hpp"
#include "engine/async/clock.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::battle {

MG_COMPONENT(Projectile, Component, _weaponIndex, _speed, _arcHeight, _startDelay, _lookToTarget, _impactVFX,
             _startBone);

void Projectile::Attack(Unit* target, Completion callback) {
    _target = target;
    _isDelayed = _startDelay > 0;
    _isFlying = true;
    // It rests switched off, and its flight is a routine of its own.
    Object().SetWorldPosition(StartPoint());
    Object().SetActive(true);
    StartRoutine(Fly(std::move(callback)));
}

Vec2 Projectile::StartPoint() const {
    const Unit* owner = Object().FindInParents<Unit>();
    if (!owner) return Object().WorldPosition();
    const auto found = owner->Object().NearestNamed(_startBone);
    return found.empty() ? owner->CenterPosition() : found.front()->WorldPosition();
}

Routine Projectile::Fly(Completion callback) {
    if (_isDelayed) {
        co_await Seconds(_startDelay);
        _isDelayed = false;
    }
    // Taken again after the delay, as the owner may have moved since Attack.
    const Vec2 from = StartPoint();
    // The target is kept to the end, and struck once; one that has gone meanwhile is missed.
    const Vec2 to = _target ? _target->CenterPosition() : from;
    const float length = std::hypot(to.x - from.x, to.y - from.y);
    // 1200 pixels at 2400 a second take 0.5 seconds. The floor keeps duration above 0 when start
    // and end coincide, as they do for a target already gone.
    const float duration = std::max(length / std::max(_speed, 1.f), 0.05f);
    Vec2 previous = from;
    for (float time = 0; time < duration; time += Clock::Current().Delta()) {
        const float t = time / duration;
        // The arc term is 0 at both ends: a height of 100 adds 75 at t 0.25 and 100 at t 0.5.
        const Vec2 point = from + (to - from) * t + Vec2{0, _arcHeight * 4 * t * (1 - t)};
        Object().SetWorldPosition(point);
        // The first point equals previous, so there is no direction to turn to yet.
        if (_lookToTarget && (point.x != previous.x || point.y != previous.y)) {
            Object().rotation =
                std::atan2(point.y - previous.y, point.x - previous.x) * 180 / std::numbers::pi_v<float>;
        }
        previous = point;
        co_await NextFrame();
    }
    Strike();
    // Cleared before the callback, so that Active() is already false inside it.
    _isFlying = false;
    if (callback) callback();
    Object().SetActive(false);
}

void Projectile::Strike() {
    Unit* target = std::exchange(_target, nullptr);
    if (!target) return;
    if (IUnitEffects* controller = target->Effects(); controller && !_impactVFX.empty()) {
        IBattleEffect& impact =
            controller->PrepareVFX(_impactVFX, target->PlaceNumber(), false, target->CenterPosition());
        impact.SetTargets({target});
        impact.Play({}, {});
    } else {
        target->SetDamaged();
    }
}

}  // namespace mg::battle
