/*
 * Keeps the tutorials in step with the player: it starts, resumes, cancels and chains the scene's
 * tutorials, and tells the rest of the UI which step is current. Progress (whether tutorials are
 * on, which one, which step) lives in the persistent settings, while a string dictionary holds the
 * facts that step conditions compare; it is loaded on awake and saved on destroy. Switching the
 * enabled setting on starts the stored tutorial, and later triggers, events and battle results are
 * passed on only to a tutorial that has started. Commands report their activation back here, which
 * picks the window that the step belongs to and fades the tutorials' drawing while another window
 * covers it.
 */
#include "flow/tutorial/tutorial_controller.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "account/profile/user_profile.hpp"
#include "app/analytics/analytics.hpp"
#include "app/build_constants.hpp"
#include "app/settings/game_persistent_properties.hpp"
#include "app/settings/persistent_storage_service.hpp"
#include "core/logging/log_service.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/device/log.hpp"
#include "engine/input/input.hpp"
#include "engine/render/group.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/reflection/parsing.hpp"
#include "flow/tutorial/tutorial.hpp"
#include "flow/tutorial/tutorial_command.hpp"
#include "flow/tutorial/tutorial_command_precondition.hpp"
#include "modes/adventure/service/game_adventure_service.hpp"
#include "net/hub/app_service.hpp"
#include "net/socket/connection.hpp"
#include "protocol/modes/adventure.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::flow {

// The order of _tutorials matters: OnTutorialEnded starts the entry that follows the finished one.
// The two object fields and the list's entries may each be empty, and their users check for it.
MG_COMPONENT(TutorialController, Component, _pointerClicksLocker, _endMoveAssist, _tutorials);

namespace {

const core::LogService kLog("TUTORIALCONTROLLER");

// The first controller to wake takes this place, and one that wakes while it is held leaves it
// alone.
Handle<TutorialController> instance;

std::string Name(TutorialType type) {
    return core::ToText(type);
}

}  // namespace

TutorialController* TutorialController::Instance() {
    return instance.Get();
}

app::GamePersistentProperties& TutorialController::Settings() const {
    return app::Settings();
}

// Loads the memory, then hooks up everything that can move the tutorials: the user's level, the
// enabled setting, the hub's services, the connection and the windows on the screen.
void TutorialController::OnAwake() {
    if (!instance) {
        instance = this;
        if (!app::AllServices::Find<ui::ITutorialController>()) {
            app::AllServices::RegisterSingle<ui::ITutorialController>(this);
            // Remembers that this very controller made the registration, so that OnDestroy does
            // not withdraw one made by somebody else.
            _registered = true;
        }
    }

    // The stored memory goes in before SetLvl, so the profile's level replaces a stale stored one:
    // with "UserLevel" stored as "3" and a profile at level 5, the memory ends up with "5".
    const std::string stored = app::PreferenceStorageService().GetString(kMemoryKey, "");
    for (auto& [key, value] : ReadMemory(stored)) _memory.Set(key, std::move(value));

    auto& userInfo = account::UserProfile::Instance().UserInfo;
    SetLvl(userInfo.Level());
    _subscriptions.push_back(
        userInfo.OnUserInfoChanged.Subscribe([this](const account::UserInfo& info) { SetLvl(info.Level()); }));
    _subscriptions.push_back(
        Settings().TutorialEnabled.ValueChanged.Subscribe([this](bool enabled) { OnEnabledChanged(enabled); }));

    if (auto* hub = net::AppService::FindCurrent()) {
        // The battle services come and go with the hub's registrations, so their subscriptions are
        // remade on each registration and dropped on each teardown. The direct call below covers
        // services that were registered before this controller woke.
        hub->OnAllServicesRegisteredEvent.Subscribe(this, [this] { SubscribeToServices(); });
        hub->OnAllServicesDestroyedEvent.Subscribe(this, [this] { _serviceSubscriptions.clear(); });
        SubscribeToServices();
        auto& connection = hub->GetConnection();
        // A failed connection switches off the whole object that carries the tutorials, and the
        // next successful one brings it back. While it is inactive, OnShownWindowsChanged updates
        // the cover and moves no step.
        connection.Connected.Subscribe(this, [this] { Object().SetActive(true); });
        connection.ConnectionFailed.Subscribe(this, [this] { Object().SetActive(false); });
    }

    if (auto* windows = app::AllServices::Find<ui::WindowsManager>())
        windows->OnShownWindowsChanged.Subscribe(this, [this] { OnShownWindowsChanged(); });

    if (_pointerClicksLocker) _pointerClicksLocker->SetActive(false);
}

