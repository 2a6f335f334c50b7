#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/geometry.hpp"

namespace mg::inline engine {

class Component;
class Graphic;
class SceneObject;
struct DrawEffect;

// What the groups and masks over an object add up to.
struct DrawState {
    Color tint;
    bool grey = false;
    bool blocksPointer = true;
    bool interactable = true;
    // In the world: the upright box that all masks leave, and the innermost turned one, counter-clockwise.
    std::optional<Rect> clip;
    std::optional<std::array<Vec2, 4>> turnedClip;

    // Whether the masks leave this point visible.
    bool Shows(Vec2 worldPoint) const;
};

struct Placement {
    SceneObject* object;
    Affine toWorld;
    Rect rect;  // the object's LocalRect()
    const DrawState* state;
    int order;
    int firstGraphic = 0, graphicCount = 0;
};

// An object and its active descendants as they stand now, from back to front. Drawing and the hit test both go by this,
// so what is seen on top is what gets the click.
class DrawOrder {
public:
    DrawOrder() = default;
    explicit DrawOrder(SceneObject& root) { Collect(root); }
    DrawOrder(const DrawOrder&) = delete;

    // Starts over, keeping the memory. Groups and masks above the root are not looked at. While no tree has changed
    // shape, the objects and components found last time are taken again, and only their fields are read.
    void Collect(SceneObject& root);

    auto begin() const { return _placements.begin(); }
    auto end() const { return _placements.end(); }
    // All the graphics, in the order of the tree, and those of one object.
    std::span<const Graphic* const> Graphics() const { return _graphics; }
    std::span<const Graphic* const> GraphicsOf(const Placement& placement) const {
        return std::span(_graphics).subspan(placement.firstGraphic, placement.graphicCount);
    }

private:
    // What a component means to the walk, which depends on its class alone.
    enum class Role : std::uint8_t { None, Group, Modifier, Graphic, Scope, Mask };

    // An active object found by the walk, in the order of the walk.
    struct Node {
        SceneObject* object;
        int parent;  // -1 for the root
        int end;     // one past its last descendant
        int firstEffect, effectCount;
        int firstGraphic, graphicCount;
    };
    struct Effect {
        const Component* component;
        Role role;
    };

    Role RoleOf(const Component& component);
    void Find(SceneObject& object, int parent);
    void Apply(const DrawEffect& effect, Placement& placement);

    // The shape of the tree as the last walk found it.
    SceneObject* _root = nullptr;
    std::uint64_t _revision = 0;
    std::vector<Node> _nodes;
    std::vector<Effect> _effects;
    std::vector<const Graphic*> _graphics;

    std::vector<Placement> _placements;
    // For each placement, what its children begin with: its state, within its mask if it has one.
    std::vector<const DrawState*> _inner;
    std::deque<DrawState> _states;
    // The classes met so far, so that each is asked about its bases once and not every frame.
    std::vector<std::pair<const std::type_info*, Role>> _roles;
};

}  // namespace mg::inline engine
