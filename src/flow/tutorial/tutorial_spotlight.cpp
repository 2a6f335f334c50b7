#include "flow/tutorial/tutorial_spotlight.hpp"

#include <cmath>

#include "engine/reflection/describe.hpp"
#include "engine/scene/world.hpp"

namespace mg::flow {

namespace {
constexpr float kPointerGap = 8;
}

MG_COMPONENT(TutorialSpotlight, Component, _target, _padding, _minSize, _offset);

void TutorialSpotlight::OnLateUpdate() {
    SceneObject& self = Object();
    const SceneObject* parent = self.Parent();
    if (!parent) return;
    const SceneObject* target = World::Current().Root().FindChild(_target);
    Rect window{self.LocalPosition(), self.LocalPosition()};
    if (target && target->ActiveInHierarchy()) {
        const Rect bounds = target->WorldBounds();
        const Vec2 a = parent->ToLocal(bounds.min);
        const Vec2 b = parent->ToLocal(bounds.max);
        window = {glm::min(a, b) - _padding, glm::max(a, b) + _padding};
        window = Rect::Around(window.Center() + _offset, glm::max(window.Size(), _minSize));
    }
    self.anchorMin = self.anchorMax = self.pivot = Vec2{0.5f};
    self.SetSize(window.Size());
    self.SetLocalPosition(window.Center());
    // The hand taps from above, unless the target is so near the top that it would be off the screen: then it is
    // mirrored to tap from below.
    if (SceneObject* pointer = self.FindChild("Pointer")) {
        const float reach = std::abs(pointer->size.y) + kPointerGap;
        const bool below = window.max.y + reach > parent->LocalRect().max.y;
        pointer->anchorMin.y = pointer->anchorMax.y = below ? 0.f : 1.f;
        pointer->position.y = below ? -kPointerGap : kPointerGap;
        pointer->scale.y = below ? -1.f : 1.f;
    }
}

}  // namespace mg::flow
