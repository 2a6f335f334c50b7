// One scripted first-run tutorial: its steps are the commands of its object's children, in their order. It remembers
// the step that it is on in the settings, so that a restart resumes there.
#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "ui/windows/tutorials.hpp"

namespace mg::flow {

using app::TutorialCommandType;
using app::TutorialType;

class TutorialCommand;
class TutorialController;

class Tutorial : public Component {
public:
    TutorialType Type() const { return _type; }
    const std::vector<TutorialCommand*>& Commands() const { return _commands; }
    bool Started() const { return _started; }
    void SetStarted(bool started) { _started = started; }
    int CurrentCommandIdx() const { return _currentCommandIdx; }
    // Also remembers the step, unless it asks not to be.
    void SetCurrentCommandIdx(int index);
    TutorialCommand* CurrentCommand() const;
    TutorialController* Controller() const { return _tutorialController; }

    void StartTutorial(TutorialCommandType commandType);
    void ResumeTutorial();
    void RestartTutorial();
    virtual void EndTutorial();
    void OnCommandTriggered(TutorialCommandType commandType);
    void OnCommandExecuted(TutorialCommandType commandType);
    void OnTutorialEvent(const std::string& eventName);
    void DisableAllCommands();
    TutorialCommand* GetCommand(TutorialCommandType commandType) const;
    int GetCommandIndex(TutorialCommandType commandType) const;

private:
    void OnAwake() override;
    // A fallback that leads back to a step that this trigger has already been through ends the walk.
    void TriggerCommand(TutorialCommandType commandType, std::vector<TutorialCommandType>& visited);

    TutorialType _type = TutorialType::Battle;
    std::vector<TutorialCommand*> _commands;
    int _currentCommandIdx = 0;
    bool _started = false;
    TutorialController* _tutorialController = nullptr;
};

}  // namespace mg::flow
