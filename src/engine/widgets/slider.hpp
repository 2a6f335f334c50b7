// A number that is chosen along a horizontal track. One that is not interactable serves as a progress bar.
#pragma once

#include "engine/widgets/control.hpp"

namespace mg::inline engine {

class Slider : public Control, public IDragHandler {
public:
    Slider() { feedback = greyWhenDisabled = false; }

    float Value() const { return _value; }
    // Kept within the range. Only a real change is announced.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetRange(float minValue, float maxValue);

    void OnPointerDown(const PointerEvent& event) override { OnDrag(event); }
    void OnDrag(const PointerEvent& event) override;

    Event<float> OnValueChanged;

private:
    void OnAwake() override { SetValueWithoutNotify(_value); }

    float _value = 0;
    float _minValue = 0;
    float _maxValue = 1;
    bool _wholeNumbers = false;
    Handle<SceneObject> _fill;  // stretches from its parent's left edge
    Handle<SceneObject> _knob;  // travels across its parent
};

}  // namespace mg::inline engine
