/*
 * Passes the configured event name to the tutorial, on waking if the flag is set or whenever a
 * binding calls Triggered.
 */
#include "ui/windows/tutorial_event_trigger.hpp"

#include "engine/reflection/describe.hpp"

namespace mg::ui {

MG_COMPONENT(TutorialEventTrigger, Component, _tutorialType, _tutorialEvent, _triggerOnAwake, Triggered);

void TutorialEventTrigger::Triggered() {
    Tutorials::OnTutorialEvent(_tutorialType, _tutorialEvent);
}

void TutorialEventTrigger::OnAwake() {
    if (_triggerOnAwake) Triggered();
}

}  // namespace mg::ui
