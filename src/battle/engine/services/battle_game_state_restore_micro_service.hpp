// Brings the battle back in step with the server, after a refused move, a lost connection or a step that failed.
#pragma once

#include "battle/engine/core/battle_types.hpp"
#include "battle/engine/services/simple_battle_micro_service.hpp"
#include "engine/scene/event.hpp"

namespace mg::battle {

class BattleSendGameMoveMicroService;

class BattleGameStateRestoreMicroService final : public SimpleBattleMicroService {
public:
    BattleGameStateRestoreMicroService(GameService& gameService, BattleSendGameMoveMicroService& sender);

    // Drop whatever you are doing: one of the other two follows at once.
    Event<> OnPreGameStateRestore;
    Event<const TableInfo&, const GameStateInfo&> OnGameStateRestoreReady;
    // The table is gone.
    Event<> OnGameStateRestoreFailed;

    // Asks the server. Without a usable answer nothing is raised, and the callback is told so.
    void RestoreGameState(Completion onUnanswered = {});
    // From what the caller has already. A table without a state is of no use, and gives false.
    bool RestoreGameState(const TableInfo* tableInfo, const GameStateInfo* gameStateInfo);

private:
    void SubscribeToEvents() override;
    void HandleGameMoveError(const protocol::table::GameMoveError& error);

    Handle<GameService> _gameService;
    BattleSendGameMoveMicroService& _sender;
};

}  // namespace mg::battle
