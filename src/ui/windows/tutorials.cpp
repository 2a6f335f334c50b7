/*
 * Forwards each call to the scene's tutorial controller, which is looked up anew every time, so no
 * pointer to it outlives a scene here. Without a controller, questions get false or an empty step.
 */
#include "ui/windows/tutorials.hpp"

namespace mg::ui::Tutorials {

bool HasActivatedCommand() {
    const auto* controller = ITutorialController::Instance();
    return controller && controller->HasActivatedCommand();
}

bool CoveredByWindow() {
    const auto* controller = ITutorialController::Instance();
    return controller && controller->CoveredByWindow();
}

bool HasStartedTutorial() {
    const auto* controller = ITutorialController::Instance();
    return controller && controller->HasStartedTutorial();
}

bool IsTutorialStarted(TutorialType type) {
    const auto* controller = ITutorialController::Instance();
    return controller && controller->IsTutorialStarted(type);
}

void OnTutorialEvent(TutorialType type, const std::string& eventName) {
    // An event sent before there is a controller is lost, as nothing here keeps it for later.
    if (auto* controller = ITutorialController::Instance()) controller->OnTutorialEvent(type, eventName);
}

std::optional<TutorialStep> StartedTutorialStep() {
    const auto* controller = ITutorialController::Instance();
    // An empty result has two causes that a caller can't tell apart: no controller, or no started
    // tutorial.
    return controller ? controller->StartedTutorialStep() : std::nullopt;
}

void TutorialCommandTriggered(TutorialType type, TutorialCommandType command) {
    if (auto* controller = ITutorialController::Instance()) controller->TutorialCommandTriggered(type, command);
}

void Remember(const std::string& key, const std::string& value) {
    if (auto* controller = ITutorialController::Instance()) controller->Remember(key, value);
}

}  // namespace mg::ui::Tutorials
