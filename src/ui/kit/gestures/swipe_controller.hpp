// Reports a quick drag over its object, however short, with its direction.
#pragma once

#include "engine/input/pointer.hpp"
#include "engine/scene/component.hpp"

namespace mg::ui {

class SwipeController : public Component, public IDragHandler {
public:
    enum class SwipeDirection { Up, Down, Left, Right, Horizontal, Veritcal };

    static bool IsHorizontal(SwipeDirection direction);

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent&) override {}
    void OnEndDrag(const PointerEvent& event) override;

    float swipeDuration = 0.5f;  // in real seconds, at most
    Event<SwipeDirection> OnSwipe;
    Event<SwipeDirection> OnSwipeSimple;  // only the axis

private:
    double _startDragTime = 0;
    Vec2 _startDragPos{};
};

}  // namespace mg::ui
