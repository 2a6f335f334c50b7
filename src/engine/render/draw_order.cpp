/*
 * Flattens a tree of objects into a list of placements sorted from back to front, each with its
 * world matrix, rectangle and inherited state. Find caches the nodes, their effects and their
 * graphics in tree order, and runs again only when the root or the shape revision differs. The
 * walk over that cache reads the current fields: a parent comes before its children, who build on
 * its placement and on its entry in _inner. Sorting waits until the walk is over, since nodes and
 * placements share their indices till then.
 */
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

// How many objects ahead a walk asks for memory that it will read.
constexpr std::size_t kLookAhead = 8;

// The alpha is clamped before it multiplies in, so it can fade what is below but not strengthen
// it: alphas of 0.5 and 2 give a factor of 0.5. Grey stays on once set, while blocksPointer and
// interactable hold only if each nested group agrees.
DrawState Grouped(DrawState state, const Group& group) {
    state.tint = state.tint * group.tint;
    state.tint.a *= std::clamp(group.alpha, 0.f, 1.f);
    state.grey |= group.grey;
    state.blocksPointer &= group.blocksPointer;
    state.interactable &= group.interactable;
    return state;
}

// The upright box shrinks with each mask, while a turned mask replaces the four corners of one
// further out. An upright mask leaves those corners as they are.
DrawState Masked(DrawState state, const Affine& toWorld, const Rect& rect) {
    const Rect bounds = rect.Empty() ? Rect{} : toWorld.Bounds(rect);
    state.clip = state.clip ? state.clip->Intersection(bounds) : bounds;
    if (toWorld.x.y != 0 || toWorld.y.x != 0) {
        state.turnedClip = {toWorld * rect.min, toWorld * rect.At({1, 0}), toWorld * rect.max,
                            toWorld * rect.At({0, 1})};
        // A mirrored matrix makes the corners run clockwise, and the tests against their edges
        // would then keep the outside.
        if (toWorld.Determinant() < 0) std::ranges::reverse(*state.turnedClip);
    }
    return state;
}

// The sort is stable, so that objects of equal order keep the order of the tree. The check spares
// a list that is already in order the cost of sorting.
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
        // The edge turned a quarter counter-clockwise points inward: a bottom edge of (1, 0) gives
        // (0, 1). A point right on an edge gives 0 and counts as visible.
        if (glm::dot({-edge.y, edge.x}, worldPoint - corner) < 0) return false;
    }
    return true;
}

void DrawOrder::Collect(SceneObject& root) {
    if (&root != _root || SceneObject::ShapeRevision() != _revision) {
        _nodes.clear();
        _effects.clear();
        _graphics.clear();
        Find(root, -1);
        _root = &root;
        _revision = SceneObject::ShapeRevision();
    }

    _placements.clear();
    _inner.clear();
    // A deque that grows at its end does not move its elements, so placements can hold pointers
    // into it. They last until the next Collect.
    _states.clear();
    // Room for all at once, so that a child may read its parent's placement while it is added.
    _placements.reserve(_nodes.size());
    bool inOrder = true;
    std::vector<std::pair<std::size_t, int>> scopes;
    for (std::size_t i = 0; i < _nodes.size(); ++i) {
        // The objects lie all over the memory: ask for the next ones' placement fields while this one is worked out.
        if (i + kLookAhead < _nodes.size()) _nodes[i + kLookAhead].object->Prefetch();
        const Node& node = _nodes[i];
        SceneObject& object = *node.object;
        Placement placement;
        if (node.parent < 0) {
            placement = {&object, object.WorldMatrix(), object.LocalRect(), &_states.emplace_back(),
                         object.order.value_or(0)};
        } else {
            // A child without an order of its own takes its parent's, which is 0 right below a
            // scope.
            const Placement& outer = _placements[std::size_t(node.parent)];
            placement = {&object, outer.toWorld * object.MatrixIn(outer.rect), object.RectIn(outer.rect),
                         _inner[std::size_t(node.parent)], object.order.value_or(outer.order)};
        }
        placement.firstGraphic = node.firstGraphic;
        placement.graphicCount = node.graphicCount;

        const Mask* mask = nullptr;
        bool isScope = false;
        for (const auto& [component, role] : std::span(_effects).subspan(node.firstEffect, node.effectCount)) {
            // Tested here and not in Find, so that a component switched on or off counts even
            // while the cached walk is reused.
            if (!component->Enabled()) continue;
            switch (role) {
            case Role::Group:
                placement.state =
                    &_states.emplace_back(Grouped(*placement.state, static_cast<const Group&>(*component)));
                break;
            case Role::Modifier: Apply(static_cast<const DrawModifier&>(*component).Effect(), placement); break;
            case Role::Scope: isScope = true; break;
            case Role::Mask:
                // The first enabled mask counts. It is applied after the loop, once the modifiers
                // have settled toWorld.
                if (!mask) mask = static_cast<const Mask*>(component);
                break;
            default: break;
            }
        }
        // Keeps the order that the scope shows to the outside, then counts from 0 within. A scope
        // of order 5 with children of 3 and 1 is sorted as 0, 1, 3, and then all three get 5.
        if (isScope) {
            scopes.emplace_back(_placements.size(), placement.order);
            placement.order = 0;
        }
        inOrder = inOrder && (_placements.empty() || _placements.back().order <= placement.order);
        _inner.push_back(mask ? &_states.emplace_back(
                                    Masked(*placement.state, placement.toWorld, mask->padding.Shrink(placement.rect)))
                              : placement.state);
        _placements.push_back(placement);
    }

    if (scopes.empty() && inOrder) return;
    // Inner scopes come later in the walk, and are settled before the scopes around them.
    for (auto scope = scopes.rbegin(); scope != scopes.rend(); ++scope) {
        const auto [first, outerOrder] = *scope;
        // Sorting an inner scope moves placements only inside its own range, so the ranges of the
        // scopes around it still hold.
        const auto span = std::span(_placements).subspan(first, std::size_t(_nodes[first].end) - first);
        SortByOrder(span);
        for (Placement& each : span) each.order = outerOrder;
    }
    SortByOrder(_placements);
}

