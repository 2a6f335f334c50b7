/*
 * Takes a step from its trigger through an optional delay to being shown, and hides it again.
 * SetActivated is the one switch for both directions: it toggles the object, informs analytics,
 * the controller and the listeners, and arms or drops the auto-skip and the tap prompt. Completion
 * always goes through the handler, whether a timer, an event or an already reached outcome caused
 * it. Hiding by OnExecuted reports the step as finished, while Disable does not. The routines run
 * on the tutorial, as the command's own object is inactive during the delay.
 */
#include "flow/tutorial/tutorial_command.hpp"

#include "app/analytics/analytics.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "flow/tutorial/tutorial.hpp"
#include "flow/tutorial/tutorial_conditions.hpp"
#include "flow/tutorial/tutorial_controller.hpp"

namespace mg::flow {

MG_COMPONENT(TutorialCommand, Component, _type, _activateOnEvent, _executeOnEvent, _delay, _autoSkipTimeout,
             _tapToContinueRequired, _delayBeforeTapToContinue, _finishTutorialOnReconnect, _noHistory,
             _lockPointerClicks, _lockPointerClicksDuringShow, _keepsHandOpen, OnActivated, OnDeactivated);

namespace {

TutorialController* ControllerOf(const Tutorial* tutorial) {
    return tutorial ? tutorial->Controller() : nullptr;
}

}  // namespace

// The old routine is stopped before a new one starts, so two delays never run side by side. A
// stopped routine does not reach its own unlock, so StopWaiting has to release the pointer for it.
void TutorialCommand::Execute() {
    if (!_tutorial) return;
    _executeRoutine.Stop();
    StopWaiting();
    _executeRoutine = _tutorial->StartRoutine(ExecuteRoutine());
}

// Reports the start before the delay, so the controller hears of a step that may still be
// cancelled before it shows.
Routine TutorialCommand::ExecuteRoutine() {
    if (auto* controller = ControllerOf(_tutorial)) controller->OnCommandStarted(_type);
    if (_delay > 0) {
        _waitingInDelay = true;
        if (_lockPointerClicks) SetPointerClicksLocked(true);
        co_await RealSeconds(_delay);
        // Cleared before the step shows: if the step completes further down, StopWaiting then
        // finds no delay and leaves this running routine alone.
        _waitingInDelay = false;
        // The delay's lock is let go before SetActivated, which may take a lock of its own for the
        // time that the step is shown.
        if (_lockPointerClicks) SetPointerClicksLocked(false);
    }
    // Listeners run inside this call and may hide the step again, which is why _isActivated is
    // tested afterwards.
    SetActivated(true);
    // What the step asks for may be so already, as a hand that the player spread before being asked to: the event that
    // it waits for came earlier, or never comes, and the step goes on as if it had just come.
    if (_isActivated && !_executeOnEvent.empty() && IsEventOutcomeSo(_executeOnEvent)) {
        LogInfo("TutorialCommand: what {} waits for is so already: {}", core::ToText(_type), _executeOnEvent);
        // Kept in a local because completing runs handler code; after it, no member of this
        // command is read.
        Tutorial* tutorial = _tutorial;
        CompleteCommandExecution();
        // The window that the player opened early said then that its step might show, while this one was current: the
        // step that follows is told again, and shows if its window is there.
        TutorialCommand* next = tutorial->CurrentCommand();
        auto* controller = ControllerOf(tutorial);
        // A next step that is shown or in its delay has had its trigger already, and one with an
        // activating event must wait for that event.
        if (next && next != this && controller && !next->Activated() && !next->Waiting() &&
            next->ActivateOnEvent().empty())
            controller->TutorialCommandTriggered(tutorial->Type(), next->Type());
    }
}

// Does nothing outside the delay, so callers may use it freely without releasing a pointer lock
// that this step does not hold.
void TutorialCommand::StopWaiting() {
    if (!_waitingInDelay) return;
    _waitingInDelay = false;
    _executeRoutine.Stop();
    if (_lockPointerClicks) SetPointerClicksLocked(false);
}

void TutorialCommand::SetPointerClicksLocked(bool locked) const {
    if (auto* controller = ControllerOf(_tutorial)) controller->SetPointerClicksLocked(locked);
}

// The object's state is set even when the flag already agrees, but everything below runs only on a
// real change. That keeps locks paired and reports single when Disable is called on steps that are
// already hidden.
void TutorialCommand::SetActivated(bool activated) {
    Object().SetActive(activated);
    if (activated == _isActivated) return;
    _isActivated = activated;
    if (_lockPointerClicksDuringShow) SetPointerClicksLocked(activated);

    auto* controller = ControllerOf(_tutorial);
    // Analytics gets a record only while the controller has a started tutorial; the other
    // notifications do not depend on that.
    std::optional<TutorialType> started;
    if (controller) {
        if (const Tutorial* tutorial = controller->StartedTutorial()) started = tutorial->Type();
    }
    if (started && activated) app::Analytics::LogEventTutorialSlideShown(started, _type);
    if (started && !activated) app::Analytics::LogEventTutorialSlideHided(started, _type);
    // The command type goes by value: the listeners may move the tutorial on and so reuse this command.
    const TutorialCommandType type = _type;
    // The controller is told before the step's own listeners.
    if (controller) activated ? controller->OnCommandActivated(type) : controller->OnCommandDeactivated(type);
    activated ? OnActivated.Raise() : OnDeactivated.Raise();

    if (activated) {
        if (HasAutoSkip()) AfterNarratorText(&TutorialCommand::ScheduleAutoSkip);
        if (_tapToContinueRequired) AfterNarratorText(&TutorialCommand::ScheduleTapToContinue);
    } else {
        // A hidden step no longer waits for the narrator, or its wait would move the tutorial on later.
        if (HasAutoSkip()) {
            // Either stage may be pending, the wait for the narrator's text or the timer after it,
            // so both are dropped.
            _autoSkipWait.Reset();
            _autoSkipRoutine.Stop();
        }
        if (_tapToContinueRequired) {
            if (controller) controller->HideTapToContinue();
            _tapToContinueWait.Reset();
            _tapToContinueRoutine.Stop();
        }
    }
}

// Without a typing event the step runs at once. Otherwise it runs when that event is raised.
void TutorialCommand::AfterNarratorText(void (TutorialCommand::*step)()) {
    auto* controller = ControllerOf(_tutorial);
    Event<>* typing = controller ? controller->NarratorTyping() : nullptr;
    if (!typing) {
        (this->*step)();
        return;
    }
    // Each of the two steps has its own subscription, so a command with both auto-skip and a tap
    // prompt keeps both waits.
    Subscription& wait = step == &TutorialCommand::ScheduleAutoSkip ? _autoSkipWait : _tapToContinueWait;
    wait = typing->Subscribe([this, step, &wait] {
        // Resetting the subscription may destroy this lambda together with its captures, so what
        // is needed afterwards is copied to locals first.
        TutorialCommand& self = *this;
        const auto run = step;
        wait.Reset();  // once only
        (self.*run)();
    });
}

void TutorialCommand::ScheduleAutoSkip() {
    if (!_tutorial) return;
    _autoSkipRoutine.Stop();
    _autoSkipRoutine = _tutorial->StartRoutine(AutoSkipRoutine());
}

void TutorialCommand::ScheduleTapToContinue() {
    if (!_tutorial) return;
    _tapToContinueRoutine.Stop();
    _tapToContinueRoutine = _tutorial->StartRoutine(TapToContinueRoutine());
}

// The time counts from the end of the narrator's text: with a timeout of 3 and text that types for
// 2 seconds, the step completes about 5 seconds after it showed. A timeout of 0 means no
// auto-skip.
Routine TutorialCommand::AutoSkipRoutine() {
    co_await RealSeconds(_autoSkipTimeout);
    CompleteCommandExecution();
}

// Only brings up the prompt; completing the step is left to the handler.
Routine TutorialCommand::TapToContinueRoutine() {
    co_await RealSeconds(_delayBeforeTapToContinue);
    if (auto* controller = ControllerOf(_tutorial)) controller->ShowTapToContinue();
}

// Searches the children in order, each with its whole subtree. A handler on the command's own
// object is not found.
ui::ITutorialCommandHandler* TutorialCommand::Handler() const {
    for (SceneObject* child : Object().Children()) {
        if (auto* handler = child->FindInChildren<ui::ITutorialCommandHandler>(Inactive::Include)) return handler;
    }
    return nullptr;
}

// Without a handler this does nothing, and the step stays current.
void TutorialCommand::CompleteCommandExecution() {
    if (auto* handler = Handler()) handler->Execute();
}

// Hides the step without reporting it as finished, whether it is shown, waiting or already hidden.
void TutorialCommand::Disable() {
    if (_isActivated) {
        // Comes before the stops, so that a timer which the end of the typing sets off is stopped
        // right below.
        if (auto* controller = ControllerOf(_tutorial)) controller->SkipNarratorTyping();
        _executeRoutine.Stop();
        _autoSkipRoutine.Stop();
        _tapToContinueRoutine.Stop();
    }
    StopWaiting();
    SetActivated(false);
}

// The step is hidden before the controller hears of the finish.
void TutorialCommand::OnExecuted() {
    StopWaiting();
    SetActivated(false);
    if (auto* controller = ControllerOf(_tutorial)) controller->OnCommandFinished(_type);
}

// The activating event is tested first and wins if both events have the same name. It asks the
// controller for a trigger instead of executing here, so the tutorial's own checks are not
// bypassed.
void TutorialCommand::OnTutorialEvent(const std::string& eventName, Tutorial& tutorial) {
    if (!_activateOnEvent.empty() && eventName == _activateOnEvent) {
        LogWarning("TutorialCommand.OnTutorialEvent.ActivateOnEvent: {}", eventName);
        if (auto* controller = tutorial.Controller()) controller->TutorialCommandTriggered(tutorial.Type(), _type);
        return;
    }
    if (_executeOnEvent.empty() || eventName != _executeOnEvent) {
        LogWarning("WARN! Unknown event for this command type ({})! TutorialCommand.OnTutorialEvent: {}",
                   core::ToText(_type), eventName);
        return;
    }
    LogWarning("TutorialCommand.OnTutorialEvent.ExecuteOnEvent: {}", eventName);
    // An event that arrives during the delay is dropped here; once the step shows, ExecuteRoutine
    // checks whether the outcome of that event already holds.
    if (_isActivated) {
        CompleteCommandExecution();
    } else {
        LogWarning("FAILED to execute tutorial command by event, cuz tutorial command is not active ({}): bypassing",
                   eventName);
    }
}

}  // namespace mg::flow
