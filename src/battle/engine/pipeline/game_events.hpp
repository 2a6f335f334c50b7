// The table's events, other than moves, as items of the battle's queue.
#pragma once

#include "battle/engine/pipeline/simple_game_event.hpp"

namespace mg::battle {

class BattleInvalidatedGameEvent final : public SimpleGameEvent, public INotClearableGameEvent {
public:
    using SimpleGameEvent::SimpleGameEvent;

private:
    void Play() override;
};

class PartyFinishedGameEvent final : public SimpleGameEvent, public INotClearableGameEvent {
public:
    using SimpleGameEvent::SimpleGameEvent;

private:
    void Play() override;
};

namespace GameEventFactory {

// Null for a type of event that a battle has no use for.
PendingGameEventPtr Create(IBattle& battle, const GameEvent& gameEvent);

}  // namespace GameEventFactory
}  // namespace mg::battle
