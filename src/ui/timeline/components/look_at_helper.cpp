/*
 * Turns the object a limited step towards its target each frame. Without a source or a stored
 * point it jumps back to the rotation taken on awakening.
 */
#include "ui/timeline/components/look_at_helper.hpp"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/async/clock.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::ui {

MG_COMPONENT(LookAtHelper, Component, _source, _speed, _target, ClearTarget);

namespace {

constexpr float kCloseEnoughDegrees = 0.16f;

}  // namespace

Vec2 LookAtHelper::TargetPosition() const {
    return _target ? _target->WorldPosition() : _targetPosition.value_or(Vec2(0));
}

void LookAtHelper::SetTargetPosition(Vec2 position) {
    _targetPosition = position;
    _target = nullptr;
}

void LookAtHelper::SetTarget(SceneObject* target) {
    // The old target's place must be read before the handle is overwritten, so that the aim stays
    // there.
    if (!target && _target) _targetPosition = _target->WorldPosition();
    _target = target;
}

void LookAtHelper::ClearTarget() {
    _targetPosition.reset();
    _target = nullptr;
}

void LookAtHelper::OnUpdate() {
    SceneObject& object = Object();
    if (!_source || !_targetPosition) {
        object.rotation = _defaultOrientation;
        return;
    }
    const Affine toParent = object.Parent() ? object.Parent()->WorldMatrix().Inverse() : Affine();
    // The object's rotation is relative to its parent, so the direction is brought into the
    // parent's space first.
    const Vec2 direction = toParent.Direction(TargetPosition() - _source->WorldPosition());
    // Takes the shorter way round: from -170 to 170 degrees is -20, not 340.
    const float turn = std::remainder(glm::degrees(std::atan2(direction.y, direction.x)) - object.rotation, 360.f);
    const float limit = _speed * Clock::Current().Delta();
    object.rotation += std::abs(turn) < kCloseEnoughDegrees ? turn : std::clamp(turn, -limit, limit);
}

}  // namespace mg::ui
