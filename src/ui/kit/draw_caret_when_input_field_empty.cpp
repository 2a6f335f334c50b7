#include "ui/kit/draw_caret_when_input_field_empty.hpp"

#include <cmath>

#include "engine/async/clock.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/widgets/text_field.hpp"

namespace mg::ui {

MG_COMPONENT(DrawCaretWhenInputFieldEmpty, Component, _inputField, _caretImage);

float DrawCaretWhenInputFieldEmpty::CaretBlinkRate() {
    return TextField::CaretBlinkRate();
}

bool DrawCaretWhenInputFieldEmpty::NeedShowCaret() const {
    return _inputField && !_inputField->Focused() && _inputField->Value().empty();
}

void DrawCaretWhenInputFieldEmpty::OnAwake() {
    // Copies the colour and width of the field's own caret, so that the two look alike.
    if (const Handle<SceneObject> caret = _inputField->Caret()) {
        if (const Image* look = caret->Find<Image>()) _caretImage->color = look->color;
        _caretImage->Object().size.x = caret->Size().x;
    }
    ShowCaret(false);
}

void DrawCaretWhenInputFieldEmpty::OnLateUpdate() {
    if (!NeedShowCaret()) {
        if (_blink.Running()) {
            _blink.Stop();
            ShowCaret(false);
        }
        return;
    }
    // Started only when not running, or the blink would begin anew each frame and the caret would
    // stay lit.
    if (!_blink.Running()) _blink = StartRoutine(Blink());
}

void DrawCaretWhenInputFieldEmpty::OnDisable() {
    _blink.Stop();
    ShowCaret(false);
}

// Sleeps between the switches rather than looking every frame, so that a field left empty lets the screen rest; the
// late update ends the blinking as soon as it is no longer wanted.
Routine DrawCaretWhenInputFieldEmpty::Blink() {
    const double period = 1.0 / CaretBlinkRate();
    const double start = Clock::Current().RealTime();
    while (true) {
        // The caret is lit for the first half of each period. At 2 blinks a second the period is
        // 0.5: phase 0.1 is lit and sleeps 0.15, phase 0.4 is dark and sleeps 0.1. Measuring from
        // the start keeps late wake-ups from adding up.
        const double phase = std::fmod(Clock::Current().RealTime() - start, period);
        const bool visible = phase < period / 2;
        ShowCaret(visible);
        co_await RealSeconds((visible ? period / 2 : period) - phase);
    }
}

void DrawCaretWhenInputFieldEmpty::ShowCaret(bool visible) {
    // The image's real state is compared too, because the flag starts as false while the image may
    // start active; OnAwake relies on this to hide it.
    if (_isCaretVisible == visible && _caretImage->Object().Active() == visible) return;
    _isCaretVisible = visible;
    _caretImage->Object().SetActive(visible);
}

}  // namespace mg::ui
