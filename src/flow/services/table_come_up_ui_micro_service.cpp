/*
 * Answers the server's come-up event by bringing the battle window to the given table. A window
 * already on that table is restored in place; otherwise a battle on another table is closed and a
 * new one opened. Either way the loading window is closed at the end.
 */
#include "flow/services/table_come_up_ui_micro_service.hpp"

#include "battle/engine/table/game_service.hpp"
#include "battle/view/window/battle_window_parameters.hpp"
#include "core/logging/log_service.hpp"
#include "core/logging/proto_extensions.hpp"

namespace mg::flow {
namespace {

using ui::WindowType;

const core::LogService kLog("TABLECOMEUPUIBRIDGESERV");

}  // namespace

void TableComeUpUiMicroService::SubscribeToEvents() {
    _appService->Get<battle::GameService>().ComeUp.Subscribe(this, &TableComeUpUiMicroService::HandleComeUp);
}

void TableComeUpUiMicroService::HandleComeUp(const protocol::table::TableInfo* tableInfo,
                                             const protocol::table::GameStateInfo* gameStateInfo) {
    kLog.LogInfo("[ComeUp] ComeUp from server");
    kLog.LogInfo("[ComeUp] tableInfo={}", core::ProtoToString(tableInfo));
    kLog.LogInfo("[ComeUp] gameStateInfo={}", core::ProtoToString(gameStateInfo));
    // Leaves before any window is touched, so the loading window stays up as well.
    if (!tableInfo) return kLog.LogWarning("[ComeUp] There is no table to come up on");

    ui::Window* window = _windowsManager.GetOpenedWindow(WindowType::Battle);
    // The cast gives null both when no battle window is open and when the open one is not a table
    // window.
    auto* open = dynamic_cast<battle::ITableWindow*>(window);
    if (open && open->TableId() == tableInfo->tableId) {
        kLog.LogInfo("[ComeUp] BattleWindow with the given tableId={} is already opened, restoring game state on it",
                     tableInfo->tableId);
        open->RestoreGameState(*tableInfo, gameStateInfo);
    } else {
        // With table 7 open and table 9 coming up, 7 is closed before 9 opens; with 7 coming up
        // again, the branch above keeps the window.
        if (open) {
            kLog.LogInfo("[ComeUp] BattleWindow with different tableId={} is opened, closing it (newTableId={})",
                         open->TableId(), tableInfo->tableId);
            _windowsManager.CloseWindow(*window);
        }
        kLog.LogInfo("[ComeUp] Opening BattleWindow for tableId={}", tableInfo->tableId);
        battle::BattleWindowParameters parameters{*tableInfo};
        // Without a game state the window starts from the table's record alone.
        if (gameStateInfo) parameters.gameStateInfo = *gameStateInfo;
        _windowsManager.OpenWindow(WindowType::Battle, std::move(parameters));
    }
    _windowsManager.CloseWindow(WindowType::Loading);
}

}  // namespace mg::flow
