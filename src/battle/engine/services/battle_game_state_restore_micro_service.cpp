/*
 * Asks the server for the table's present state and turns the answer into events for the rest of
 * the battle. A table with its state raises the warning event and then the ready one; an answer
 * without a table raises the warning and then the failure. With no answer, or a table without a
 * state, nothing is raised and the caller's completion runs instead.
 */
#include "battle/engine/services/battle_game_state_restore_micro_service.hpp"

#include "battle/engine/services/battle_send_game_move_micro_service.hpp"
#include "battle/engine/table/game_service.hpp"
#include "core/logging/log_service.hpp"
#include "core/logging/proto_extensions.hpp"

namespace mg::battle {
namespace {

const core::LogService kLog("BATTLE/GAME_STATE_RESTORE_MICRO_SERVICE");

}  // namespace

BattleGameStateRestoreMicroService::BattleGameStateRestoreMicroService(GameService& gameService,
                                                                       BattleSendGameMoveMicroService& sender)
    : _gameService(&gameService), _sender(sender) {}

void BattleGameStateRestoreMicroService::RestoreGameState(Completion onUnanswered) {
    kLog.LogDebug("Restoring game state");
    const auto onAnswer = [this, onUnanswered](const protocol::table::ComeUpSpectatorResponse* response) {
        kLog.LogDebug("On ComeUpResponse received: {}", core::ProtoToString(response));
        // A null response means that nobody answered, while a response without a table means that
        // the table is gone. Just the first counts as unanswered.
        const bool isAnswered = response && RestoreGameState(response->table.get(), response->gameState.get());
        if (!isAnswered && onUnanswered) onUnanswered();
    };
    _gameService->ComeUpSpectatorRequest(TableId(), Bound(this, onAnswer));
}

bool BattleGameStateRestoreMicroService::RestoreGameState(const TableInfo* tableInfo,
                                                          const GameStateInfo* gameStateInfo) {
    // Tested before anything is raised, because the warning event already makes the queue drop its
    // steps.
    if (tableInfo && !gameStateInfo) {
        kLog.LogError("Table {} came without its game state; the battle goes on as it is", tableInfo->tableId);
        return false;
    }
    OnPreGameStateRestore.Raise();
    if (tableInfo) {
        OnGameStateRestoreReady.Raise(*tableInfo, *gameStateInfo);
    } else {
        OnGameStateRestoreFailed.Raise();
    }
    // True for a missing table too: that is a usable answer, so the failed item is not skipped.
    return true;
}

void BattleGameStateRestoreMicroService::SubscribeToEvents() {
    _sender.OnGameMoveError.Subscribe(this, &BattleGameStateRestoreMicroService::HandleGameMoveError);
}

void BattleGameStateRestoreMicroService::HandleGameMoveError(const protocol::table::GameMoveError& error) {
    if (error.result.OrDefault().resultCode == protocol::table::ResultCode::GAME_MOVE_INVALID) {
        // No completion is passed, since no queue item waits for this restore.
        RestoreGameState();
    } else {
        kLog.LogDebug("Restore game skipped for GameMoveError={}", core::ProtoToString(error));
    }
}

}  // namespace mg::battle
