/*
 * Shows a label one more character at a time by raising its visible limit from a routine. The end,
 * a skip and a new start all go through Complete, which hands over the callback.
 */
#include "ui/kit/text_typing.hpp"

#include "core/tasks/behaviour_extensions.hpp"
#include "engine/async/clock.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text.hpp"

namespace mg::ui {

MG_COMPONENT(TextTyping, Component, nextCharTimeout, SkipAnimation);

void TextTyping::StartAnimation(std::function<void()> onDone) {
    Complete();
    _onTextTypingDone = std::move(onDone);
    // No routine runs on a hidden label, and its caller must not wait for ever.
    if (!Object().ActiveInHierarchy()) return SkipAnimation();
    core::StartOrStopCoroutine(*this, _reveal, Reveal());
}

void TextTyping::SkipAnimation() {
    core::StopCoroutine(_reveal);
    Object().Get<Text>().maxVisibleCharacters = Text::kAllCharacters;
    Complete();
}

Routine TextTyping::Reveal() {
    Text& label = Object().Get<Text>();
    const double start = Clock::Current().Time();
    const int total = label.CharacterCount();
    for (int shown = 0; shown <= total; ++shown) {
        // Each character is timed from the start and not from the one before, so after a slow
        // frame several appear at once. At 0.1, three letters show at 0, 0.1 and 0.2 seconds, and
        // the end comes at 0.3.
        while (Clock::Current().Time() < start + double(nextCharTimeout) * shown) {
            World::Current().RequestFrame();
            co_await NextFrame();
        }
        label.maxVisibleCharacters = shown + 1;
    }
    label.maxVisibleCharacters = Text::kAllCharacters;
    Complete();
}

void TextTyping::Complete() {
    // The field is emptied before the call, so a callback that starts another animation does not
    // lose the new one's callback.
    if (const auto done = std::exchange(_onTextTypingDone, nullptr)) done();
}

}  // namespace mg::ui
