// How windows, services and the battle reach the tutorials, which are built on top of them all.
#pragma once

#include <optional>
#include <string>

#include "app/services/all_services.hpp"
#include "app/settings/tutorial_types.hpp"
#include "engine/scene/event.hpp"

namespace mg::ui {

using app::TutorialCommandType;
using app::TutorialType;

// The step that the started tutorial is on, and whether it is on screen or on its way there (inside its delay).
struct TutorialStep {
    TutorialType tutorial{};
    TutorialCommandType command = TutorialCommandType::None;
    bool activated = false;
    bool waiting = false;
    // The step leads the player to the hand of cards, which a click elsewhere then leaves open.
    bool keepsHandOpen = false;
};

// Hears the life of each step, in this order: started, shown, hidden, finished.
class ITutorialLifecycleListener {
public:
    virtual void OnCommandStarted(TutorialCommandType command) = 0;
    virtual void OnCommandActivated(TutorialCommandType command) = 0;
    virtual void OnCommandDeactivated(TutorialCommandType command) = 0;
    virtual void OnCommandFinished(TutorialCommandType command) = 0;

protected:
    ~ITutorialLifecycleListener() = default;
};

// A step's handler, which completes the step when its area is clicked, or when the step completes itself.
class ITutorialCommandHandler {
public:
    virtual void Execute() = 0;

protected:
    ~ITutorialCommandHandler() = default;
};

// The scene's tutorial controller registers itself in AllServices as this.
class ITutorialController : public app::IService {
public:
    // Null without one, which means that there is no tutorial.
    static ITutorialController* Instance() { return app::AllServices::Find<ITutorialController>(); }

    // Each listener at most once, told in the order in which it was added.
    virtual void AddTutorialCommandLifecycleListener(ITutorialLifecycleListener& listener) = 0;
    virtual void RemoveTutorialCommandLifecycleListener(ITutorialLifecycleListener& listener) = 0;

    // What a step's own parts call: its handler says it is done, a locker keeps clicks from completing steps.
    virtual void OnCommandExecuted(TutorialType type, TutorialCommandType command) = 0;
    virtual bool IsCommandExecutionLocked() const = 0;
    virtual void SetCommandExecutionLocked(bool locked) = 0;

    // The battle's side: a step that waits for a situation of the battle is looked at again at every turn start, and
    // the hint at the end-move button comes and goes.
    virtual void TutorialCommandConditionTriggered(TutorialType type) = 0;
    virtual void ShowEndMoveAssist() = 0;
    virtual void HideEndMoveAssist() = 0;

    virtual bool HasActivatedCommand() const = 0;
    // What the tutorials draw stands aside while a window lies over the one that it points into, as a card's page
    // opened over a battle's step does: that window takes the pointer and the back key.
    virtual bool CoveredByWindow() const = 0;
    virtual bool HasStartedTutorial() const = 0;
    virtual bool IsTutorialStarted(TutorialType type) const = 0;
    virtual void OnTutorialEvent(TutorialType type, const std::string& eventName) = 0;
    // Empty while no tutorial is started.
    virtual std::optional<TutorialStep> StartedTutorialStep() const = 0;
    // A window says that the step may show now; the tutorial ignores it unless that step is the current one.
    virtual void TutorialCommandTriggered(TutorialType type, TutorialCommandType command) = 0;
    // Writes an entry of the memory that the tutorials' conditions read.
    virtual void Remember(const std::string& key, const std::string& value) = 0;

    virtual void ScheduleTutorialStart() = 0;
    virtual void StartTutorial(TutorialType type) = 0;
    virtual void ResumeTutorial(TutorialType type) = 0;
    virtual void RestartTutorial(TutorialType type) = 0;
    virtual void TestLaunchTutorial(TutorialType type) = 0;
    virtual void ResetAll() = 0;
};

// The everyday calls, which without a controller answer false or do nothing.
namespace Tutorials {

bool HasActivatedCommand();
bool CoveredByWindow();
bool HasStartedTutorial();
bool IsTutorialStarted(TutorialType type);
void OnTutorialEvent(TutorialType type, const std::string& eventName);
std::optional<TutorialStep> StartedTutorialStep();
void TutorialCommandTriggered(TutorialType type, TutorialCommandType command);
void Remember(const std::string& key, const std::string& value);

}  // namespace Tutorials
}  // namespace mg::ui
