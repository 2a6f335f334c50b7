/*
 * Moves a content object behind a viewport by drag, wheel and momentum, and keeps a scrollbar in
 * step with it. Pointer events move the content directly or leave velocity and _wheelRemaining
 * behind, which OnLateUpdate then spends frame by frame. Everything that limits movement goes
 * through Correction, the shift that would bring the content back within its limits. The scrollbar
 * stores no scroll position: it reads the view's normalized position every frame and sets it when
 * dragged.
 */
#include "engine/widgets/scroll_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/async/clock.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/graphic.hpp"
#include "engine/widgets/layout.hpp"

namespace mg::inline engine {

MG_COMPONENT(ScrollView, Component, content, viewport, horizontal, vertical, movement, inertia, wheelStep,
             OnValueChanged, StopMovement);
MG_COMPONENT(Scrollbar, Component, view, thumb);

namespace {

// Rates are per second, of an exponential approach.
constexpr float kFrictionRate = 3;
constexpr float kSpringRate = 14;
constexpr float kWheelRate = 18;
constexpr float kVelocityTrackingRate = 20;
constexpr float kRestingSpeed = 4;
constexpr float kRestingDistance = 0.25f;
constexpr float kNegligible = 0.01f;
// Caps the time step, so that one slow frame does not throw the content far.
constexpr float kLongestStep = 0.05f;
constexpr float kShortestThumb = 48;

float Approach(float rate, float seconds) {
    // The share of the remaining way covered in this time. It does not depend on the frame rate,
    // as two half steps leave as much as one whole step. At a rate of 14, 0.05 seconds cover about
    // half.
    return 1 - std::exp(-rate * seconds);
}

// How far the content follows a pull beyond its limit: ever less, and never by a whole view.
float RubberBand(float pull, float viewExtent) {
    constexpr float kGive = 0.5f;
    // In a view of 400, a pull of 200 gives 100 / (1 + 100 / 400) = 80.
    return viewExtent > 0 ? pull * kGive / (1 + std::abs(pull) * kGive / viewExtent) : 0;
}

}  // namespace

Rect ScrollView::ContentBounds() const {
    const Rect view = Viewport().LocalRect();
    const Rect bounds = content->MatrixIn(view).Bounds(content->RectIn(view));
    const Vec2 shortfall = glm::max(view.Size() - bounds.Size(), 0.f);
    // Content smaller than the view is widened to the view's size, divided by its pivot. If it is
    // 100 too short and its pivot is at the top, all 100 are added below, so it rests at the top.
    return {bounds.min - shortfall * content->pivot, bounds.max + shortfall * (1.f - content->pivot)};
}

Vec2 ScrollView::Overflow() const {
    const Vec2 overflow = ContentBounds().Size() - Viewport().Size();
    // An overflow below kNegligible becomes 0, so rounding does not make content that fits
    // scrollable.
    return overflow * glm::step(kNegligible, overflow);
}

Vec2 ScrollView::Correction() const {
    const Rect view = Viewport().LocalRect();
    const Rect bounds = ContentBounds();
    // The bounds are never smaller than the view, so a gap can open on one side only. With a view
    // from 0 to 400 and bounds from 30 to 530, the shift is -30.
    Vec2 shift = glm::min(view.min - bounds.min, 0.f) + glm::max(view.max - bounds.max, 0.f);
    for (const int axis : {0, 1}) {
        if (!Scrolls(axis) || std::abs(shift[axis]) < kNegligible) shift[axis] = 0;
    }
    return shift;
}

Vec2 ScrollView::NormalizedPosition() const {
    const Vec2 hidden = Viewport().LocalRect().min - ContentBounds().min;
    const Vec2 overflow = Overflow();
    // 0 shows the low end and 1 the high end. Where nothing overflows, the answer is the left and
    // the top.
    return {overflow.x > 0 ? hidden.x / overflow.x : 0, overflow.y > 0 ? hidden.y / overflow.y : 1};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    for (const int axis : {0, 1}) SetNormalizedPosition(axis, position[axis]);
}

void ScrollView::SetNormalizedPosition(int axis, float position) {
    if (!Scrolls(axis)) return;
    // The content may have changed since the last layout, and its bounds must be up to date before
    // they are measured.
    RebuildLayout(*content);
    const float hidden = Viewport().LocalRect().min[axis] - ContentBounds().min[axis];
    // With 100 hidden, an overflow of 500 and a position of 0.5, the content moves by 100 - 250 =
    // -150, after which 250 are hidden.
    content->position[axis] += hidden - position * Overflow()[axis];
    velocity[axis] = _wheelRemaining[axis] = 0;
}

void ScrollView::StopMovement() {
    velocity = _wheelRemaining = {};
}

void ScrollView::Clamp() {
    content->position += Correction();
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    _dragging = true;
    // Keeps the grabbed point under the pointer: each drag adds this offset to the pointer's
    // place.
    _grabOffset = content->position - Viewport().ToLocal(event.position);
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!_dragging) return;
    const Vec2 wanted = Viewport().ToLocal(event.position) + _grabOffset;
    for (const int axis : {0, 1}) {
        if (!Scrolls(axis)) continue;
        content->position[axis] = wanted[axis];
        // Measured only after the wanted position is set. The content first goes back to its
        // limit, and an elastic view then lets it out again by the damped part of the pull.
        const float correction = Correction()[axis];
        content->position[axis] += correction;
        if (movement == Movement::Elastic) content->position[axis] -= RubberBand(correction, Viewport().Size()[axis]);
    }
}

