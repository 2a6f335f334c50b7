// A switch that a click turns on or off.
#pragma once

#include "engine/widgets/control.hpp"

namespace mg::inline engine {

class Toggle : public Control, public IPointerClickHandler {
public:
    bool IsOn() const { return _isOn; }
    void SetOn(bool on);
    void SetOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEvent&) override;

    Event<bool> OnValueChanged;

private:
    void OnAwake() override { SetOnWithoutNotify(_isOn); }

    bool _isOn = false;
    Handle<SceneObject> _whenOn;
    Handle<SceneObject> _whenOff;
};

}  // namespace mg::inline engine
