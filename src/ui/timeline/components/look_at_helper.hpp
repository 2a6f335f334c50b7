// Turns its object's x axis towards a point, as a unit aims its weapon.
#pragma once

#include <optional>

#include "engine/scene/component.hpp"

namespace mg::ui {

class LookAtHelper : public Component {
public:
    // The target object's place if there is one, else the stored point.
    Vec2 TargetPosition() const;
    // Drops the target object.
    void SetTargetPosition(Vec2 position);
    SceneObject* Target() const { return _target; }
    // An object alone does not start the turning: that takes a stored point. Taking it away stores its last place.
    void SetTarget(SceneObject* target);
    // Goes back to the rotation that the object began with.
    void ClearTarget();
    SceneObject& ApplyToTransform() const { return Object(); }

private:
    void OnAwake() override { _defaultOrientation = Object().rotation; }
    void OnUpdate() override;

    Handle<SceneObject> _source;  // from where the direction is measured
    float _speed = 1000;          // degrees a second
    Handle<SceneObject> _target;

    std::optional<Vec2> _targetPosition;
    float _defaultOrientation = 0;
};

}  // namespace mg::ui
