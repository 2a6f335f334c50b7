#include "engine/async/clock.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/component.hpp"

namespace mg::battle {

// A marker that spins over a unit that can be chosen, and stands still once it is.
class UnitPlaceTarget : public Component {
public:
    void SetActive(bool isActive) { Object().SetActive(isActive); }
    void SetSelected(bool isSelected) { SetEnabled(!isSelected); }

private:
    void OnUpdate() override { _target->rotation -= _rotationSpeed * Clock::Current().Delta(); }

    Handle<SceneObject> _target;
    float _rotationSpeed = 0;  // degrees a second, clockwise
};

MG_COMPONENT(UnitPlaceTarget, Component, _target, _rotationSpeed, SetSelected);

}  // namespace mg::battle
