// What a component implements to hear from the pointer. An event goes to the nearest object, at or above the one that
// was hit, which has an enabled receiver of that kind, and there to every such receiver.
#pragma once

#include "engine/math/geometry.hpp"
#include "engine/scene/handle.hpp"

namespace mg::inline engine {

class SceneObject;

// A plain value, which may be kept or passed on to another receiver. Points are in world space.
struct PointerEvent {
    Vec2 position{};
    Vec2 pressPosition{};
    Vec2 delta{};                 // since the previous movement
    Vec2 scroll{};                // in notches of the wheel; y is positive away from the player
    Handle<SceneObject> hit;      // the topmost object under the pointer
    Handle<SceneObject> pressed;  // the one that will get the release
    Handle<SceneObject> dragged;  // the one that gets the drag, once it begins
    bool dragging = false;

    // In pixels from the lower left corner of the window.
    Vec2 ScreenPosition() const;
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

// Goes to the pressed object wherever the pointer is, and early if another object's drag takes the gesture over.
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

// A press and a release over the same receiver.
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

// Unlike the others, these go to the hit object and to all its ancestors.
struct IHoverHandler {
    virtual ~IHoverHandler() = default;
    virtual void OnPointerEnter(const PointerEvent& event) = 0;
    virtual void OnPointerExit(const PointerEvent& event) = 0;
};

// Makes its object a drag target.
struct IDragHandler {
    virtual ~IDragHandler() = default;
    // At the press, before anybody knows whether it will become a drag.
    virtual void OnPotentialDrag(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}
};

// A drag was released over this object. It comes before the dragged object's OnEndDrag.
struct IDropHandler {
    virtual ~IDropHandler() = default;
    virtual void OnDrop(const PointerEvent& event) = 0;
};

struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEvent& event) = 0;
};

}  // namespace mg::inline engine
