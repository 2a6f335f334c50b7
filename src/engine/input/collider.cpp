/*
 * Finds what lies under a world point by testing colliders in the object's own space, so rotation
 * and scale need no special case.
 */
#include "engine/input/collider.hpp"

#include "engine/input/hit_test.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/draw_order.hpp"
#include "engine/scene/world.hpp"

namespace mg::inline engine {

MG_COMPONENT(Collider, Component, shape, padding, material, blocksPointer);

Collider* Collider::At(Vec2 point, std::string_view layer) {
    Collider* topmost = nullptr;
    for (const Placement& placement : PointerOrder()) {
        if (!layer.empty() && placement.object->layer != layer) continue;
        Collider* collider = placement.object->Find<Collider>();
        // The search goes on after a hit, so the last match in PointerOrder wins.
        if (collider && collider->ActiveAndEnabled() && collider->Contains(point)) topmost = collider;
    }
    return topmost;
}

bool Collider::Contains(Vec2 worldPoint) const {
    const Affine toWorld = Object().WorldMatrix();
    const Rect box = padding.Shrink(Object().LocalRect());
    // A matrix scaled to zero has no inverse, and an empty box would make the ellipse divide by
    // zero.
    if (toWorld.Determinant() == 0 || box.Empty()) return false;

    const Vec2 point = toWorld.Inverse() * worldPoint;
    // Dividing by the full size puts the ellipse's edge at 0.5. In a box of 200 by 100, a point 80
    // across and 30 up from the center gives (0.4, 0.3), of length 0.5, and just hits.
    return shape == Shape::Box ? box.Contains(point) : glm::length((point - box.Center()) / box.Size()) <= 0.5f;
}

}  // namespace mg::inline engine