// Clearing first makes a repeated call harmless: without it, a second registration would leave two
// handlers, and one battle result would be handled twice. Without a hub or an adventure service no
// subscription is left.
void TutorialController::SubscribeToServices() {
    _serviceSubscriptions.clear();
    auto* hub = net::AppService::FindCurrent();
    auto* adventure = hub ? hub->Find<modes::GameAdventureService>() : nullptr;
    if (!adventure) return;
    _serviceSubscriptions.push_back(adventure->ResultNotify.Subscribe(
        [this](const modes::BattleResultNotify& result, bool) { OnAdventureBattleResult(result.isWin); }));
    _serviceSubscriptions.push_back(adventure->TutorialResultNotify.Subscribe(
        [this](const protocol::adventure::TutorialResultNotify& result) { OnTutorialBattleResult(result.isWin); }));
}

void TutorialController::OnDestroy() {
    _subscriptions.clear();
    _serviceSubscriptions.clear();
    // The next scene's controller reads this when it wakes, which is after this scene is gone.
    app::PreferenceStorageService().SetString(kMemoryKey, WriteMemory(_memory));
    if (_registered) app::AllServices::UnRegisterSingle<ui::ITutorialController>(this);
    // Only the controller that holds the place gives it up; a second one going away must not clear
    // the first one's.
    if (instance.Get() == this) instance = nullptr;
}

// The Home key is a developer's, as the lobby's developer buttons are: a development build with its options switched on.
void TutorialController::OnUpdate() {
    // Finishes a lock that SetPointerClicksLocked put off because the pointer was down. By now the
    // pointer is up, so the repeated call takes effect at once and clears the wish.
    if (_pointerClicksLockWanted && !Input::Current().PointerHeld()) SetPointerClicksLocked(true);
    if (!app::BuildConstants::IsDevelopmentBuild || !Input::Current().KeyPressed(KeyCode::Home)) return;
    if (app::PreferenceStorageService().GetBool(app::BuildConstants::PREFS_KEY_DEVELOPER_OPTIONS, false))
        TestExecuteCurrentCommand();
}

// Levels are kept as text, as the dictionary holds strings; the conditions that read the memory
// find the level under this key.
void TutorialController::SetLvl(int level) {
    _memory.Set("UserLevel", std::to_string(level));
}

bool TutorialController::TutorialEnabled() const {
    return Settings().TutorialEnabled.GetValue();
}

void TutorialController::SetTutorialEnabled(bool enabled) {
    Settings().TutorialEnabled.SetValue(enabled);
}

TutorialType TutorialController::CurrentTutorialType() const {
    return Settings().CurrentTutorialType.GetValue();
}

TutorialCommandType TutorialController::CurrentTutorialCommandType() const {
    return Settings().CurrentTutorialCommandType.GetValue();
}

// The first started tutorial in list order. StartTutorial refuses to start another beside a
// running one, so the order seldom matters.
Tutorial* TutorialController::StartedTutorial() const {
    for (const auto& tutorial : _tutorials) {
        if (tutorial && tutorial->Started()) return tutorial.Get();
    }
    return nullptr;
}

