// One narrator of the tutorials: a figure with a speech bubble whose text types out letter by letter.
#pragma once

#include <string>

#include "engine/math/geometry.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::ui {
class TextTyping;
}

namespace mg::flow {

class TutorialNarrator : public Component {
public:
    // Matched without regard to letter case.
    std::string id;
    // Raised when a typing has finished, however it ended.
    Event<> OnTypingDone;

    // The bubble's current text.
    std::string Message() const;
    // A localization key, or a ready text when it is none.
    void SetMessage(const std::string& value);

    bool IsTextAnimationRunning() const { return _isTextAnimationRunning; }
    bool HasTyping() const { return bool(_textTyping); }
    void SkipTypingAnimation();

    // A place of this narrator's own for the ask for a tap, beside its bubble, or null; and whether it comes before the
    // frame's places. A narrator high on the screen has it under its bubble, first, since its steps talk about what
    // lies at the foot of the screen.
    SceneObject* TapToContinueHint() const { return _tapToContinueHint.Get(); }
    bool TapToContinueHintFirst() const { return _tapToContinueHintFirst; }
    // The bubble, in world space.
    Rect BubbleBounds() const;

private:
    Handle<Text> _message;
    Handle<ui::TextTyping> _textTyping;      // may be absent: the text then shows at once
    Handle<SceneObject> _tapToContinueHint;  // may be absent
    bool _tapToContinueHintFirst = false;

    bool _isTextAnimationRunning = false;
};

}  // namespace mg::flow
