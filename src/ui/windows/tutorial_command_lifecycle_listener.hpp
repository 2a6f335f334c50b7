// Runs a template's bindings as a tutorial step starts, shows, hides or finishes: of one step, or of every step.
#pragma once

#include "engine/scene/component.hpp"
#include "ui/windows/tutorials.hpp"

namespace mg::ui {

class TutorialCommandLifecycleListener : public Component, public ITutorialLifecycleListener {
public:
    Event<> OnTutorialCommandStarted;
    Event<> OnTutorialCommandActivated;
    Event<> OnTutorialCommandDeactivated;
    Event<> OnTutorialCommandFinished;

    void OnCommandStarted(TutorialCommandType command) override { RaiseFor(command, OnTutorialCommandStarted); }
    void OnCommandActivated(TutorialCommandType command) override { RaiseFor(command, OnTutorialCommandActivated); }
    void OnCommandDeactivated(TutorialCommandType command) override { RaiseFor(command, OnTutorialCommandDeactivated); }
    void OnCommandFinished(TutorialCommandType command) override { RaiseFor(command, OnTutorialCommandFinished); }

private:
    void OnAwake() override;
    void OnStart() override;
    void OnDestroy() override;

    void Register();
    void RaiseFor(TutorialCommandType command, const Event<>& actions) const;

    TutorialCommandType _tutorialCommandType = TutorialCommandType::None;
    bool _handleAllCommands = false;
    // The controller it registered with, which may go first when the whole scene does.
    ITutorialController* _controller = nullptr;
};

}  // namespace mg::ui