Tutorial* TutorialController::GetTutorial(TutorialType type) const {
    for (const auto& tutorial : _tutorials) {
        if (tutorial && tutorial->Type() == type) return tutorial.Get();
    }
    return nullptr;
}

// For callers that cannot go on without the tutorial: its absence is logged as an error, whereas
// GetTutorial returns null silently. The result may still be null.
Tutorial* TutorialController::RequireTutorial(TutorialType type) const {
    Tutorial* tutorial = GetTutorial(type);
    if (!tutorial) kLog.LogError("The scene has no tutorial {}", Name(type));
    return tutorial;
}

bool TutorialController::IsTutorialStarted(TutorialType type) const {
    const Tutorial* tutorial = GetTutorial(type);
    return tutorial && tutorial->Started();
}

// Nothing at all means that no tutorial has started. A started tutorial without a current command
// still gives a step, with only its tutorial filled in and the other fields at their defaults.
std::optional<ui::TutorialStep> TutorialController::StartedTutorialStep() const {
    const Tutorial* tutorial = StartedTutorial();
    if (!tutorial) return std::nullopt;
    ui::TutorialStep step{.tutorial = tutorial->Type()};
    if (const TutorialCommand* command = tutorial->CurrentCommand()) {
        step.command = command->Type();
        step.activated = command->Activated();
        step.waiting = command->Waiting();
        step.keepsHandOpen = command->KeepsHandOpen();
    }
    return step;
}

void TutorialController::SetHasActivatedCommand(bool value) {
    kLog.LogDebug("HasActivatedCommand: {} -> {}", core::ToText(_hasActivatedCommand), core::ToText(value));
    _hasActivatedCommand = value;
}

// Begins at the step stored in the settings, so a player who left midway does not start over. Does
// nothing while tutorials are switched off or one is already running.
void TutorialController::StartTutorial(TutorialType type) {
    if (!TutorialEnabled() || HasStartedTutorial()) return;
    if (Tutorial* tutorial = RequireTutorial(type)) tutorial->StartTutorial(CurrentTutorialCommandType());
}

// Starts nothing by itself: the change of the setting reaches OnEnabledChanged through the
// subscription made in OnAwake, and that starts the stored tutorial.
void TutorialController::ScheduleTutorialStart() {
    SetTutorialEnabled(true);
}

void TutorialController::OnEnabledChanged(bool enabled) {
    if (enabled) StartTutorial(CurrentTutorialType());
}

void TutorialController::ResumeTutorial(TutorialType type) {
    if (Tutorial* tutorial = RequireTutorial(type)) tutorial->ResumeTutorial();
}

void TutorialController::RestartTutorial(TutorialType type) {
    if (Tutorial* tutorial = RequireTutorial(type)) tutorial->RestartTutorial();
}

void TutorialController::ResetAll() {
    auto& settings = Settings();
    settings.TutorialEnabled.SetValue(false);
    settings.CurrentTutorialType.SetValue(TutorialType::Battle);
    settings.CurrentTutorialCommandType.SetValue(TutorialCommandType::BattleWelcomeCommander);
    // The stored text and the live dictionary are both emptied. If the live one kept its entries,
    // OnDestroy would write them back over the cleared preference.
    app::PreferenceStorageService().SetString(kMemoryKey, "");
    if (auto* live = Instance()) live->_memory.Clear();
}

void TutorialController::TutorialCommandTriggered(TutorialType type, TutorialCommandType command) {
    if (!TutorialEnabled()) return;
    Tutorial* tutorial = GetTutorial(type);
    if (!tutorial || !tutorial->Started()) return;
    kLog.LogDebug("On trigger {} {}", Name(type), core::ToText(command));
    tutorial->OnCommandTriggered(command);
}

void TutorialController::OnCommandExecuted(TutorialType type, TutorialCommandType command) {
    if (!TutorialEnabled()) return;
    Tutorial* tutorial = GetTutorial(type);
    if (tutorial && tutorial->Started()) tutorial->OnCommandExecuted(command);
}

