/*
 * Reports a tapped step as done to the current tutorial controller, and records lifecycle calls as
 * text: the word, a space, then the command's name.
 */
#include "flow/tutorial/tutorial_test_steps.hpp"

#include "core/text/string_extensions.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::flow {

MG_COMPONENT(StepDone, Component, _tutorialType, _commandToExecute, Execute);

void StepDone::Execute() {
    // With no controller, nothing is reported.
    if (auto* controller = ui::ITutorialController::Instance())
        controller->OnCommandExecuted(_tutorialType, _commandToExecute);
}

void HeardSteps::Write(std::string_view what, ui::TutorialCommandType command) {
    heard.push_back(std::string(what) + " " + core::ToText(command));
}

}  // namespace mg::flow
