// Blinks a caret in an empty field that nobody is typing in, to invite the player to type there.
#pragma once

#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Image;
class TextField;
}  // namespace mg::inline engine

namespace mg::ui {

class DrawCaretWhenInputFieldEmpty : public Component {
public:
    // Blinks a second: the field's own rate.
    static float CaretBlinkRate();
    bool NeedShowCaret() const;
    bool IsCaretVisible() const { return _isCaretVisible; }

private:
    void OnAwake() override;
    void OnLateUpdate() override;
    void OnDisable() override;
    Routine Blink();
    void ShowCaret(bool visible);

    Handle<TextField> _inputField;
    Handle<Image> _caretImage;

    RoutineHandle _blink;
    bool _isCaretVisible = false;
};

}  // namespace mg::ui
