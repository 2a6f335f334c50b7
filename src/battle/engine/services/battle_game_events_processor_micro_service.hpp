// The battle's entry for all that the server reports about its table. It owns the queue in which that is played.
#pragma once

#include "battle/engine/pipeline/game_events_executor.hpp"
#include "battle/engine/services/simple_battle_micro_service.hpp"

namespace mg::battle {

class BattleGameStateRestoreMicroService;
class IBattle;

class BattleGameEventsProcessorMicroService final : public SimpleBattleMicroService {
public:
    BattleGameEventsProcessorMicroService(GameService& gameService, IBattle& battle,
                                          BattleGameStateRestoreMicroService& restorer);

    // With the last item that was played.
    Event<const IPendingGameEvent&> OnGameEventsQueueEmpty;

    // A move that cannot be decoded or converted is logged and dropped whole.
    void OnGameEventReceived(const GameEvent& gameEvent);
    void ClearActionsQueue() { _gameEventsExecutor.Clear(); }
    // The running item has met an error: the battle is restored from the server.
    void FailCurrentGameEvent() { _gameEventsExecutor.FailCurrent(); }

    // True while nothing is playing or waiting.
    bool IsBypassing() const { return _gameEventsExecutor.IsBypassing(); }
    const IPendingGameEvent* DebugGetCurrentlyExecutingGameAction() const {
        return _gameEventsExecutor.CurrentlyExecutingGameEvent();
    }
    template <class T>
    Subscription SubscribeToOnGameEventExecuted(std::function<void()> action) {
        return _gameEventsExecutor.SubscribeToOnGameEventExecuted<T>(std::move(action));
    }

    void OnUnregistered() override;

private:
    void SubscribeToEvents() override;
    void EnqueueMove(const GameEvent& gameEvent);
    void HandleGameStateRestoreFailed();

    Handle<GameService> _gameService;
    IBattle& _battle;
    BattleGameStateRestoreMicroService& _restorer;
    GameEventsExecutor _gameEventsExecutor;
};

}  // namespace mg::battle
