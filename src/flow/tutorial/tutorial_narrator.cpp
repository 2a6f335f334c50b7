#include "flow/tutorial/tutorial_narrator.hpp"

#include <algorithm>
#include <cctype>

#include "app/localization/l10n.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"
#include "ui/kit/text_typing.hpp"

namespace mg::flow {

MG_COMPONENT(TutorialNarrator, Component, id, _message, _textTyping, _tapToContinueHint, _tapToContinueHintFirst,
             OnTypingDone, SkipTypingAnimation);

namespace {

bool IsBlank(const std::string& text) {
    return std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

std::string TutorialNarrator::Message() const {
    return _message->text;
}

void TutorialNarrator::SetMessage(const std::string& value) {
    // The typing still under way belongs to the old text: it ends now, so that its end is not taken for the new one's.
    if (_isTextAnimationRunning) SkipTypingAnimation();
    _message->SetText(!value.empty() && app::HasL10n(value) ? app::L10n(value) : value);
    if (IsBlank(value) || !_textTyping) return;

    _isTextAnimationRunning = true;
    _textTyping->StartAnimation(Bound(this, [this] {
        _isTextAnimationRunning = false;
        OnTypingDone.Raise();
    }));
}

Rect TutorialNarrator::BubbleBounds() const {
    const SceneObject* bubble = _message->Object().Parent();
    return (bubble ? *bubble : _message->Object()).WorldBounds();
}

void TutorialNarrator::SkipTypingAnimation() {
    if (_textTyping) _textTyping->SkipAnimation();
}

}  // namespace mg::flow