void DrawOrder::Apply(const DrawEffect& effect, Placement& placement) {
    // Without a change the placement goes on sharing the state it has.
    if (effect == DrawEffect{}) return;
    DrawState& state = _states.emplace_back(*placement.state);
    state.tint = state.tint * effect.tint;
    state.grey |= effect.grey;
    placement.state = &state;
    // The shift keeps the centre in place: for a centre of (10, 20) and a scale of 2 it is (-10,
    // -20), and 10 * 2 - 10 is 10 again. Children inherit the scale through toWorld.
    placement.toWorld =
        placement.toWorld * Affine::From(placement.rect.Center() * (1 - effect.scale), 0, Vec2(effect.scale));
}

// Looks a class up by address, then by equality, and tests its bases only if both fail. The stored
// pointers stay valid because type_info objects live until the program ends.
DrawOrder::Role DrawOrder::RoleOf(const Component& component) {
    const std::type_info& type = typeid(component);
    // A class has one description as a rule; comparing them by name, which is slow, is for the exceptions.
    for (const auto& [known, role] : _roles) {
        if (known == &type) return role;
    }
    for (const auto& [known, role] : _roles) {
        if (*known == type) return role;
    }
    // These are casts rather than comparisons of types, so that classes derived from Graphic or
    // DrawModifier get the role of their base.
    const Role role = dynamic_cast<const Group*>(&component)          ? Role::Group
                      : dynamic_cast<const DrawModifier*>(&component) ? Role::Modifier
                      : dynamic_cast<const Graphic*>(&component)      ? Role::Graphic
                      : dynamic_cast<const OrderScope*>(&component)   ? Role::Scope
                      : dynamic_cast<const Mask*>(&component)         ? Role::Mask
                                                                      : Role::None;
    _roles.emplace_back(&type, role);
    return role;
}

// Takes the object's components before going to its children, so that its effects and its graphics
// each form one unbroken run. An inactive child is left out with all below it, but the root itself
// is not tested.
void DrawOrder::Find(SceneObject& object, int parent) {
    const int index = static_cast<int>(_nodes.size());
    Node& node = _nodes.emplace_back(&object, parent, 0, static_cast<int>(_effects.size()), 0,
                                     static_cast<int>(_graphics.size()), 0);
    for (const auto& component : object.Components()) {
        const Role role = RoleOf(*component);
        if (role == Role::Graphic) {
            _graphics.push_back(static_cast<const Graphic*>(component.get()));
            ++node.graphicCount;
        } else if (role != Role::None) {
            _effects.push_back({component.get(), role});
            ++node.effectCount;
        }
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        if (SceneObject& child = object.Child(i); child.Active()) Find(child, index);
    }
    // The children may have made _nodes reallocate, which leaves the reference from above
    // dangling, so the node is looked up by index.
    _nodes[std::size_t(index)].end = static_cast<int>(_nodes.size());
}

}  // namespace mg::inline engine
