/*
 * Reports the configured step to the tutorial on waking, on enabling or from a binding; the first
 * two have a flag each, and without a controller nothing happens.
 */
#include "ui/windows/tutorial_command_trigger.hpp"

#include "engine/reflection/describe.hpp"

namespace mg::ui {

MG_COMPONENT(TutorialCommandTrigger, Component, _tutorialType, _commandToActivate, _triggerWhenAwake,
             _triggerWhenEnabled, Triggered);

void TutorialCommandTrigger::Triggered() {
    Tutorials::TutorialCommandTriggered(_tutorialType, _commandToActivate);
}

void TutorialCommandTrigger::OnAwake() {
    if (_triggerWhenAwake) Triggered();
}

void TutorialCommandTrigger::OnEnable() {
    if (_triggerWhenEnabled) Triggered();
}

}  // namespace mg::ui