// Tries the stored step again after something that its conditions look at has changed. A step
// without a precondition component is left alone, since no condition could have been holding it
// back.
void TutorialController::TutorialCommandConditionTriggered(TutorialType type) {
    Tutorial* tutorial = GetTutorial(type);
    if (!tutorial || !tutorial->Started()) return;
    const TutorialCommandType stored = CurrentTutorialCommandType();
    const TutorialCommand* command = tutorial->GetCommand(stored);
    if (command && command->Object().Find<TutorialCommandPrecondition>()) tutorial->OnCommandTriggered(stored);
}

void TutorialController::OnTutorialEvent(TutorialType type, const std::string& eventName) {
    if (!TutorialEnabled()) return;
    Tutorial* tutorial = GetTutorial(type);
    if (tutorial && tutorial->Started()) tutorial->OnTutorialEvent(eventName);
}

void TutorialController::CancelTutorial(TutorialType type) {
    Tutorial* tutorial = GetTutorial(type);
    if (!tutorial || !tutorial->Started()) return;
    kLog.LogDebug("Canceling tutorial {}", Name(type));
    tutorial->DisableAllCommands();
    HideNarrators();
}

// Chains the tutorials by their place in the list: with three entries, the end of the second
// starts the third, and the end of the third finds no successor and switches tutorials off. An
// empty entry right after the finished one ends the chain too.
void TutorialController::OnTutorialEnded(TutorialType type) {
    if (!TutorialEnabled()) return;
    app::Analytics::LogEventTutorialComplete(type);
    const auto position = std::ranges::find_if(_tutorials, [&](const auto& t) { return t.Get() == GetTutorial(type); });
    const auto next = position == _tutorials.end() ? position : std::next(position);
    if (next != _tutorials.end() && *next) {
        (*next)->StartTutorial(TutorialCommandType::None);
        return;
    }
    LogWarning("!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!! No more tutorials");
    SetTutorialEnabled(false);
}

// The adventure window closes after a win and a loss alike. After a loss the running steps and
// narrators are cleared away before the tutorial restarts, so that nothing of the old attempt
// stays on the screen.
void TutorialController::OnAdventureBattleResult(bool isWin) {
    if (!TutorialEnabled() || !IsTutorialStarted(TutorialType::Adventure)) return;
    kLog.LogDebug("TutorialController -> Closing Adventure Window");
    if (auto* windows = app::AllServices::Find<ui::WindowsManager>()) windows->CloseWindow(ui::WindowType::Adventure);
    if (isWin) return;
    CancelTutorial(TutorialType::Adventure);
    RestartTutorial(TutorialType::Adventure);
}

// A win needs nothing here. CancelTutorial itself checks that the battle tutorial has started, so
// a loss outside it has no effect.
void TutorialController::OnTutorialBattleResult(bool isWin) {
    if (!isWin) CancelTutorial(TutorialType::Battle);
}

// The list keeps bare pointers and owns nothing, so a listener has to remove itself before it is
// destroyed. Adding the same one twice keeps a single entry, and it hears each call once.
void TutorialController::AddTutorialCommandLifecycleListener(ui::ITutorialLifecycleListener& listener) {
    if (std::ranges::find(_listeners, &listener) == _listeners.end()) _listeners.push_back(&listener);
}

void TutorialController::RemoveTutorialCommandLifecycleListener(ui::ITutorialLifecycleListener& listener) {
    std::erase(_listeners, &listener);
}

// The listeners may add or remove listeners, or move the tutorial on, while they hear: each walk goes over a copy, and
// skips whoever left meanwhile.
void TutorialController::Tell(void (ui::ITutorialLifecycleListener::*call)(TutorialCommandType),
                              TutorialCommandType command) {
    // A listener added during the walk is not in the copy, and first hears the next call.
    for (auto* listener : std::vector(_listeners)) {
        if (std::ranges::find(_listeners, listener) != _listeners.end()) (listener->*call)(command);
    }
}

