// What the store hears of the daily quests: finishing them all may bring a new amplification. The quest service
// implements it when it comes; until then the hub has nothing of the kind, and the store only hears of it at login.
#pragma once

#include "engine/scene/event.hpp"
#include "protocol/modes/quest_fwd.hpp"

namespace mg::game {

class IDailyQuestsEvents {
public:
    virtual ~IDailyQuestsEvents() = default;

    Event<const protocol::quest::DailyQuestsCompletedNotification&> DailyQuestsCompletedNotification;
};

}  // namespace mg::game
