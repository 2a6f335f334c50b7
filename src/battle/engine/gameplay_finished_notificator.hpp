// Holds the end of a battle back until everything on the screen has come to rest, and then announces it, once.
#pragma once

#include "engine/async/routine.hpp"
#include "engine/scene/event.hpp"

namespace mg::battle {

class BattleGameEventsProcessorMicroService;
class IBattle;

class GameplayFinishedNotificator {
public:
    GameplayFinishedNotificator(IBattle& battle, const BattleGameEventsProcessorMicroService& processor);
    GameplayFinishedNotificator(const GameplayFinishedNotificator&) = delete;
    ~GameplayFinishedNotificator() { _wait.Stop(); }

private:
    void OnBattleLogicEventPartyFinished();
    Routine WaitForGamePlayFinishedAndNotify() const;
    bool IsBusy() const;

    IBattle& _battle;
    const BattleGameEventsProcessorMicroService& _processor;
    Subscription _partyFinished;
    RoutineHandle _wait;
};

}  // namespace mg::battle
