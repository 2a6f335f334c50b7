// Tells the tutorial that one of its steps is done: when the player presses inside its rectangle, or when the step's
// own completion calls it. A locker keeps presses from completing steps while it is enabled.
#pragma once

#include "engine/scene/component.hpp"
#include "ui/windows/tutorials.hpp"

namespace mg::ui {

class TutorialCommandTrigger;

class TutorialCommandHandler : public Component, public ITutorialCommandHandler {
public:
    // Completes the step, then lets a trigger on the same object show the next one.
    void Execute() override;

    TutorialType Tutorial() const { return _tutorialType; }
    TutorialCommandType CommandToExecute() const { return _commandToExecute; }
    bool ExecutesOnClick() const { return _executeOnClick; }

private:
    void OnAwake() override;
    void OnUpdate() override;

    TutorialType _tutorialType = TutorialType::Battle;
    TutorialCommandType _commandToExecute = TutorialCommandType::None;
    bool _executeOnClick = true;
    Handle<TutorialCommandTrigger> _trigger;
};

// One flag for all of them: disabling any locker unlocks.
class TutorialCommandExecutionLocker : public Component {
private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace mg::ui
