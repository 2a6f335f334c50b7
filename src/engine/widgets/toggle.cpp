/*
 * Holds an on or off state and shows one of two objects for it.
 */
#include "engine/widgets/toggle.hpp"

#include "engine/reflection/describe.hpp"

namespace mg::inline engine {

MG_COMPONENT(Toggle, Control, _isOn, _whenOn, _whenOff, OnValueChanged, SetOn);

void Toggle::SetOn(bool on) {
    // Stops before the event, so a handler that sets the same state again causes no loop.
    if (on == _isOn) return;
    SetOnWithoutNotify(on);
    OnValueChanged.Raise(on);
}

void Toggle::SetOnWithoutNotify(bool on) {
    _isOn = on;
    if (_whenOn) _whenOn->SetActive(on);
    if (_whenOff) _whenOff->SetActive(!on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!Usable()) return;
    AnnounceClick();
    SetOn(!_isOn);
}

}  // namespace mg::inline engine
