#include "ui/windows/tutorial_command_handler.hpp"

#include "engine/input/input.hpp"
#include "engine/reflection/describe.hpp"
#include "ui/windows/tutorial_command_trigger.hpp"

namespace mg::ui {

MG_COMPONENT(TutorialCommandHandler, Component, _tutorialType, _commandToExecute, _executeOnClick, Execute);
MG_COMPONENT(TutorialCommandExecutionLocker, Component);

void TutorialCommandHandler::OnAwake() {
    _trigger = Object().Find<TutorialCommandTrigger>();
}

// Every handler under the pointer hears the same press, whatever covers it: a step's tap frame lies above the
// controls that it points at.
void TutorialCommandHandler::OnUpdate() {
    const Input& input = Input::Current();
    if (!_executeOnClick || !input.PointerPressed()) return;
    const auto* controller = ITutorialController::Instance();
    if (controller && controller->IsCommandExecutionLocked()) return;
    // A window closed to nothing, as a sheet's is while its target is away, is no area to press.
    const Rect area = Object().WorldBounds();
    if (!area.Empty() && area.Contains(input.Pointer().position)) Execute();
}

void TutorialCommandHandler::Execute() {
    // The call may show the next step, which can destroy this one's object; the trigger is held by handle.
    if (auto* controller = ITutorialController::Instance())
        controller->OnCommandExecuted(_tutorialType, _commandToExecute);
    if (TutorialCommandTrigger* trigger = _trigger.Get()) trigger->Triggered();
}

void TutorialCommandExecutionLocker::OnEnable() {
    if (auto* controller = ITutorialController::Instance()) controller->SetCommandExecutionLocked(true);
}

void TutorialCommandExecutionLocker::OnDisable() {
    if (auto* controller = ITutorialController::Instance()) controller->SetCommandExecutionLocked(false);
}

}  // namespace mg::ui
