/*
 * Joins a template's bindings to the tutorial controller: the listener adds itself on waking, or
 * on start if there was no controller yet, and raises the event that matches each step callback.
 */
#include "ui/windows/tutorial_command_lifecycle_listener.hpp"

#include "engine/reflection/describe.hpp"

namespace mg::ui {

MG_COMPONENT(TutorialCommandLifecycleListener, Component, _tutorialCommandType, _handleAllCommands,
             OnTutorialCommandStarted, OnTutorialCommandActivated, OnTutorialCommandDeactivated,
             OnTutorialCommandFinished);

void TutorialCommandLifecycleListener::OnAwake() {
    Register();
}

// A listener in a scene can wake before the scene's controller does.
void TutorialCommandLifecycleListener::OnStart() {
    if (!_controller) Register();
}

void TutorialCommandLifecycleListener::OnDestroy() {
    // The stored pointer is compared before it is used, because it dangles if the controller went
    // first; then it is only forgotten.
    if (_controller && _controller == ITutorialController::Instance())
        _controller->RemoveTutorialCommandLifecycleListener(*this);
    _controller = nullptr;
}

void TutorialCommandLifecycleListener::Register() {
    _controller = ITutorialController::Instance();
    if (_controller) _controller->AddTutorialCommandLifecycleListener(*this);
}

void TutorialCommandLifecycleListener::RaiseFor(TutorialCommandType command, const Event<>& actions) const {
    // With _handleAllCommands set, _tutorialCommandType is not looked at.
    if (_handleAllCommands || command == _tutorialCommandType) actions.Raise();
}

}  // namespace mg::ui
