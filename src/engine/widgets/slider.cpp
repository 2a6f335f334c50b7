/*
 * Turns a number within a range into anchors for the fill and the knob, and a pointer's place back
 * into a number. Setting, dragging and a new range all end in SetValueWithoutNotify, which rounds
 * and clamps.
 */
#include "engine/widgets/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/reflection/describe.hpp"

namespace mg::inline engine {

MG_COMPONENT(Slider, Control, _value, _minValue, _maxValue, _wholeNumbers, _fill, _knob, OnValueChanged, SetValue);

void Slider::SetValue(float value) {
    const float before = _value;
    SetValueWithoutNotify(value);
    if (_value != before) OnValueChanged.Raise(_value);
}

void Slider::SetValueWithoutNotify(float value) {
    _value = std::max(_minValue, std::min(_wholeNumbers ? std::round(value) : value, _maxValue));
    if (_knob) _knob->anchorMin.x = _knob->anchorMax.x = NormalizedValue();
    if (_fill) {
        _fill->anchorMin.x = 0;
        _fill->anchorMax.x = NormalizedValue();
    }
}

float Slider::NormalizedValue() const {
    // An empty range gives 0 instead of a division by zero.
    return _maxValue > _minValue ? (_value - _minValue) / (_maxValue - _minValue) : 0;
}

void Slider::SetRange(float minValue, float maxValue) {
    _minValue = minValue;
    _maxValue = maxValue;
    SetValue(_value);
}

void Slider::OnDrag(const PointerEvent& event) {
    const SceneObject& track = _knob ? *_knob->Parent() : Object();
    const Rect rect = track.LocalRect();
    if (!Usable() || rect.Size().x <= 0) return;
    // On a track 200 wide with a range of 0 to 10, a pointer 50 from the left gives 2.5.
    SetValue(std::lerp(_minValue, _maxValue, (track.ToLocal(event.position).x - rect.min.x) / rect.Size().x));
}

}  // namespace mg::inline engine
