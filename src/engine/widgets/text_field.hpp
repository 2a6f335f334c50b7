// A box to type in. Its label lies in a parent with a Mask, and slides there to keep the caret in view. It takes the
// desktop's keys: Ctrl+A selects everything, and Ctrl+X, Ctrl+C and Ctrl+V (or Shift+Delete, Ctrl+Insert and
// Shift+Insert) cut, copy and paste through the clipboard. A password is never cut or copied.
#pragma once

#include <string>
#include <utility>

#include "engine/input/keyboard.hpp"
#include "engine/widgets/control.hpp"

namespace mg::inline engine {

class Text;

class TextField : public Control, public IKeyboardFocus {
public:
    TextField() { feedback = greyWhenDisabled = false; }

    const std::string& Value() const { return _value; }
    // Drops control characters and whatever is beyond the limit. Only a real change is announced.
    void SetValue(const std::string& value);

    bool Focused() const;
    // Begins an edit, with the caret at the end.
    void Focus();
    void Unfocus();

    // What is selected, in code points from the start; empty when nothing is.
    std::pair<int, int> Selection() const;
    std::string SelectedText() const;

    void OnPointerDown(const PointerEvent& event) override;

    // The caret's look, for a decoration that draws one of its own; empty in a field without a caret.
    Handle<SceneObject> Caret() const { return _caret; }
    // Whole on-and-off cycles of the caret a second.
    static float CaretBlinkRate();

    int characterLimit = 0;  // 0 is none
    bool password = false;
    bool multiline = false;
    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnEndEdit;  // however the edit ends
    Event<const std::string&> OnSubmit;   // after that, if it was by Enter

private:
    void OnAwake() override;
    void OnDisable() override;
    void OnLateUpdate() override;
    void OnKey(KeyCode key, KeyModifiers modifiers) override;
    bool OnShortcut(KeyCode key, KeyModifiers modifiers);
    void OnText(std::string_view text) override;
    void OnFocusLost() override;

    int Length() const;
    void Replace(int first, int end, std::string_view text);
    // Replaces the selection, or inserts at the caret.
    void ReplaceSelection(std::string_view text);
    void SelectAll();
    void MoveCaret(int index);
    void FocusNext();
    void Show();
    void ScrollToCaret();
    void ShowSelection();
    Routine Blink();

    std::string _value;
    Handle<Text> _label;
    Handle<SceneObject> _caret;      // a child of the label
    Handle<SceneObject> _selection;  // a child of the label, laid over what is selected
    Handle<SceneObject> _placeholder;
    Handle<SceneObject> _whenFocused;

    int _caretIndex = 0;       // in code points
    int _selectionAnchor = 0;  // the other end of the selection; the caret's place when nothing is selected
    Vec2 _labelHome{0};
    bool _ellipsisAtRest = false;
    RoutineHandle _blinking;
};

}  // namespace mg::inline engine
