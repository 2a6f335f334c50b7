// The base of what the player can operate. It swells under the pointer, sinks when pressed and turns grey when it
// cannot be used, all in the drawing only, so that layouts and clips keep the object's own scale and colours to
// themselves.
#pragma once

#include "engine/input/pointer.hpp"
#include "engine/render/draw_modifier.hpp"

namespace mg::inline engine {

class Control : public DrawModifier, public IHoverHandler, public IPointerDownHandler, public IPointerUpHandler {
public:
    // Raised for every control of this run that is clicked and is not silent, ahead of its own event.
    static Event<Control&>& OnAnyClick();

    // False also below a Group that is not interactable. Such a control still stops the pointer.
    bool Usable() const;

    void OnPointerEnter(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;

    bool interactable = true;
    bool feedback = true;  // answers to hover and press
    bool greyWhenDisabled = true;
    bool silent = false;

protected:
    void OnDisable() override;
    void AnnounceClick();

private:
    DrawEffect Effect() const override;
    // 1 is hovered, 0 at rest and -1 pressed.
    float Lift() const;
    void Aim();

    bool _hovered = false;
    bool _pressed = false;
    float _liftFrom = 0;
    float _liftTo = 0;
    double _liftSince = 0;
};

}  // namespace mg::inline engine
