// The frame on a battle's account reward that doubles its silver for a watched video. The store brings it; the reward
// only turns it on and hears what it added.
#pragma once

#include "engine/scene/event.hpp"

namespace mg::game {

class ISilverDoubling {
public:
    virtual ~ISilverDoubling() = default;

    // With the silver that the doubling added.
    Event<int> OnBattleAwardsDoubled;

    // The server is asked again at every set, also for false.
    virtual void SetIsActive(bool isActive) = 0;
};

}  // namespace mg::game
