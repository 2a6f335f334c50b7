// A stand-in for the tutorial controller, which comes later than the windows that call it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/services/all_services.hpp"
#include "ui/windows/tutorials.hpp"

namespace mg::ui {

// The scene's own controller gives up its place among the services, for a stand-in to take.
inline void VacateTutorialController() {
    // With no controller registered the lookup gives null and nothing is unregistered, so this may
    // be called at any time.
    if (auto* present = app::AllServices::Find<ITutorialController>())
        app::AllServices::UnRegisterSingle<ITutorialController>(present);
}

// A controller with no tutorial in it, whose listeners a test can tell of a step.
struct QuietTutorial : ITutorialController {
    // Plain pointers that own nothing: a listener must remove itself before it is destroyed, or
    // the next step is told to a dead object.
    std::vector<ITutorialLifecycleListener*> listeners;

    void AddTutorialCommandLifecycleListener(ITutorialLifecycleListener& listener) override {
        listeners.push_back(&listener);
    }
    void RemoveTutorialCommandLifecycleListener(ITutorialLifecycleListener& listener) override {
        // Takes out every entry equal to the pointer. A listener added twice is therefore gone
        // after one removal, and removing one that was never added does nothing.
        std::erase(listeners, &listener);
    }
    void StartCommand(TutorialCommandType command) {
        // Walks a copy, because a listener may add or remove listeners while it is being told,
        // which would invalidate the iterators of the member. One removed during the round is
        // still told in that round, so it must live until the round ends; one added is first told
        // of the next step.
        for (auto* listener : std::vector(listeners)) listener->OnCommandStarted(command);
    }
    void FinishCommand(TutorialCommandType command) {
        for (auto* listener : std::vector(listeners)) listener->OnCommandFinished(command);
    }

    void OnCommandExecuted(TutorialType, TutorialCommandType) override {}
    bool IsCommandExecutionLocked() const override { return false; }
    void SetCommandExecutionLocked(bool) override {}
    void TutorialCommandConditionTriggered(TutorialType) override {}
    void ShowEndMoveAssist() override {}
    void HideEndMoveAssist() override {}
    bool HasActivatedCommand() const override { return false; }
    bool CoveredByWindow() const override { return false; }
    bool HasStartedTutorial() const override { return false; }
    bool IsTutorialStarted(TutorialType) const override { return false; }
    void OnTutorialEvent(TutorialType, const std::string&) override {}
    std::optional<TutorialStep> StartedTutorialStep() const override { return std::nullopt; }
    void TutorialCommandTriggered(TutorialType, TutorialCommandType) override {}
    void Remember(const std::string&, const std::string&) override {}
    void ScheduleTutorialStart() override {}
    void StartTutorial(TutorialType) override {}
    void ResumeTutorial(TutorialType) override {}
    void RestartTutorial(TutorialType) override {}
    void TestLaunchTutorial(TutorialType) override {}
    void ResetAll() override {}
};

// Hears the windows' triggers. Its one step shows when it is triggered, if it is told to.
struct ListeningTutorial : QuietTutorial {
    // The queries below are all answered from this field, so a test changes the tutorial's state
    // by assigning it; while it is empty, no tutorial has started.
    std::optional<TutorialStep> step;
    // Off by default: a trigger is then recorded but leaves the step as it was.
    bool showsWhenTriggered = false;
    std::vector<TutorialCommandType> triggered;
    std::vector<TutorialType> restarted;
    std::map<std::string, std::string> memory;
    std::vector<std::pair<TutorialType, TutorialCommandType>> executed;
    std::vector<std::pair<TutorialType, std::string>> events;
    std::vector<TutorialType> resumed;
    std::vector<TutorialType> conditionsTriggered;
    // Unlike the quiet controller, this one remembers the lock, so code that sets it reads the
    // same value back.
    bool executionLocked = false;
    int endMoveAssistShown = 0;
    int endMoveAssistHidden = 0;

    bool HasActivatedCommand() const override { return step && step->activated; }
    bool HasStartedTutorial() const override { return step.has_value(); }
    bool IsTutorialStarted(TutorialType type) const override { return step && step->tutorial == type; }
    std::optional<TutorialStep> StartedTutorialStep() const override { return step; }
    void TutorialCommandTriggered(TutorialType type, TutorialCommandType command) override {
        triggered.push_back(command);
        // Both the tutorial and the command must match the step. A trigger for another command of
        // the same tutorial is recorded above but activates nothing.
        if (showsWhenTriggered && step && step->tutorial == type && step->command == command) step->activated = true;
    }
    // Keeps the last value for a key; the order and number of calls are not kept.
    void Remember(const std::string& key, const std::string& value) override { memory[key] = value; }
    void RestartTutorial(TutorialType type) override { restarted.push_back(type); }
    void ResumeTutorial(TutorialType type) override { resumed.push_back(type); }
    void OnCommandExecuted(TutorialType type, TutorialCommandType command) override {
        executed.emplace_back(type, command);
    }
    bool IsCommandExecutionLocked() const override { return executionLocked; }
    void SetCommandExecutionLocked(bool locked) override { executionLocked = locked; }
    void OnTutorialEvent(TutorialType type, const std::string& eventName) override {
        events.emplace_back(type, eventName);
    }
    void TutorialCommandConditionTriggered(TutorialType type) override { conditionsTriggered.push_back(type); }
    void ShowEndMoveAssist() override { ++endMoveAssistShown; }
    void HideEndMoveAssist() override { ++endMoveAssistHidden; }

    static ListeningTutorial& Register(std::optional<TutorialStep> step = {}) {
        auto tutorial = std::make_shared<ListeningTutorial>();
        tutorial->step = step;
        VacateTutorialController();
        app::AllServices::RegisterSingle<ITutorialController>(tutorial);
        return *tutorial;
    }
};

}  // namespace mg::ui
