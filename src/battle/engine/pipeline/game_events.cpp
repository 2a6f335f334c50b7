/*
 * Turns the server's table events, other than moves, into queue items that each make one call into
 * the battle's logic. Create picks the item by the event's type. The base class calls Play when
 * the item's turn comes and completes the item once the battle lets the next one through.
 */
#include "battle/engine/pipeline/game_events.hpp"

#include "battle/engine/core/battle_logic.hpp"
#include "core/server_time.hpp"
#include "engine/async/clock.hpp"
#include "engine/device/log.hpp"

namespace mg::battle {
namespace {

// An item that needs what its event says.
class TableGameEvent : public SimpleGameEvent {
public:
    TableGameEvent(IBattle& battle, const GameEvent& gameEvent) : SimpleGameEvent(battle), _event(gameEvent) {}

protected:
    // A copy, because the item may wait in the queue long after the caller's event is gone.
    const GameEvent _event;
};

struct PartyStartedGameEvent final : SimpleGameEvent {
    using SimpleGameEvent::SimpleGameEvent;
    void Play() override { Logic().StartParty(); }
};

struct TimerStartedGameEvent final : TableGameEvent {
    using TableGameEvent::TableGameEvent;
    void Play() override {
        // The server's clock kept running while this event waited for the animations before it.
        const std::int64_t elapsed = core::SecondsToMillis(float(Clock::Current().RealTime() - when));
        // The clock readings are subtracted in double and just the small difference is narrowed to
        // float. An event queued at 100.0 s and played at 102.5 s hands over 2500 ms.
        Logic().StartTimer(_event.placeNumber, _event.timerType, _event.timeValue, elapsed);
    }
};

struct TimerStoppedGameEvent final : TableGameEvent {
    using TableGameEvent::TableGameEvent;
    void Play() override { Logic().StopTimer(_event.placeNumber, _event.timerType); }
};

struct PlayerSessionParameterChangedGameEvent final : TableGameEvent {
    using TableGameEvent::TableGameEvent;
    void Play() override {
        // The parameter may be missing from the event. Returning without a throw lets the item
        // complete normally, so the queue moves on and no restore is asked for.
        const Parameter* parameter = _event.playerSessionParameter.get();
        if (!parameter) return LogWarning("A change of a session parameter came without the parameter");
        Logic().PlayerSessionParameterChanged(_event.placeNumber, parameter->name, *parameter);
    }
};

}  // namespace

void BattleInvalidatedGameEvent::Play() {
    // A failed step leads to a restore, and a failed restore leads here; so this one must not fail.
    Guarded([this] { Logic().InvalidateBattle(); });
}

// The marker base keeps this item queued through Clear, so a restore that drops the waiting moves
// does not lose the end of the party.
void PartyFinishedGameEvent::Play() {
    Logic().FinishParty();
}

PendingGameEventPtr GameEventFactory::Create(IBattle& battle, const GameEvent& gameEvent) {
    using enum GameEvent::EventType;
    switch (gameEvent.eventType) {
    case TABLE_DESTROYED:
    case TABLE_SHUTDOWN: return std::make_shared<BattleInvalidatedGameEvent>(battle);
    case PARTY_STARTED: return std::make_shared<PartyStartedGameEvent>(battle);
    case PARTY_FINISHED: return std::make_shared<PartyFinishedGameEvent>(battle);
    case TIMER_STARTED: return std::make_shared<TimerStartedGameEvent>(battle, gameEvent);
    case TIMER_STOPED: return std::make_shared<TimerStoppedGameEvent>(battle, gameEvent);
    case PLAYER_SESSION_PARAMETER_CHANGED:
        return std::make_shared<PlayerSessionParameterChangedGameEvent>(battle, gameEvent);
    // The caller logs a null as not handled. GAME_MOVE would end here too, so it has to be picked
    // out before this call.
    default: return nullptr;
    }
}

}  // namespace mg::battle
