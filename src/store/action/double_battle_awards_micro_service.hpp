// Whether the silver of the battle just won may be doubled for a watched video, and the doubling itself.
#pragma once

#include <functional>

#include "store/action/action_micro_service.hpp"

namespace mg::store {

class ActionDoubleBattleAwardsNetworkMicroService final : public ActionMicroService {
public:
    using ActionMicroService::ActionMicroService;

    // True only for an OK answer. A request that fails calls nobody back.
    void CheckDoubleBattleAwardsAvailabilityRequest(std::function<void(bool isAvailable)> callback);
    // The silver added; below 1 the doubling failed. A request that fails calls nobody back.
    void DoubleBattleAwardsTakeRequest(std::function<void(int awardValue)> callback);
};

}  // namespace mg::store
