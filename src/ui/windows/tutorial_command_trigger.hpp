// Tells the tutorial that one of its steps may show now: when its object wakes or is enabled, or when its window shows
// the panel that it sits on.
#pragma once

#include "engine/scene/component.hpp"
#include "ui/windows/tutorials.hpp"

namespace mg::ui {

class TutorialCommandTrigger : public Component {
public:
    void Triggered();

    TutorialType Tutorial() const { return _tutorialType; }
    TutorialCommandType CommandToActivate() const { return _commandToActivate; }

private:
    void OnAwake() override;
    void OnEnable() override;

    TutorialType _tutorialType = TutorialType::Battle;
    TutorialCommandType _commandToActivate = TutorialCommandType::None;
    bool _triggerWhenAwake = false;
    bool _triggerWhenEnabled = false;
};

}  // namespace mg::ui
