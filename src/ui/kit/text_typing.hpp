// Reveals the label on its object letter by letter.
#pragma once

#include <functional>

#include "engine/scene/component.hpp"

namespace mg::ui {

class TextTyping : public Component {
public:
    // The callback comes exactly once: at the end, at a skip, or when the next animation starts.
    void StartAnimation(std::function<void()> onDone = {});
    void SkipAnimation();

    float nextCharTimeout = 0.1f;

private:
    void OnDisable() override { SkipAnimation(); }
    Routine Reveal();
    void Complete();

    RoutineHandle _reveal;
    std::function<void()> _onTextTypingDone;
};

}  // namespace mg::ui
