// Tells a click on its object from a long tap and from a drag.
#pragma once

#include "engine/input/pointer.hpp"
#include "engine/scene/component.hpp"

namespace mg::ui {

class PointerHandler : public Component, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
public:
    // Ends the press, so that its release is ignored.
    void Cancel();
    // From then on only clicks and cancellations are reported.
    void SetHandleOnlyPointerClick(bool onlyClicks) { _handleOnlyClicks = onlyClicks; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

    float clickPeriod = 0.3f;  // in real seconds; a longer press is a long tap
    bool useWorldCoords = false;
    bool separateLongTapAndDrag = false;  // a long tap never turns into a drag

    Event<> OnClick;
    Event<> OnLongTap;
    Event<> OnCanceled;
    Event<Vec2> OnPointerDownEvent;
    Event<Vec2> OnDragEvent;
    Event<Vec2> OnPointerUpEvent;  // ends a long tap or a drag, never a click

protected:
    void OnDisable() override { _press.reset(); }

private:
    struct Press {
        double time = 0;
        bool longTap = false;
        bool dragged = false;
    };

    void OnUpdate() override;
    void Report(const Event<Vec2>& event, const PointerEvent& pointer) const;

    bool _handleOnlyClicks = false;
    std::optional<Press> _press;
};

}  // namespace mg::ui
