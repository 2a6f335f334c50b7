/*
 * Feeds the battle's queue with what the server reports and ties that queue to the restore service
 * in both directions. An event for this table becomes one item, or a list of items if it is a
 * move. An item that fails asks for a restore; the restore clears the queue first, and queues the
 * battle's invalidation if the table is gone.
 */
#include "battle/engine/services/battle_game_events_processor_micro_service.hpp"

#include "battle/engine/pipeline/game_events.hpp"
#include "battle/engine/pipeline/game_move_converter.hpp"
#include "battle/engine/services/battle_game_state_restore_micro_service.hpp"
#include "battle/engine/table/game_service.hpp"
#include "core/logging/log_service.hpp"
#include "core/logging/proto_extensions.hpp"
#include "protocol/codec/proto_helper.hpp"
#include "protocol/table/battle.hpp"

namespace mg::battle {
namespace {

const core::LogService kLog("BATTLE/NETWORK_SERVICE");

}  // namespace

BattleGameEventsProcessorMicroService::BattleGameEventsProcessorMicroService(
    GameService& gameService, IBattle& battle, BattleGameStateRestoreMicroService& restorer)
    : _gameService(&gameService), _battle(battle), _restorer(restorer) {}

void BattleGameEventsProcessorMicroService::SubscribeToEvents() {
    using Self = BattleGameEventsProcessorMicroService;
    _gameService->GameEventReceived.Subscribe(this, &Self::OnGameEventReceived);
    // The restorer raises this before either outcome, so the old steps are gone by the time the
    // new state or the invalidation arrives.
    _restorer.OnPreGameStateRestore.Subscribe(this, &Self::ClearActionsQueue);
    _restorer.OnGameStateRestoreFailed.Subscribe(this, &Self::HandleGameStateRestoreFailed);
    _gameEventsExecutor.OnGameEventsQueueEmpty.Subscribe(
        this, [this](const IPendingGameEvent& lastExecuted) { OnGameEventsQueueEmpty.Raise(lastExecuted); });
    // If the server cannot help, playing on without the item is better than standing still.
    _gameEventsExecutor.OnGameEventFailed.Subscribe(
        this, [this](const Completion& skip) { _restorer.RestoreGameState(skip); });
}

void BattleGameEventsProcessorMicroService::OnUnregistered() {
    SimpleBattleMicroService::OnUnregistered();
    // Final for the queue: an item that is enqueued after this is dropped.
    _gameEventsExecutor.Shutdown();
}

void BattleGameEventsProcessorMicroService::OnGameEventReceived(const GameEvent& gameEvent) {
    // The service also reports events of other tables.
    if (gameEvent.tableId != TableId()) return;
    kLog.LogDebug(">>>>> onGameEventReceived: {}", core::ProtoToString(gameEvent));

    if (gameEvent.eventType == GameEvent::EventType::GAME_MOVE) {
        // Decoding and conversion can throw, and the error must not escape into the service that
        // raised the event.
        Guarded([&] { EnqueueMove(gameEvent); });
    } else if (PendingGameEventPtr item = GameEventFactory::Create(_battle, gameEvent)) {
        _gameEventsExecutor.Enqueue(std::move(item));
    } else {
        kLog.LogWarning("Not handled GameEvent type={}: {}", gameEvent.eventType, core::ProtoToString(gameEvent));
    }
}

void BattleGameEventsProcessorMicroService::EnqueueMove(const GameEvent& gameEvent) {
    const auto move = protocol::ProtoHelper::Deserialize<GameMove>(gameEvent.gameMoveData.value_or(""));
    // The conversion ends before the first item is queued, so a throw leaves no part of the move
    // behind.
    _gameEventsExecutor.Enqueue(GameMoveConverter::CreateGameActions(move, _battle));
}

void BattleGameEventsProcessorMicroService::HandleGameStateRestoreFailed() {
    kLog.LogDebug("HandleGameStateRestoreFailed - enqueueing BattleInvalidatedGameEvent");
    // This item is not clearable, so a further restore cannot remove it from the queue.
    _gameEventsExecutor.Enqueue(std::make_shared<BattleInvalidatedGameEvent>(_battle));
}

}  // namespace mg::battle