void TutorialController::OnCommandStarted(TutorialCommandType command) {
    Tell(&ui::ITutorialLifecycleListener::OnCommandStarted, command);
}

// The flag and the step's window are set before the listeners are told, so a listener that asks
// this controller already sees the new state.
void TutorialController::OnCommandActivated(TutorialCommandType command) {
    SetHasActivatedCommand(true);
    SetStepWindow();
    Tell(&ui::ITutorialLifecycleListener::OnCommandActivated, command);
}

void TutorialController::OnCommandDeactivated(TutorialCommandType command) {
    SetHasActivatedCommand(false);
    // The end-move assist may still be drawn after the step goes. It needs the step's window to
    // know when it is covered, so the window is then kept until HideEndMoveAssist.
    if (!EndMoveAssistShown()) ClearStepWindow();
    Tell(&ui::ITutorialLifecycleListener::OnCommandDeactivated, command);
}

void TutorialController::OnCommandFinished(TutorialCommandType command) {
    Tell(&ui::ITutorialLifecycleListener::OnCommandFinished, command);
}

void TutorialController::ShowEndMoveAssist() {
    if (!_endMoveAssist) return;
    _endMoveAssist->SetActive(true);
    // With a step activated, the window was already chosen for that step and must not be replaced
    // by whichever window is open now.
    if (!_hasActivatedCommand) SetStepWindow();
}

// A battle's lessons point into the battle, never into a card's page that the player holds open over it when the next
// step comes.
void TutorialController::SetStepWindow() {
    auto* windows = app::AllServices::Find<ui::WindowsManager>();
    const Tutorial* tutorial = StartedTutorial();
    const bool inBattle = tutorial && (tutorial->Type() == TutorialType::Battle || tutorial->Type() == TutorialType::Adventure);
    _stepWindow = nullptr;
    const auto open = windows ? windows->OpenedWindows() : std::vector<Handle<ui::Window>>{};
    // Walks from the end of the list of opened windows and takes the first live one, passing over
    // Info windows during the two battle tutorials. With a battle's window followed by an Info
    // window, the battle's is taken, and UpdateCover then finds the Info window on top and hides
    // the drawing. If none fits, the step has no window and is never counted as covered.
    for (auto window = open.rbegin(); window != open.rend() && !_stepWindow; ++window) {
        if (*window && (!inBattle || (*window)->Type() != ui::WindowType::Info)) _stepWindow = window->Get();
    }
    UpdateCover();
}

// Between two steps nothing is drawn but the sheet that holds the clicks back, which lies over the window that the next
// step points into as well.
void TutorialController::ClearStepWindow() {
    _stepWindow = nullptr;
    UpdateCover();
}

// A window opened over the step's, as a card's page held open over a battle, lies over all that the tutorials draw
// until it closes: they fade out and let the pointer through, and their areas complete nothing meanwhile.
void TutorialController::UpdateCover() {
    const auto* windows = app::AllServices::Find<ui::WindowsManager>();
    const ui::Window* step = _stepWindow.Get();
    const auto open = windows ? windows->OpenedWindows() : std::vector<Handle<ui::Window>>{};
    // Covered means that the step's window is still open but no longer on top. Once it has closed,
    // nothing counts as covering it, and the drawing comes back unless the step itself gives way.
    _coveredByWindow = step && windows->GetTopWindow() != step &&
                       std::ranges::any_of(open, [&](const Handle<ui::Window>& each) { return each.Get() == step; });
    if (auto* group = Object().Find<Group>()) {
        group->alpha = _coveredByWindow ? 0.f : 1.f;
        // Transparency alone would leave an invisible sheet catching the pointer, so both are
        // switched together.
        group->blocksPointer = !_coveredByWindow;
    }
}

void TutorialController::HideEndMoveAssist() {
    if (_endMoveAssist) _endMoveAssist->SetActive(false);
    // An activated step still relies on the window, so it is forgotten only when no step is up.
    if (!_hasActivatedCommand) ClearStepWindow();
}

