#include "engine/render/draw_order.hpp"

#include <algorithm>

#include "engine/reflection/describe.hpp"
#include "engine/render/draw_modifier.hpp"
#include "engine/render/graphic.hpp"
#include "engine/render/group.hpp"
#include "engine/render/mask.hpp"
#include "engine/render/order_scope.hpp"

namespace mg::inline engine {

MG_COMPONENT(Group, Component, alpha, tint, grey, blocksPointer, interactable, SetAlpha);
MG_COMPONENT(Mask, Component, padding);
MG_COMPONENT(OrderScope, Component);

namespace {

DrawState Grouped(DrawState state, const Group& group) {
    state.tint = state.tint * group.tint;
    state.tint.a *= std::clamp(group.alpha, 0.f, 1.f);
    state.grey |= group.grey;
    state.blocksPointer &= group.blocksPointer;
    state.interactable &= group.interactable;
    return state;
}

DrawState Masked(DrawState state, const Affine& toWorld, const Rect& rect) {
    const Rect bounds = rect.Empty() ? Rect{} : toWorld.Bounds(rect);
    state.clip = state.clip ? state.clip->Intersection(bounds) : bounds;
    if (toWorld.x.y != 0 || toWorld.y.x != 0) {
        state.turnedClip = {toWorld * rect.min, toWorld * rect.At({1, 0}), toWorld * rect.max,
                            toWorld * rect.At({0, 1})};
        if (toWorld.Determinant() < 0) std::ranges::reverse(*state.turnedClip);
    }
    return state;
}

void SortByOrder(std::span<Placement> placements) {
    if (!std::ranges::is_sorted(placements, {}, &Placement::order)) {
        std::ranges::stable_sort(placements, {}, &Placement::order);
    }
}

}  // namespace

bool DrawState::Shows(Vec2 worldPoint) const {
    if (clip && (clip->Empty() || !clip->Contains(worldPoint))) return false;
    for (std::size_t i = 0; turnedClip && i < turnedClip->size(); ++i) {
        const Vec2 corner = (*turnedClip)[i];
        const Vec2 edge = (*turnedClip)[(i + 1) % turnedClip->size()] - corner;
        if (glm::dot({-edge.y, edge.x}, worldPoint - corner) < 0) return false;
    }
    return true;
}

void DrawOrder::Collect(SceneObject& root) {
    _placements.clear();
    _graphics.clear();
    _states.clear();
    Add({&root, root.WorldMatrix(), root.LocalRect(), &_states.emplace_back(), root.order.value_or(0)});
    SortByOrder(_placements);
}

void DrawOrder::Apply(const DrawEffect& effect, Placement& placement) {
    if (effect == DrawEffect{}) return;
    DrawState& state = _states.emplace_back(*placement.state);
    state.tint = state.tint * effect.tint;
    state.grey |= effect.grey;
    placement.state = &state;
    placement.toWorld =
        placement.toWorld * Affine::From(placement.rect.Center() * (1 - effect.scale), 0, Vec2(effect.scale));
}

DrawOrder::Role DrawOrder::RoleOf(const Component& component) {
    const std::type_info& type = typeid(component);
    // A class has one description as a rule; comparing them by name, which is slow, is for the exceptions.
    for (const auto& [known, role] : _roles) {
        if (known == &type) return role;
    }
    for (const auto& [known, role] : _roles) {
        if (*known == type) return role;
    }
    const Role role = dynamic_cast<const Group*>(&component)          ? Role::Group
                      : dynamic_cast<const DrawModifier*>(&component) ? Role::Modifier
                      : dynamic_cast<const Graphic*>(&component)      ? Role::Graphic
                      : dynamic_cast<const OrderScope*>(&component)   ? Role::Scope
                      : dynamic_cast<const Mask*>(&component)         ? Role::Mask
                                                                      : Role::None;
    _roles.emplace_back(&type, role);
    return role;
}

void DrawOrder::Add(Placement placement) {
    const SceneObject& object = *placement.object;
    const Mask* mask = nullptr;
    bool isScope = false;
    placement.firstGraphic = static_cast<int>(_graphics.size());
    for (const auto& component : object.Components()) {
        if (!component->Enabled()) continue;
        switch (RoleOf(*component)) {
        case Role::Group:
            placement.state = &_states.emplace_back(Grouped(*placement.state, static_cast<const Group&>(*component)));
            break;
        case Role::Modifier: Apply(static_cast<const DrawModifier&>(*component).Effect(), placement); break;
        case Role::Graphic:
            _graphics.push_back(static_cast<const Graphic*>(component.get()));
            ++placement.graphicCount;
            break;
        case Role::Scope: isScope = true; break;
        case Role::Mask:
            if (!mask) mask = static_cast<const Mask*>(component.get());
            break;
        case Role::None: break;
        }
    }
    const int outerOrder = placement.order;
    if (isScope) placement.order = 0;
    const std::size_t first = _placements.size();
    _placements.push_back(placement);

    const DrawState* state = placement.state;
    if (mask) state = &_states.emplace_back(Masked(*state, placement.toWorld, mask->padding.Shrink(placement.rect)));
    for (int i = 0; i < object.ChildCount(); ++i) {
        SceneObject& child = object.Child(i);
        if (!child.Active()) continue;
        Add({&child, placement.toWorld * child.MatrixIn(placement.rect), child.RectIn(placement.rect), state,
             child.order.value_or(placement.order)});
    }

    if (!isScope) return;
    const auto scope = std::span(_placements).subspan(first);
    SortByOrder(scope);
    for (Placement& each : scope) each.order = outerOrder;
}

}  // namespace mg::inline engine