void ScrollView::OnScroll(const PointerEvent& event) {
    Vec2 shift = -event.scroll * wheelStep;
    // Most wheels turn one way only, and a row should answer to them too.
    if (!vertical) shift = {shift.x - shift.y, 0};
    if (!horizontal) shift.x = 0;
    velocity = {};
    _wheelRemaining += shift;
}

void ScrollView::OnDisable() {
    _dragging = false;
    StopMovement();
}

void ScrollView::OnLateUpdate() {
    const float seconds = std::min(Clock::Current().RealDelta(), kLongestStep);
    // A step of 0 must not get through, because the drag branch divides by it.
    if (!content || seconds <= 0) return;

    if (!_dragging) {
        FollowWheel(seconds);
        for (const int axis : {0, 1}) Coast(axis, seconds);
    } else if (inertia) {
        // Tracks the drag's speed, smoothed over several frames, so that the content coasts on
        // when it is let go.
        const Vec2 latest = (content->position - _lastPosition) / seconds;
        velocity = glm::mix(velocity, latest, Approach(kVelocityTrackingRate, seconds));
    }
    // Compares with the position at the last late update, so moves made by a drag or by
    // SetNormalizedPosition are reported here too.
    if (std::exchange(_lastPosition, content->position) != content->position)
        OnValueChanged.Raise(NormalizedPosition());
}

void ScrollView::FollowWheel(float seconds) {
    if (_wheelRemaining == Vec2(0)) return;
    // An exponential approach never quite arrives, so the last quarter of a unit is taken in one
    // step.
    const bool arrives = glm::length(_wheelRemaining) < kRestingDistance;
    const Vec2 step = _wheelRemaining * (arrives ? 1 : Approach(kWheelRate, seconds));
    content->position += step;
    // Must be tested before Clamp removes the evidence: on reaching a limit, the rest of the
    // wheel's movement is dropped.
    _wheelRemaining = Correction() == Vec2(0) ? _wheelRemaining - step : Vec2(0);
    Clamp();
}

void ScrollView::Coast(int axis, float seconds) {
    float& speed = velocity[axis];
    // Only the speed is cleared here. The code below still runs, so content left beyond its limit
    // springs back.
    if (!Scrolls(axis) || !inertia || std::abs(speed) < kRestingSpeed) speed = 0;
    content->position[axis] += speed * seconds;

    const float correction = Correction()[axis];
    if (correction == 0) {
        speed *= 1 - Approach(kFrictionRate, seconds);
    } else if (movement == Movement::Clamped || std::abs(correction) < kRestingDistance) {
        content->position[axis] += correction;
        speed = 0;
    } else {
        content->position[axis] += correction * Approach(kSpringRate, seconds);
        // Braking at twice the spring's rate makes the momentum die away sooner than the content
        // returns.
        speed *= 1 - Approach(2 * kSpringRate, seconds);
    }
}

int Scrollbar::Axis() const {
    return view->vertical ? 1 : 0;
}

void Scrollbar::OnPointerDown(const PointerEvent& event) {
    const bool onThumb = thumb->LocalRect().Contains(thumb->ToLocal(event.position));
    // A press beside the thumb leaves no offset, so the thumb centres on the pointer.
    _grabOffset = onThumb ? (thumb->LocalPosition() - Object().ToLocal(event.position))[Axis()] : 0;
    OnDrag(event);
}

void Scrollbar::OnDrag(const PointerEvent& event) {
    const int axis = Axis();
    const float length = thumb->Size()[axis];
    const float travel = Object().Size()[axis] - length;
    // A thumb that fills its track cannot move, and the division below would fail.
    if (travel <= 0) return;
    const float start = Object().ToLocal(event.position)[axis] + _grabOffset - length / 2;
    view->SetNormalizedPosition(axis, std::clamp((start - Object().LocalRect().min[axis]) / travel, 0.f, 1.f));
}

void Scrollbar::OnLateUpdate() {
    if (!view || !view->content || !thumb) return;
    const int axis = Axis();
    const float overflow = view->Overflow()[axis];
    const float track = Object().Size()[axis];
    const bool needed = overflow > 0 && track > 0;
    thumb->SetActive(needed);
    if (auto* groove = Object().Find<Graphic>()) groove->SetEnabled(needed);
    if (!needed) return;

    const float shown = view->Viewport().Size()[axis];
    // With 400 shown and 600 hidden the share is 0.4. On a track of 100, the shortest thumb asks
    // for 0.48 and wins. A track shorter than that thumb is filled whole.
    const float share = std::min(std::max(shown / (shown + overflow), kShortestThumb / track), 1.f);
    // An elastic pull takes the position outside 0 to 1, hence the clamp. The factor 1 - share
    // makes the thumb end exactly at the end of the track.
    thumb->anchorMin[axis] = std::clamp(view->NormalizedPosition()[axis], 0.f, 1.f) * (1 - share);
    thumb->anchorMax[axis] = thumb->anchorMin[axis] + share;
    thumb->size[axis] = thumb->position[axis] = 0;
}

}  // namespace mg::inline engine
