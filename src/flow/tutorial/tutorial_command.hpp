// One step of a tutorial: an overlay that stays hidden until the step is triggered, shows after its delay, and is
// completed by a handler among its children. What it shows and says is set on it as actions.
#pragma once

#include <string>

#include "engine/scene/component.hpp"
#include "ui/windows/tutorials.hpp"

namespace mg::flow {

using app::TutorialCommandType;
using app::TutorialType;

class Tutorial;

class TutorialCommand : public Component {
public:
    Event<> OnActivated;
    Event<> OnDeactivated;

    TutorialCommandType Type() const { return _type; }
    bool HasAutoSkip() const { return _autoSkipTimeout > 0; }
    bool Activated() const { return _isActivated; }
    void SetActivated(bool activated);
    // Between the trigger and the end of the delay.
    bool Waiting() const { return _waitingInDelay; }
    bool NoHistory() const { return _noHistory; }
    bool FinishTutorialOnReconnect() const { return _finishTutorialOnReconnect; }
    // The step leads the player to the hand of cards: a stray click beside the spread hand must not close it.
    bool KeepsHandOpen() const { return _keepsHandOpen; }
    const std::string& ActivateOnEvent() const { return _activateOnEvent; }
    const std::string& ExecuteOnEvent() const { return _executeOnEvent; }

    void Init(Tutorial& tutorial) { _tutorial = &tutorial; }
    // (Re)starts the way to showing: the listeners hear of the start, the delay runs, then the step shows.
    void Execute();
    void Disable();
    void OnExecuted();
    void OnTutorialEvent(const std::string& eventName, Tutorial& tutorial);
    // Completes the step through its first handler, as a click on it would.
    void CompleteCommandExecution();
    // The first handler among the children, inactive ones too; null without one.
    ui::ITutorialCommandHandler* Handler() const;

private:
    Routine ExecuteRoutine();
    Routine AutoSkipRoutine();
    Routine TapToContinueRoutine();
    // Runs the step now, or once the narrator has typed its text.
    void AfterNarratorText(void (TutorialCommand::*step)());
    void ScheduleAutoSkip();
    void ScheduleTapToContinue();
    // Stops the delay; a delay that held the pointer lets it go.
    void StopWaiting();
    void SetPointerClicksLocked(bool locked) const;

    TutorialCommandType _type = TutorialCommandType::None;
    std::string _activateOnEvent;
    std::string _executeOnEvent;
    float _delay = 0;
    float _autoSkipTimeout = 0;
    bool _tapToContinueRequired = false;
    float _delayBeforeTapToContinue = 1.f;
    bool _finishTutorialOnReconnect = false;
    bool _noHistory = false;
    bool _lockPointerClicks = false;
    bool _lockPointerClicksDuringShow = false;
    bool _keepsHandOpen = false;

    bool _isActivated = false;
    bool _waitingInDelay = false;
    Tutorial* _tutorial = nullptr;
    RoutineHandle _executeRoutine;
    RoutineHandle _autoSkipRoutine;
    RoutineHandle _tapToContinueRoutine;
    Subscription _autoSkipWait;
    Subscription _tapToContinueWait;
};

}  // namespace mg::flow
