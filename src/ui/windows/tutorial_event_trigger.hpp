// Sends a named tutorial event from a template: when its object wakes, or when one of the template's bindings calls it.
#pragma once

#include <string>

#include "engine/scene/component.hpp"
#include "ui/windows/tutorials.hpp"

namespace mg::ui {

class TutorialEventTrigger : public Component {
public:
    void Triggered();

private:
    void OnAwake() override;

    TutorialType _tutorialType = TutorialType::Battle;
    std::string _tutorialEvent;
    bool _triggerOnAwake = false;
};

}  // namespace mg::ui
