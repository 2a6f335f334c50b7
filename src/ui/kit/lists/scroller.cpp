/*
 * Keeps a position in items and a target index, and moves the one towards the other. A drag sets
 * the position directly while OnUpdate tracks its velocity. Letting go or turning the wheel picks
 * a new index through Snap, and ScrollTo then starts a travel that OnUpdate plays out. Drag and
 * travel exclude each other: starting either drops the other.
 */
#include "ui/kit/lists/scroller.hpp"

#include <algorithm>
#include <cmath>

#include "core/scene/vector_math.hpp"
#include "engine/async/clock.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/world.hpp"

namespace mg::ui {

MG_COMPONENT(Scroller, Component, draggable, itemWidth, OnValueChanged, OnSnapped);

namespace {

constexpr float kSnapSeconds = 0.3f;
constexpr float kCoastSeconds = 0.15f;
constexpr float kLongestCoast = 0.5f;     // in items: a flick turns to the next one, and no farther
constexpr float kLongestOverpull = 0.4f;  // in items
constexpr float kVelocityTrackingRate = 20;

}  // namespace

int Scroller::Clamped(int index) const {
    return core::Clamp(index, 0, _totalCount - 1);
}

void Scroller::SetTotalCount(int count) {
    _totalCount = count;
    if (Clamped(_index) != _index) ScrollTo(_index, 0, Ease::Linear);
}

void Scroller::ScrollTo(int index, float duration, Ease ease) {
    _index = Clamped(index);
    _drag.reset();
    _travel.reset();
    if (duration > 0 && ActiveAndEnabled()) {
        _travel = {_position, Clock::Current().RealTime(), duration, ease};
        World::Current().RequestFrame();
    } else {
        SetPosition(float(_index));
    }
}

void Scroller::Snap(int index) {
    const int before = _index;
    ScrollTo(index, kSnapSeconds, Ease::OutCubic);
    // The index is compared after clamping, so falling back to the same item, or turning past the
    // last, raises nothing.
    if (_index != before) OnSnapped.Raise(_index);
}

void Scroller::SetPosition(float position) {
    if (std::exchange(_position, position) != position) OnValueChanged.Raise(position);
}

void Scroller::OnBeginDrag(const PointerEvent& event) {
    if (!draggable) return;
    _travel.reset();
    _drag = {.grabbed = _position + ItemsAt(event.pressPosition), .lastPosition = _position};
}

void Scroller::OnDrag(const PointerEvent& event) {
    if (!_drag) return;
    const float wanted = _drag->grabbed - ItemsAt(event.position);
    const float allowed = std::clamp(wanted, 0.f, float(Clamped(_totalCount)));
    // Past an end the row gives way less and less: wanted 5 with 4 as the last index gives 4 + 0.4
    // * 0.76, about 4.3, and the excess stays within 0.4 items.
    SetPosition(allowed + kLongestOverpull * std::tanh(wanted - allowed));
}

void Scroller::OnEndDrag(const PointerEvent&) {
    if (!_drag) return;
    // At position 1.3 and 2 items a second, 0.3 is added, and 1.6 rounds to item 2.
    Snap(int(std::lround(_position + std::clamp(_drag->velocity * kCoastSeconds, -kLongestCoast, kLongestCoast))));
}

void Scroller::OnScroll(const PointerEvent& event) {
    if (!draggable || _drag) return;
    // A touchpad sends fractions of a notch.
    _wheel += event.scroll.x - event.scroll.y;
    // The cast drops the fraction, which stays in _wheel: three events of 0.4 turn one item and
    // leave 0.2.
    const int notches = int(_wheel);
    _wheel -= float(notches);
    if (notches != 0) Snap(_index + notches);
}

void Scroller::OnDisable() {
    ScrollTo(_index, 0, Ease::Linear);
}

void Scroller::OnUpdate() {
    const Clock& clock = Clock::Current();
    if (const float seconds = clock.RealDelta(); _drag && seconds > 0) {
        const float latest = (_position - std::exchange(_drag->lastPosition, _position)) / seconds;
        // The old velocity's weight shrinks with the length of the frame, so the smoothing does
        // not depend on the frame rate: after 0.05 s it is exp(-1), about 0.37.
        _drag->velocity = std::lerp(latest, _drag->velocity, std::exp(-kVelocityTrackingRate * seconds));
    }
    if (!_travel) return;

    const Travel travel = *_travel;
    const float progress = float(clock.RealTime() - travel.start) / travel.duration;
    if (progress >= 1) return ScrollTo(_index, 0, Ease::Linear);
    SetPosition(std::lerp(travel.from, float(_index), Eased(travel.ease, progress)));
    World::Current().RequestFrame();
}

}  // namespace mg::ui
