#include "flow/tutorial/tutorial_spotlight.hpp"

#include "engine/reflection/describe.hpp"
#include "engine/scene/world.hpp"

namespace mg::flow {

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
}

}  // namespace mg::flow