bool TutorialController::EndMoveAssistShown() const {
    return _endMoveAssist && _endMoveAssist->Active();
}

// A press that began while clicks were free ends where it was aimed, so that the tap which completes a step on a control
// also works that control; the lock closes when the pointer lifts.
void TutorialController::SetPointerClicksLocked(bool locked) {
    // Locking with the pointer down only records the wish, and OnUpdate closes the lock after the
    // release. Unlocking is never put off, and it also cancels a wish still pending: with locked
    // false the wish becomes false and the locker is switched off at once.
    _pointerClicksLockWanted = locked && Input::Current().PointerHeld();
    if (_pointerClicksLocker && !_pointerClicksLockWanted) _pointerClicksLocker->SetActive(locked);
}

// Completes the current step as if the player had done it: through the step's handler if it has
// one, otherwise by telling the tutorial directly.
void TutorialController::TestExecuteCurrentCommand() {
    Tutorial* tutorial = StartedTutorial();
    TutorialCommand* command = tutorial ? tutorial->CurrentCommand() : nullptr;
    if (!command) return;
    kLog.LogDebug("Executing CurrentCommand: {}", core::ToText(command->Type()));
    if (auto* handler = command->Handler()) {
        handler->Execute();
    } else {
        tutorial->OnCommandExecuted(command->Type());
    }
}

// Jumps to a tutorial for testing. The battle tutorial needs a battle, so one is requested from
// the server; the others begin from the lobby, which is shown again.
void TutorialController::TestLaunchTutorial(TutorialType type) {
    auto& settings = Settings();
    settings.TutorialEnabled.SetValue(false);
    settings.CurrentTutorialType.SetValue(type);
    settings.CurrentTutorialCommandType.SetValue(TutorialCommandType::BattleWelcomeCommander);
    // Switching on comes last because it starts the tutorial through OnEnabledChanged, which reads
    // the type and step written just above. Switching off first is what makes this a change.
    settings.TutorialEnabled.SetValue(true);
    if (type == TutorialType::Battle) {
        auto* hub = net::AppService::FindCurrent();
        if (auto* adventure = hub ? hub->Find<modes::GameAdventureService>() : nullptr)
            adventure->StartTutorialRequest();
        return;
    }
    // The deck tutorial is launched as if the first adventure had been won, and any other
    // non-battle one as if it had not. This has to be in the memory before the lobby is shown
    // again.
    _memory.Set("IsFirstAdventurePassed", core::ToText(type == TutorialType::Deck));
    ReshowLobby();
}

void TutorialController::ReshowLobby() {
    auto* windows = app::AllServices::Find<ui::WindowsManager>();
    if (!windows) return;
    if (ui::Window* lobby = windows->GetOpenedWindow(ui::WindowType::Lobby); lobby && lobby->Object().Active()) {
        // An open lobby is switched off and on instead of being opened a second time, so that
        // whatever it does on activation runs again with the changed memory.
        lobby->Object().SetActive(false);
        lobby->Object().SetActive(true);
    } else {
        windows->OpenWindow(ui::WindowType::Lobby);
    }
}

