/*
 * Collects the world's draw order and walks it backwards, so what is drawn last is tried first.
 * The first object with a stopping component is the answer, unless a sieve comes up. Then the
 * search goes on below the sieve, and what it finds decides between that object and the sieve's
 * own.
 */
#include "engine/input/hit_test.hpp"

#include <algorithm>

#include "engine/input/collider.hpp"
#include "engine/render/draw_order.hpp"
#include "engine/render/graphic.hpp"
#include "engine/scene/world.hpp"

namespace mg::inline engine {
namespace {

// Goes by the object's true place and not by the drawn one, or a pressed button would shrink from under the pointer.
bool Stops(const Component& component, const Placement& placement, Vec2 point) {
    if (!component.ActiveAndEnabled()) return false;
    if (const auto* collider = dynamic_cast<const Collider*>(&component)) {
        return collider->blocksPointer && collider->Contains(point);
    }
    const auto* graphic = dynamic_cast<const Graphic*>(&component);
    if (!graphic || !graphic->blocksPointer) return false;

    const Rect drawn = placement.toWorld.Bounds(placement.rect);
    // The drawn bounds, doubled about their centre, only rule out points far from what is seen.
    // Something drawn from 0 to 100 can still be hit from -50 to 150, and something drawn with no
    // area not at all.
    if (drawn.Empty() || !Rect::Around(drawn.Center(), drawn.Size() * 2.f).Contains(point)) return false;
    return placement.rect.Contains(placement.object->ToLocal(point));
}

const IPointerSieve* SieveAt(const Placement& placement, Vec2 point) {
    for (const auto& component : placement.object->Components()) {
        const auto* sieve = dynamic_cast<const IPointerSieve*>(component.get());
        if (sieve && component->ActiveAndEnabled() && placement.rect.Contains(placement.object->ToLocal(point)))
            return sieve;
    }
    return nullptr;
}

using Walk = decltype(std::declval<const DrawOrder&>().begin());

// Walks down the order from just below the given place in it.
SceneObject* HitBelow(const DrawOrder& order, Walk placement, Vec2 point) {
    while (placement != order.begin()) {
        --placement;
        if (!placement->state->blocksPointer || !placement->state->Shows(point)) continue;
        if (const IPointerSieve* sieve = SieveAt(*placement, point)) {
            SceneObject* beneath = HitBelow(order, placement, point);
            // With nothing beneath, the sieve doesn't stop the pointer either. Sieves further down
            // have already had their say, as the recursion settles the lowest first.
            return !beneath || sieve->LetsThrough(*beneath) ? beneath : placement->object;
        }
        const auto stops = [&](const auto& component) { return Stops(*component, *placement, point); };
        if (std::ranges::any_of(placement->object->Components(), stops)) return placement->object;
    }
    return nullptr;
}

struct KeptOrder {
    DrawOrder order;
};

}  // namespace

const DrawOrder& PointerOrder() {
    DrawOrder& order = World::Current().Local<KeptOrder>().order;
    order.Collect(World::Current().Root());
    return order;
}

SceneObject* HitTest(Vec2 point) {
    const DrawOrder& order = PointerOrder();
    return HitBelow(order, order.end(), point);
}

}  // namespace mg::inline engine
