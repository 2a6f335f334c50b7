// What the lobby's widgets read of the arena: the player's arena and battle-pass standing and the season's table.
// The arena service implements it when it comes; until then the hub has nothing of the kind, and the widgets that ask
// for it show nothing.
#pragma once

#include "engine/scene/event.hpp"
#include "net/service/callback.hpp"
#include "protocol/modes/arena_fwd.hpp"

namespace mg::account::widgets {

class IGameArenaService {
public:
    virtual ~IGameArenaService() = default;

    Event<> GameArenaInfoChanged;
    Event<> BattlePassInfoUpdated;
    Event<> BattlePassLevelsUpdated;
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