// A step that points into a window must not outlast it: once the windows on the screen change, a step on the screen or
// on its way there whose conditions ask for windows and no longer hold gives way to its fallback, or hides when it falls
// back on itself, to show again once its window is back; one whose skip conditions now hold is passed over. A step that
// has not been shown stays where it is, for its window may never show it: the map without the adventure's zones does
// not, and sending the player back to its door would only lead there again.
void TutorialController::OnShownWindowsChanged() {
    // Runs before the checks below, because the cover has to follow the windows even when no step
    // is to be moved.
    UpdateCover();
    if (!TutorialEnabled() || !Object().ActiveInHierarchy()) return;
    Tutorial* tutorial = StartedTutorial();
    TutorialCommand* command = tutorial ? tutorial->CurrentCommand() : nullptr;
    const auto* precondition = command ? command->Object().Find<TutorialCommandPrecondition>() : nullptr;
    // Conditions that do not look at windows cannot have changed their answer through this event,
    // so such a step is left as it is.
    if (!precondition || !precondition->ReadsWindows()) return;
    // A step that names itself as its fallback has nowhere to go back to, so it waits for its
    // window instead.
    const bool waitsForItsWindow = precondition->FallbackCommandType() == command->Type();
    const bool onTheWay = command->Activated() || command->Waiting();
    // Skipping is asked first, so a step that no longer applies is passed over even when its other
    // conditions fail as well.
    if (precondition->IsShouldBeSkipped()) {
        kLog.LogDebug("The windows on the screen have changed, and {} no longer applies", core::ToText(command->Type()));
        tutorial->OnCommandTriggered(command->Type());
    } else if (precondition->IsAllConditionsMet()) {
        // Only a step that is off the screen and whose preconditions read windows is shown again.
        // One that is already up needs nothing, and one with a different fallback is not brought
        // in by a window alone.
        if (waitsForItsWindow && !onTheWay && precondition->PreconditionsReadWindows()) {
            kLog.LogDebug("The window of {} is back", core::ToText(command->Type()));
            tutorial->OnCommandTriggered(command->Type());
        }
    } else if (onTheWay && waitsForItsWindow) {
        kLog.LogDebug("The window of {} has gone: it waits for it", core::ToText(command->Type()));
        // For example, a step falling back on itself is up when its window closes: it is disabled
        // here, and when the window opens again the branch above triggers it. A step that is
        // neither up nor waiting matches no branch while its conditions fail, and stays put.
        command->Disable();
    } else if (onTheWay) {
        kLog.LogDebug("The window of {} has gone: back to {}", core::ToText(command->Type()),
                      core::ToText(precondition->FallbackCommandType()));
        tutorial->OnCommandTriggered(command->Type());
    }
}

// Writes two parallel arrays, where a key and its value share an index: a memory with only
// UserLevel at 5 becomes {"m_Keys":["UserLevel"],"m_Values":["5"]}. ReadMemory expects exactly
// this shape, so the two must change together.
std::string TutorialController::WriteMemory(const core::CustomSerializedDictionary& memory) {
    nlohmann::ordered_json keys = nlohmann::ordered_json::array(), values = nlohmann::ordered_json::array();
    for (const auto& [key, value] : memory.All()) {
        keys.push_back(key);
        values.push_back(value);
    }
    nlohmann::ordered_json stored;
    stored["m_Keys"] = std::move(keys);
    stored["m_Values"] = std::move(values);
    return stored.dump();
}

core::CustomSerializedDictionary::Entries TutorialController::ReadMemory(std::string_view text) {
    core::CustomSerializedDictionary::Entries entries;
    // Blank text is an ordinary empty memory, not damage, so it gives no warning.
    if (Trim(text).empty()) return entries;
    try {
        const auto stored = nlohmann::json::parse(text);
        const auto& keys = stored.at("m_Keys");
        const auto& values = stored.at("m_Values");
        // Values are matched to keys by index, so arrays of different lengths cannot be paired and
        // the whole text is rejected.
        if (!keys.is_array() || !values.is_array() || keys.size() != values.size())
            throw std::invalid_argument("m_Keys and m_Values are not arrays of one length");
        for (std::size_t i = 0; i < keys.size(); ++i)
            entries.insert_or_assign(keys[i].get<std::string>(), values[i].get<std::string>());
    } catch (const std::exception& error) {
        kLog.LogWarning("The stored tutorial memory is unreadable, and is forgotten: {}", error.what());
        // All or nothing: if the third pair fails, the two already read are dropped too, so that
        // the conditions never work from half a memory.
        entries.clear();
    }
    return entries;
}

}  // namespace mg::flow
