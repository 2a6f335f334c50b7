// The narrators' part in the steps. The narrator controller is not in the game yet: until it is, the steps go on as in
// a scene without one, and nothing waits for a text to be typed.
#include "flow/tutorial/tutorial_controller.hpp"
#include "flow/tutorial/tutorial_narrator_controller.hpp"

namespace mg::flow {

TutorialNarratorController* TutorialController::NarratorController() const {
    return Object().Find<TutorialNarratorController>();
}

void TutorialController::HideNarrators() const {}
void TutorialController::SkipNarratorTyping() const {}
void TutorialController::ShowTapToContinue() const {}
void TutorialController::HideTapToContinue() const {}

Event<>* TutorialController::NarratorTyping() const {
    return nullptr;
}

}  // namespace mg::flow
