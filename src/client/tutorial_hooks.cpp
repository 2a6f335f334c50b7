/*
 * Fills two of the shell's feature hooks with lambdas that look up the tutorial controller on each
 * call, so binding may come before a controller exists.
 */
#include "client/tutorial_hooks.hpp"

#include "app/services/feature_hooks.hpp"
#include "flow/tutorial/tutorial.hpp"
#include "flow/tutorial/tutorial_controller.hpp"

namespace mg::client {

void BindTutorialHooks() {
    auto& hooks = app::FeatureHooks::Current();
    hooks.tutorialCommandIndex = [](app::TutorialType type, app::TutorialCommandType command) {
        const auto* controller = flow::TutorialController::Instance();
        const flow::Tutorial* tutorial = controller ? controller->GetTutorial(type) : nullptr;
        // -1 stands for no controller, no such tutorial, or whatever GetCommandIndex itself
        // reports as -1.
        return tutorial ? tutorial->GetCommandIndex(command) : -1;
    };
    hooks.resetAllTutorials = [] {
        auto* controller = flow::TutorialController::Instance();
        if (!controller) return false;
        controller->ResetAll();
        return true;
    };
}

}  // namespace mg::client
