// Logs how long the server takes to go on after it was told that a move has been played out.
#pragma once

#include <optional>

#include "battle/engine/core/battle_types.hpp"
#include "battle/engine/services/simple_battle_micro_service.hpp"

namespace mg::battle {

class BattleSendGameMoveMicroService;

class BattleProfilerMicroService final : public SimpleBattleMicroService {
public:
    BattleProfilerMicroService(GameService& gameService, BattleSendGameMoveMicroService& sender);

private:
    void SubscribeToEvents() override;
    void OnGameMoveSent(const GameMove& gameMove);
    void OnGameEventReceived();

    Handle<GameService> _gameService;
    BattleSendGameMoveMicroService& _sender;
    std::optional<double> _animationFinishedTimestamp;
};

}  // namespace mg::battle
