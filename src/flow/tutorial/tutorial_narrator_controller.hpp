// The narrators of the tutorials: a figure with a speech bubble whose text types out letter by letter. It sits on the
// tutorial controller's object; the steps choose a narrator and a message through the actions set on them.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"

namespace mg::flow {

class TutorialNarratorController : public Component {
public:
    // Raised when the current typing has finished or was skipped.
    Event<> TextAnimationComplete;

    void ShowNarrator(const std::string& id);
    void SetNarratorMessage(const std::string& message);
    void HideNarrators();
    void SkipTypingAnimation();
    void ShowTapToContinue();
    void HideTapToContinue();
    // A narrator is on screen and its typing is in progress.
    bool IsTextMessageAnimationRunning() const;
};

}  // namespace mg::flow
