// Turns the pointer's movements, presses and releases into the events of pointer.hpp.
#pragma once

#include <vector>

#include "engine/input/pointer.hpp"

namespace mg::inline engine {

class PointerRouter {
public:
    // How far a press must travel to become a drag, in reference pixels.
    static constexpr float kDragThreshold = 12;

    void Move(Vec2 position);
    void Press();
    void Release();
    void Scroll(Vec2 notches);
    // The pointer is outside the window, and hovers over nothing until it moves again.
    void Leave();
    // Looks again at what is under the pointer, as things also move beneath a still one.
    void RefreshHover();

    const PointerEvent& State() const { return _event; }
    bool Held() const { return _held; }

private:
    void BeginDrag();

    PointerEvent _event;
    Handle<SceneObject> _clickTarget;
    std::vector<Handle<SceneObject>> _hovered;  // the hit object, then its ancestors
    bool _held = false;
    bool _inside = false;
};

}  // namespace mg::inline engine
