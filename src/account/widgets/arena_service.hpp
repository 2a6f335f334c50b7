// What the lobby's widgets read of the arena: the player's arena and battle-pass standing and the season's table.
// The arena service implements it; without one in the hub, the widgets that ask for it show nothing.
#pragma once

#include "engine/scene/event.hpp"
#include "net/service/callback.hpp"
#include "protocol/modes/arena.hpp"

namespace mg::account::widgets {

class IGameArenaService {
public:
    virtual ~IGameArenaService() = default;

    // Each time the arena information is replaced, or its arena win award moves on.
    Event<const protocol::arena::GameArenaInfo&> GameArenaInfoChanged;
    // Each time the pass is replaced, and when a purchase unblocks its paid track.
    Event<const protocol::arena::UserBattlePassInfo&> BattlePassInfoUpdated;
    // After the levels are refilled, and after one award of a level is marked as taken.
    Event<const protocol::List<protocol::arena::UserBattlePassLevelInfo>&> BattlePassLevelsUpdated;
    // The battle pass's paid awards were unblocked by a purchase.
    Event<> OnPurchaseBattlePass;
    // A purchase of a pass that was unblocked already, refunded with this much gold.
    Event<int> OnRepurchaseBattlePass;

    // Null until the server has sent them.
    virtual const protocol::arena::GameArenaInfo* ArenaInfo() const = 0;
    virtual const protocol::arena::UserBattlePassInfo* BattlePassInfo() const = 0;
    virtual bool HasUnreceivedRewards() const = 0;
    virtual int UnreceivedRewardsCount() const = 0;

    // Calls back with null if there is no answer.
    virtual void CurrentSeasonRankTopRequest(
        int startPlace, int topSize, net::Callback<const protocol::arena::CurrentSeasonRankTopResponse*> callback) = 0;
};

}  // namespace mg::account::widgets
