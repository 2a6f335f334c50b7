// The narrators' part in the steps.
#include "flow/tutorial/tutorial_controller.hpp"
#include "flow/tutorial/tutorial_narrator_controller.hpp"

namespace mg::flow {

// Looked up anew on each call and never cached, so callers must check for null every time.
TutorialNarratorController* TutorialController::NarratorController() const {
    return Object().Find<TutorialNarratorController>();
}

void TutorialController::HideNarrators() const {
    if (auto* narrators = NarratorController()) narrators->HideNarrators();
}

void TutorialController::SkipNarratorTyping() const {
    if (auto* narrators = NarratorController()) narrators->SkipTypingAnimation();
}

void TutorialController::ShowTapToContinue() const {
    if (auto* narrators = NarratorController()) narrators->ShowTapToContinue();
}

void TutorialController::HideTapToContinue() const {
    if (auto* narrators = NarratorController()) narrators->HideTapToContinue();
}

// The event belongs to the narrator controller, so the pointer must not outlive it.
// IsCommandExecutionLocked uses the result as a plain yes or no: non-null keeps the step locked
// until the typing ends.
Event<>* TutorialController::NarratorTyping() const {
    auto* narrators = NarratorController();
    return narrators && narrators->IsTextMessageAnimationRunning() ? &narrators->TextAnimationComplete : nullptr;
}

}  // namespace mg::flow
