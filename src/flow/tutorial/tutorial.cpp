/*
 * Walks a tutorial through an ordered list of commands collected from its child objects, with one
 * index marking the current step. A trigger that names the current command checks its
 * precondition, hides every command and executes that one; a finished command moves the index on
 * or ends the tutorial. Moving the index does not show the next step: that takes another trigger.
 * The tutorial type and step are mirrored into the settings, and resuming reads them back, so the
 * order of reads and writes there matters.
 */
#include "flow/tutorial/tutorial.hpp"

#include <algorithm>

#include "app/settings/game_persistent_properties.hpp"
#include "core/logging/log_service.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/reflection/describe.hpp"
#include "flow/tutorial/tutorial_command.hpp"
#include "flow/tutorial/tutorial_command_precondition.hpp"
#include "flow/tutorial/tutorial_controller.hpp"

namespace mg::flow {

MG_COMPONENT(Tutorial, Component, _type);

namespace {

const core::LogService kLog("TUTORIAL");

std::string Name(TutorialType type) {
    return core::ToText(type);
}
std::string Name(TutorialCommandType type) {
    return core::ToText(type);
}

}  // namespace

// Builds the step list in child order, which is the order of play. Children without a command are
// left as they are and take no index. Each command gets its back pointer before anything can
// execute it, because Execute does nothing without one. The objects are hidden directly, so no
// deactivation is reported for steps that were never shown.
void Tutorial::OnAwake() {
    _tutorialController = Object().FindInParents<TutorialController>();
    _commands.clear();
    for (SceneObject* child : Object().Children()) {
        if (auto* command = child->Find<TutorialCommand>()) {
            command->Init(*this);
            child->SetActive(false);
            _commands.push_back(command);
        }
    }
    kLog.LogDebug("Tutorial {} init commands complete. Total commands count={}", Name(_type), _commands.size());
}

// An index outside the list stores BattleWelcomeCommander instead of a step. A command with
// NoHistory becomes current but leaves the settings alone: moving from step 1 to such a step 2
// keeps step 1 stored, so a resume begins at step 1 again.
void Tutorial::SetCurrentCommandIdx(int index) {
    _currentCommandIdx = index;
    auto& settings = app::Settings();
    if (index < 0 || index >= int(_commands.size())) {
        settings.CurrentTutorialCommandType.SetValue(TutorialCommandType::BattleWelcomeCommander);
    } else if (!_commands[std::size_t(index)]->NoHistory()) {
        settings.CurrentTutorialCommandType.SetValue(_commands[std::size_t(index)]->Type());
    }
}

// The index outlives the tutorial, so the started flag is tested too; after the end there is no
// current command even though the index still points at one.
TutorialCommand* Tutorial::CurrentCommand() const {
    if (!_started || _currentCommandIdx < 0 || _currentCommandIdx >= int(_commands.size())) return nullptr;
    return _commands[std::size_t(_currentCommandIdx)];
}

TutorialCommand* Tutorial::GetCommand(TutorialCommandType commandType) const {
    const int index = GetCommandIndex(commandType);
    return index < 0 ? nullptr : _commands[std::size_t(index)];
}

// Returns -1 when the type is absent. The first match wins, so a type should occur once among the
// children: a second command of the same type is never found by its type.
int Tutorial::GetCommandIndex(TutorialCommandType commandType) const {
    const auto found = std::ranges::find(_commands, commandType, &TutorialCommand::Type);
    return found == _commands.end() ? -1 : int(found - _commands.begin());
}

// Starts at the command of the given type, or at the first one when no command has that type,
// which is how a restart with None works. The tutorial may already be over when this returns, so
// callers must test _started again.
void Tutorial::StartTutorial(TutorialCommandType commandType) {
    kLog.LogDebug("!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!! Start tutorial {}", Name(_type));
    _started = true;
    // This also overwrites the stored step with the first one, so whoever wants the stored step
    // must have read it before calling.
    SetCurrentCommandIdx(0);
    app::Settings().CurrentTutorialType.SetValue(_type);
    if (TutorialCommand* command = GetCommand(commandType)) {
        // This test applies to whatever command the caller names, but not to a start that falls
        // back to the first step.
        if (command->FinishTutorialOnReconnect()) {
            kLog.LogDebug(
                "Current Tutorial Command ({} want to finish tutorial (FinishTutorialOnReconnect={}) - Finishing "
                "tutorial...",
                Name(commandType), core::ToText(true));
            EndTutorial();
            return;
        }
        SetCurrentCommandIdx(GetCommandIndex(commandType));
    }
    // Without commands there is nothing that could ever finish, so the tutorial ends at once.
    if (_commands.empty()) EndTutorial();
}

void Tutorial::RestartTutorial() {
    kLog.LogDebug("Restarting tutorial {}", Name(_type));
    StartTutorial(TutorialCommandType::None);
}

// The flag is cleared first, so that while the commands hide and their listeners run,
// CurrentCommand is already null and tutorial events are ignored. The controller hears of the end
// last, when every step is hidden.
void Tutorial::EndTutorial() {
    _started = false;
    DisableAllCommands();
    if (_tutorialController) _tutorialController->OnTutorialEnded(_type);
}

// Works only for a tutorial that is already marked as started and whose type is the stored one;
// otherwise nothing is touched.
void Tutorial::ResumeTutorial() {
    if (!_started) {
        kLog.LogDebug("Tutorial not resumed, cuz it's not started");
        return;
    }
    auto& settings = app::Settings();
    const TutorialType stored = settings.CurrentTutorialType.GetValue();
    if (stored != _type) {
        kLog.LogDebug(
            "Tutorial not resumed, cuz saved tutorial type in Storage differs to this tutorial type: {} != {}",
            Name(stored), Name(_type));
        return;
    }
    // Read before StartTutorial, which resets the stored step to the first.
    const TutorialCommandType command = settings.CurrentTutorialCommandType.GetValue();
    kLog.LogDebug("Resuming tutorial ({}) on command {}", Name(_type), Name(command));
    if (_tutorialController) _tutorialController->HideNarrators();
    DisableAllCommands();
    StartTutorial(command);
    // StartTutorial may have ended the tutorial through FinishTutorialOnReconnect or an empty
    // list, so the step is announced only if one is left. It only sets the index; showing the step
    // is left to this trigger.
    if (_started && _tutorialController) {
        if (TutorialCommand* current = CurrentCommand())
            _tutorialController->TutorialCommandTriggered(_type, current->Type());
    }
    if (_started && CurrentCommand()) {
        kLog.LogDebug("Tutorial resumed ({}) on command {}", Name(_type), Name(CurrentCommand()->Type()));
    } else {
        kLog.LogDebug("Tutorial resumed and finished ({}).", Name(_type));
    }
}

void Tutorial::OnCommandTriggered(TutorialCommandType commandType) {
    std::vector<TutorialCommandType> visited;
    TriggerCommand(commandType, visited);
}

// Runs the command only if it is the current one, or moves to its fallback and tries that instead.
// The visited list is shared by the whole chain of fallbacks that one outside trigger sets off.
void Tutorial::TriggerCommand(TutorialCommandType commandType, std::vector<TutorialCommandType>& visited) {
    TutorialCommand* command = GetCommand(commandType);
    const int index = GetCommandIndex(commandType);
    kLog.LogDebug("OnCommandTriggered() commandType={} command={} commandIndex={} CurrentCommandIndex={}",
                  Name(commandType), command ? Name(command->Type()) : "null", index, _currentCommandIdx);
    // A trigger for an earlier or later step, or for a type that this tutorial lacks, is dropped
    // without changing anything.
    if (!command || index != _currentCommandIdx) return;
    visited.push_back(commandType);

    bool skip = false;
    if (const auto* precondition = command->Object().Find<TutorialCommandPrecondition>()) {
        kLog.LogDebug("Command has preconditions");
        // Skip conditions come before the preconditions, so a step that no longer applies is
        // passed over even when its preconditions fail and a fallback exists.
        if (precondition->IsShouldBeSkipped()) {
            kLog.LogWarning("This command should be skipped, cuz it's not valid any more");
            skip = true;
        } else if (precondition->IsAllConditionsMet()) {
            kLog.LogDebug("Preconditions has been met for command ({})", Name(commandType));
        } else {
            const TutorialCommandType fallback = precondition->FallbackCommandType();
            const int fallbackIndex = GetCommandIndex(fallback);
            // A step that names itself as fallback simply stays current and waits for the next
            // trigger.
            if (fallback == commandType) {
                kLog.LogWarning(
                    "Preconditions not met and fallback command is the same as current ({}), ignoring triggering of "
                    "command ({})",
                    Name(fallback), Name(commandType));
                return;
            }
            if (fallbackIndex >= 0 && std::ranges::find(visited, fallback) != visited.end()) {
                // Scripts are not meant to have such a cycle; walking it would never end.
                kLog.LogWarning(
                    "Preconditions not met and fallback command ({}) was already tried, ignoring triggering "
                    "of command ({})",
                    Name(fallback), Name(commandType));
                return;
            }
            // The tutorial goes back for good, not just for this trigger: if step 4 falls back to
            // step 2, then 2 becomes the current and stored step, and 3 and 4 have to be reached
            // again.
            if (fallbackIndex >= 0) {
                kLog.LogWarning("Preconditions not met, triggering fallback command ({})", Name(fallback));
                SetCurrentCommandIdx(fallbackIndex);
                TriggerCommand(fallback, visited);
                return;
            }
            // The command runs despite its failed preconditions, since refusing it with nowhere to
            // go would leave the tutorial stuck. This is also the way of the default fallback None
            // when no command has that type.
            kLog.LogWarning(
                "Preconditions not met and fallback command not found ({}), ignoring precondition of "
                "command ({})",
                Name(fallback), Name(commandType));
        }
    }

    kLog.LogDebug("Tutorial.OnCommandTriggered({})", Name(commandType));
    // Hides this command as well, so triggering a step that is already showing starts it afresh.
    DisableAllCommands();
    command->Execute();
    // A skipped step is still executed first, then completed through its own handler like a played
    // one. Without a handler it is not passed over.
    if (skip) command->CompleteCommandExecution();
}

// The next index is counted from the finished command, not from the current index. With three
// commands, finishing index 1 makes 2 current, while finishing index 2 gives 3, which is past the
// end, and the tutorial ends.
void Tutorial::OnCommandExecuted(TutorialCommandType commandType) {
    kLog.LogDebug("Tutorial.OnCommandExecuted({})", Name(commandType));
    TutorialCommand* command = GetCommand(commandType);
    if (!command) return;
    const int index = GetCommandIndex(commandType);
    // The step hides and reports its finish while the index still stands on it; only then does the
    // tutorial move on.
    command->OnExecuted();
    if (index + 1 < int(_commands.size())) {
        SetCurrentCommandIdx(index + 1);
    } else {
        kLog.LogDebug("!!!!!!!!!!!!!!!!!!!!!!!!!!!!   No more command in tutorial {}", Name(_type));
        EndTutorial();
    }
}

// Only the current step hears an event, so one meant for a later step is not kept for it.
void Tutorial::OnTutorialEvent(const std::string& eventName) {
    if (!_started) return;
    if (TutorialCommand* command = CurrentCommand()) command->OnTutorialEvent(eventName, *this);
}

// Hidden commands are disabled too, because one of them may be waiting in its delay and would
// otherwise show later.
void Tutorial::DisableAllCommands() {
    // A command's actions may start or end the tutorial, so walk a copy.
    for (TutorialCommand* command : std::vector(_commands)) command->Disable();
}

}  // namespace mg::flow
