/*
 * Sorts a press into click, long tap or drag. The state lives in _press from pointer down until
 * release, Cancel or disabling, and without it the other handlers do nothing. Only a press that
 * became neither a long tap nor a drag ends in OnClick.
 */
#include "ui/kit/gestures/pointer_handler.hpp"

#include "engine/async/clock.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/world.hpp"

namespace mg::ui {

MG_COMPONENT(PointerHandler, Component, clickPeriod, useWorldCoords, separateLongTapAndDrag, _handleOnlyClicks, OnClick,
             OnLongTap, OnCanceled, OnPointerDownEvent, OnDragEvent, OnPointerUpEvent, Cancel,
             SetHandleOnlyPointerClick);

void PointerHandler::Cancel() {
    if (std::exchange(_press, std::nullopt)) OnCanceled.Raise();
}

void PointerHandler::OnPointerDown(const PointerEvent& event) {
    _press = Press{.time = Clock::Current().RealTime()};
    Report(OnPointerDownEvent, event);
}

void PointerHandler::OnUpdate() {
    if (!_press || _press->dragged || _press->longTap) return;
    // Keeps frames coming while the press is undecided, so that the long tap is noticed even if
    // nothing else moves.
    World::Current().RequestFrame();
    if (Clock::Current().RealTime() - _press->time <= clickPeriod) return;
    // Set even when only clicks are reported, so that a long press doesn't end as a click. With a
    // period of 0.3, a release after 0.5 seconds raises no OnClick.
    _press->longTap = true;
    if (!_handleOnlyClicks) OnLongTap.Raise();
}

void PointerHandler::OnDrag(const PointerEvent& event) {
    if (!_press || (separateLongTapAndDrag && _press->longTap)) return;
    _press->dragged = true;
    Report(OnDragEvent, event);
}

void PointerHandler::OnPointerUp(const PointerEvent& event) {
    // Taken out before any event is raised, so a listener that calls Cancel finds no press and
    // OnCanceled stays silent.
    const auto press = std::exchange(_press, std::nullopt);
    if (!press) return;
    if (press->longTap || press->dragged) {
        Report(OnPointerUpEvent, event);
    } else {
        OnClick.Raise();
    }
}

void PointerHandler::Report(const Event<Vec2>& event, const PointerEvent& pointer) const {
    if (!_handleOnlyClicks) event.Raise(useWorldCoords ? pointer.position : pointer.ScreenPosition());
}

}  // namespace mg::ui
