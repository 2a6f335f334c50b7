/*
 * Takes the player on from loaded service data to the trailer scene or into the game. Entering the
 * game starts with a request for the player's tables: a running table is joined as the battle to
 * show, and without one an interrupted tutorial is started again. The requests answer later
 * through bound callbacks, and the loading window covers the waits for the table and for the
 * battle tutorial.
 */
#include "flow/services/initialization_result_handler.hpp"

#include "app/settings/game_persistent_properties.hpp"
#include "app/startup/scene_loading_manager.hpp"
#include "battle/engine/table/game_service.hpp"
#include "core/conditions/memory_condition.hpp"
#include "core/logging/log_service.hpp"
#include "flow/services/network_connection_ui_micro_service.hpp"
#include "flow/services/table_come_up_ui_micro_service.hpp"
#include "game/cards/game_card_service.hpp"
#include "modes/adventure/service/game_adventure_service.hpp"
#include "protocol/modes/adventure.hpp"
#include "protocol/table/table.hpp"
#include "ui/windows/tutorials.hpp"

namespace mg::flow {
namespace {

using Self = NetworkServicesInitializationResultHandlerUiMicroService;
using ui::TutorialType;
using ui::WindowType;

const core::LogService kLog("APPSERVICEUIBRIDGE");

}  // namespace

void Self::SubscribeToEvents() {
    // Read once here, so the choice made when the data arrives does not depend on a later change
    // to false.
    _needStartTrailerOnBeforeEnteringTheGameLobby = app::Settings().ShowTrailer.GetValue();
    _windowsManager.OnServicesDataInitializationSuccess.Subscribe(this, &Self::OnServicesDataInitializationSuccess);

    // A logout clears the flag along with every other setting, which is no reason to enter the game.
    const auto watch = [this] {
        _watchingShowTrailer =
            app::Settings().ShowTrailer.ValueChanged.Subscribe(Bound(this, &Self::HandleShowTrailerValueChanged));
    };
    // Dropping the watch before the clear and renewing it after keeps the clear's own change of
    // value from reaching the handler. The call at the end starts the first watch.
    auto& settings = app::AllServices::Get<app::IGamePersistentPropertiesService>();
    settings.BeforeClear.Subscribe(this, [this] { _watchingShowTrailer.Reset(); });
    settings.AfterClear.Subscribe(this, watch);
    watch();
}

void Self::OnServicesDataInitializationSuccess() {
    _needStartTrailerOnBeforeEnteringTheGameLobby ? app::SceneLoadingManager::LoadTrailerScene() : EnterTheGame();
}

void Self::HandleShowTrailerValueChanged(bool showTrailer) {
    if (showTrailer) {
        _needStartTrailerOnBeforeEnteringTheGameLobby = true;
        return;
    }
    // The flag turning false is the signal to go on into the game. The watch ends first, so that a
    // further change cannot enter a second time.
    _watchingShowTrailer.Reset();
    EnterTheGame();
}

void Self::EnterTheGame() {
    _appService->Get<battle::GameService>().PlayerTableRequest(Bound(this, &Self::HandlePlayerTables),
                                                               Bound(this, &Self::ReportNoAnswer));
}

void Self::HandlePlayerTables(const protocol::table::PlayerTablesResponse& response) {
    const bool isPlaying = !response.tableIds.empty();
    // Both values are stored before any window opens, so they are already in place for whatever
    // the lobby starts.
    ui::Tutorials::Remember("IsPlayerPlayingBattleOnAppStart", core::ToText(isPlaying));
    ui::Tutorials::Remember("IsPlayerPlayingBattleOnAppStartTimestamp", core::ConditionObject::NowTimestampText());
    // The lobby opens beneath the loading window before that one closes, which leaves no moment
    // without a window.
    _windowsManager.OpenWindow(WindowType::Lobby);
    _windowsManager.CloseWindow(WindowType::Loading);
    // With several tables the last in the list is taken: ids 7 and 9 lead to 9.
    isPlaying ? ComeUpOn(response.tableIds.back()) : RestartInterruptedTutorial();
}

void Self::ComeUpOn(std::int64_t tableId) {
    _windowsManager.OpenWindow(WindowType::Loading);
    const auto comeUp = [this](const protocol::table::ComeUpSpectatorResponse* response) {
        _windowsManager.CloseWindow(WindowType::Loading);
        // With no answer or no table the player simply stays in the lobby, which is already open
        // behind the loading window.
        if (!response || !response->table) return;
        _windowsManager.GetUiService<TableComeUpUiMicroService>()->HandleComeUp(response->table.get(),
                                                                                response->gameState.get());
    };
    _appService->Get<battle::GameService>().ComeUpSpectatorRequest(tableId, Bound(this, comeUp));
}

void Self::RestartInterruptedTutorial() {
    // The battle tutorial is checked first, so at most one tutorial restarts here, even if both
    // count as started.
    if (ui::Tutorials::IsTutorialStarted(TutorialType::Battle)) {
        // The lesson's battle is gone: the server starts a new one, and the lesson begins again with it.
        _windowsManager.OpenWindow(WindowType::Loading);
        kLog.LogInfo("Battle Tutorial table not found - restarting tutorial");
        ui::ITutorialController::Instance()->RestartTutorial(TutorialType::Battle);
        // The decks are fetched only after the server has started the tutorial, and the loading
        // window closes once they have been updated.
        const auto reloadDecks = [this](const protocol::adventure::StartTutorialResponse&) {
            _appService->Get<game::GameCardService>().UpdateCardDecks(
                Bound(this, [this] { _windowsManager.CloseWindow(WindowType::Loading); }));
        };
        _appService->Get<modes::GameAdventureService>().StartTutorialRequest(Bound(this, reloadDecks),
                                                                             Bound(this, &Self::ReportNoAnswer));
    } else if (ui::Tutorials::IsTutorialStarted(TutorialType::Adventure)) {
        kLog.LogInfo("Adventure Tutorial table not found - restarting tutorial");
        ui::ITutorialController::Instance()->RestartTutorial(TutorialType::Adventure);
        // Its first command waits for the lobby to appear.
        if (ui::Window* lobby = _windowsManager.GetOpenedWindow(WindowType::Lobby); lobby && lobby->Active()) {
            // A lobby already on the screen would not appear again by itself, so it is switched
            // off and on. An inactive one is left alone.
            lobby->SetActive(false);
            lobby->SetActive(true);
        }
    }
}

void Self::ReportNoAnswer() {
    _windowsManager.GetUiService<NetworkConnectionUiMicroService>()->ShowConnectionErrorDialog();
}

}  // namespace mg::flow
