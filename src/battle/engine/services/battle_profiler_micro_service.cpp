/*
 * Measures the time from the sending of an animation-finished move to the next game event.
 * OnGameMoveSent stores the real time, and OnGameEventReceived takes it out and logs the
 * difference, so the optional also tells whether a measurement is running.
 */
#include "battle/engine/services/battle_profiler_micro_service.hpp"

#include "battle/engine/services/battle_send_game_move_micro_service.hpp"
#include "battle/engine/table/game_service.hpp"
#include "core/logging/log_service.hpp"
#include "engine/async/clock.hpp"
#include "protocol/table/battle.hpp"

namespace mg::battle {
namespace {

const core::LogService kLog("BATTLE/PROFILER");

}  // namespace

BattleProfilerMicroService::BattleProfilerMicroService(GameService& gameService, BattleSendGameMoveMicroService& sender)
    : _gameService(&gameService), _sender(sender) {}

void BattleProfilerMicroService::SubscribeToEvents() {
    _gameService->GameEventReceived.Subscribe(this, &BattleProfilerMicroService::OnGameEventReceived);
    _sender.OnGameMoveSent.Subscribe(this, &BattleProfilerMicroService::OnGameMoveSent);
}

void BattleProfilerMicroService::OnGameMoveSent(const GameMove& gameMove) {
    // Other moves leave a running measurement alone; a second animation-finished move restarts it.
    if (gameMove.isAnimationFinished) _animationFinishedTimestamp = Clock::Current().RealTime();
}

void BattleProfilerMicroService::OnGameEventReceived() {
    // Taking the stamp empties it, so further events log nothing until the next animation-finished
    // move.
    if (const auto sent = std::exchange(_animationFinishedTimestamp, std::nullopt)) {
        // From 12.5 to 12.75 is 0.25, logged as 250ms.
        kLog.LogDebug("GameEvent awaiting timeout: {}ms", float((Clock::Current().RealTime() - *sent) * 1000));
    }
}

}  // namespace mg::battle
