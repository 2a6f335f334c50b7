// A stand-in for the tutorial controller, which comes later than the windows that call it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/services/all_services.hpp"
#include "ui/windows/tutorials.hpp"

namespace mg::ui {

// Hears the windows' triggers. Its one step shows when it is triggered, if it is told to.
struct ListeningTutorial : ITutorialController {
    std::optional<TutorialStep> step;
    bool showsWhenTriggered = false;
    std::vector<TutorialCommandType> triggered;
    std::vector<TutorialType> restarted;
    std::map<std::string, std::string> memory;

    bool HasActivatedCommand() const override { return step && step->activated; }
    bool HasStartedTutorial() const override { return step.has_value(); }
    bool IsTutorialStarted(TutorialType type) const override { return step && step->tutorial == type; }
    void OnTutorialEvent(TutorialType, const std::string&) override {}
    std::optional<TutorialStep> StartedTutorialStep() const override { return step; }
    void TutorialCommandTriggered(TutorialType type, TutorialCommandType command) override {
        triggered.push_back(command);
        if (showsWhenTriggered && step && step->tutorial == type && step->command == command) step->activated = true;
    }
    void Remember(const std::string& key, const std::string& value) override { memory[key] = value; }
    void ScheduleTutorialStart() override {}
    void StartTutorial(TutorialType) override {}
    void ResumeTutorial(TutorialType) override {}
    void RestartTutorial(TutorialType type) override { restarted.push_back(type); }
    void TestLaunchTutorial(TutorialType) override {}
    void ResetAll() override {}

    static ListeningTutorial& Register(std::optional<TutorialStep> step = {}) {
        auto tutorial = std::make_shared<ListeningTutorial>();
        tutorial->step = step;
        app::AllServices::RegisterSingle<ITutorialController>(tutorial);
        return *tutorial;
    }
};

}  // namespace mg::ui
