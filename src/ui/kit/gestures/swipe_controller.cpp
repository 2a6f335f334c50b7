/*
 * Turns a drag that ends within swipeDuration into two events, first the direction and then its
 * axis.
 */
#include "ui/kit/gestures/swipe_controller.hpp"

#include <cmath>

#include "engine/async/clock.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::ui {

MG_COMPONENT(SwipeController, Component, swipeDuration, OnSwipe, OnSwipeSimple);

bool SwipeController::IsHorizontal(SwipeDirection direction) {
    using enum SwipeDirection;
    return direction == Left || direction == Right || direction == Horizontal;
}

void SwipeController::OnBeginDrag(const PointerEvent& event) {
    _startDragTime = Clock::Current().RealTime();
    // A mouse can cover a whole flick in the one movement that begins the drag.
    _startDragPos = event.pressPosition;
}

void SwipeController::OnEndDrag(const PointerEvent& event) {
    // A slower drag reports nothing; one of exactly swipeDuration still counts.
    if (Clock::Current().RealTime() - _startDragTime > swipeDuration) return;
    using enum SwipeDirection;
    const Vec2 way = event.position - _startDragPos;
    // A tie goes to the horizontal axis, so (-30, 30) is Left, and a drag that ends where it was
    // pressed is Right.
    const bool horizontal = std::abs(way.x) >= std::abs(way.y);
    OnSwipe.Raise(horizontal ? (way.x < 0 ? Left : Right) : (way.y < 0 ? Down : Up));
    OnSwipeSimple.Raise(horizontal ? Horizontal : Veritcal);
}

}  // namespace mg::ui
