// Owns the four first-run tutorials of the main scene: runs them one after the other, passes them the events that the
// game reports, tells the steps' listeners what the steps do, and keeps the memory that the steps' conditions read.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/collections/custom_serialized_dictionary.hpp"
#include "engine/scene/component.hpp"
#include "ui/windows/tutorials.hpp"

namespace mg::app {
class GamePersistentProperties;
}

namespace mg::ui {
class Window;
}

namespace mg::flow {

using app::TutorialCommandType;
using app::TutorialType;

class Tutorial;
class TutorialNarratorController;

class TutorialController : public Component, public ui::ITutorialController {
public:
    static constexpr std::string_view kMemoryKey = "TutorialMemory";

    // The live controller, or null.
    static TutorialController* Instance();

    // The narrators on the controller's own object; null when the scene has none.
    TutorialNarratorController* NarratorController() const;
    // What the steps ask of the narrators, which without a narrator controller do nothing.
    void HideNarrators() const;
    void SkipNarratorTyping() const;
    void ShowTapToContinue() const;
    void HideTapToContinue() const;
    // While a narrator types its text, the event that the end of the typing raises; else null.
    Event<>* NarratorTyping() const;
    core::CustomSerializedDictionary& Memory() { return _memory; }
    const core::CustomSerializedDictionary& Memory() const { return _memory; }
    void SetLvl(int level);

    bool TutorialEnabled() const;
    void SetTutorialEnabled(bool enabled);
    TutorialType CurrentTutorialType() const;
    TutorialCommandType CurrentTutorialCommandType() const;

    Tutorial* StartedTutorial() const;
    Tutorial* GetTutorial(TutorialType type) const;
    const std::vector<Handle<Tutorial>>& Tutorials() const { return _tutorials; }

    void CancelTutorial(TutorialType type);
    void OnTutorialEnded(TutorialType type);
    void SetPointerClicksLocked(bool locked);
    bool EndMoveAssistShown() const;
    // The Home key's operation: completes the current step as its handler would.
    void TestExecuteCurrentCommand();

    // The steps' lifecycle, which the controller hears first and then tells every listener.
    void OnCommandStarted(TutorialCommandType command);
    void OnCommandActivated(TutorialCommandType command);
    void OnCommandDeactivated(TutorialCommandType command);
    void OnCommandFinished(TutorialCommandType command);

    // ITutorialController
    void AddTutorialCommandLifecycleListener(ui::ITutorialLifecycleListener& listener) override;
    void RemoveTutorialCommandLifecycleListener(ui::ITutorialLifecycleListener& listener) override;
    void OnCommandExecuted(TutorialType type, TutorialCommandType command) override;
    // Also while a narrator types: the area that finishes the text lies over everything and takes the press, so the
    // control that the step points at never hears it, and the next step would point at a window that did not open.
    // And while a window lies over the step's, whose presses are that window's.
    bool IsCommandExecutionLocked() const override {
        return _isCommandExecutionLocked || NarratorTyping() || _coveredByWindow;
    }
    void SetCommandExecutionLocked(bool locked) override { _isCommandExecutionLocked = locked; }
    void TutorialCommandConditionTriggered(TutorialType type) override;
    void ShowEndMoveAssist() override;
    void HideEndMoveAssist() override;
    bool HasActivatedCommand() const override { return _hasActivatedCommand; }
    bool CoveredByWindow() const override { return _coveredByWindow; }
    bool HasStartedTutorial() const override { return StartedTutorial() != nullptr; }
    bool IsTutorialStarted(TutorialType type) const override;
    void OnTutorialEvent(TutorialType type, const std::string& eventName) override;
    std::optional<ui::TutorialStep> StartedTutorialStep() const override;
    void TutorialCommandTriggered(TutorialType type, TutorialCommandType command) override;
    void Remember(const std::string& key, const std::string& value) override { _memory.Set(key, value); }
    void ScheduleTutorialStart() override;
    void StartTutorial(TutorialType type) override;
    void ResumeTutorial(TutorialType type) override;
    void RestartTutorial(TutorialType type) override;
    void TestLaunchTutorial(TutorialType type) override;
    void ResetAll() override;

    // The stored form of a memory, and back; a text that is not such a memory is logged and reads as empty.
    static std::string WriteMemory(const core::CustomSerializedDictionary& memory);
    static core::CustomSerializedDictionary::Entries ReadMemory(std::string_view text);

private:
    void OnAwake() override;
    void OnDestroy() override;
    void OnUpdate() override;

    void SetHasActivatedCommand(bool value);
    void Tell(void (ui::ITutorialLifecycleListener::*call)(TutorialCommandType), TutorialCommandType command);
    void SubscribeToServices();
    void OnEnabledChanged(bool enabled);
    void OnAdventureBattleResult(bool isWin);
    void OnTutorialBattleResult(bool isWin);
    void ReshowLobby();
    void OnShownWindowsChanged();
    void SetStepWindow();
    void ClearStepWindow();
    void UpdateCover();
    app::GamePersistentProperties& Settings() const;
    // Logs the absence of a tutorial that the scene should hold.
    Tutorial* RequireTutorial(TutorialType type) const;

    Handle<SceneObject> _pointerClicksLocker;
    Handle<SceneObject> _endMoveAssist;
    std::vector<Handle<Tutorial>> _tutorials;

    core::CustomSerializedDictionary _memory;
    std::vector<ui::ITutorialLifecycleListener*> _listeners;
    bool _isCommandExecutionLocked = false;
    // A lock asked for while the pointer was down, which waits for it to lift.
    bool _pointerClicksLockWanted = false;
    bool _hasActivatedCommand = false;
    bool _registered = false;
    // The window on top when the step or the end-move hint showed, which what they draw points into; none between steps.
    Handle<ui::Window> _stepWindow;
    bool _coveredByWindow = false;
    std::vector<Subscription> _subscriptions;
    std::vector<Subscription> _serviceSubscriptions;
};

}  // namespace mg::flow
