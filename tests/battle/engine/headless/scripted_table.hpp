// The real hub and game service on a socket in memory, whose other end is whoever holds this object.
#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "battle/engine/core/battle_types.hpp"
#include "battle/engine/table/game_service.hpp"
#include "protocol/table/battle.hpp"

namespace mg::battle {

namespace table = protocol::table;

// The world must have the local services.
class ScriptedTable {
public:
    static constexpr std::int64_t kTableId = 0x1'0000'0007;
    static constexpr std::int64_t kPartyId = 42;

    ScriptedTable();

    // What a player on that seat is told on coming up.
    static table::ComeUpSpectatorResponse ComeUp(const GameState& state, int seat);

    GameService& Service() const;

    // Messages arrive one a frame.
    void Push(const table::GameServiceMessage& container);
    template <protocol::Message T>
    void Push(T message) {
        Push(protocol::Wrap(std::move(message)));
    }
    void PushEvent(GameEvent event);
    void PushMove(const GameMove& move);
    bool IsDelivered() const;

    // What the client has sent, oldest first.
    std::deque<table::GameServiceMessage>& Requests() const;
    // The oldest, which must be a T.
    template <protocol::Message T>
    T Take() {
        T request = *protocol::Get<T>(Requests().at(0));
        Requests().pop_front();
        return request;
    }

    static void Step(int frames = 1);
    // Throws if the condition does not come about within a minute.
    static void StepUntil(const std::function<bool()>& condition);

private:
    class Wire;

    std::shared_ptr<Wire> _wire;
};

}  // namespace mg::battle
