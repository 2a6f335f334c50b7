/*
 * Holds a reward's availability and timeout as the server gives them, and a registry with one
 * reward for each type. The registry refers to the rewards without owning them.
 */
#include "app/ads/ads_rewards_service.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/reflection/enum_names.hpp"

namespace mg::app {

void SimpleAdsReward::RefreshAvailableFromServer(std::function<void()> onComplete) {
    ChangeAvailable(false);
    CheckAvailable(std::move(onComplete));
}

void SimpleAdsReward::ChangeAvailable(bool isAvailable) {
    // Stored before the event is raised, so a subscriber that asks Available() gets the new value;
    // the timer below follows the same order.
    _available = isAvailable;
    AvailableChanged.Raise(isAvailable);
}

void SimpleAdsReward::ChangeNextVideoTimeout(std::int64_t timeoutInMillis) {
    _nextVideoTimeoutTimer.StartTimerInMillis(timeoutInMillis);
    NextVideoTimeoutChanged.Raise(timeoutInMillis);
}

void AdsRewardsService::RegisterAdsReward(IAdsReward& reward) {
    // The lookup makes an empty slot for a new type, and an empty handle counts as free.
    Handle<IAdsReward>& slot = _adsRewardsSources[reward.Type()];
    if (slot) throw std::logic_error(fmt::format("The ads reward {} is registered already", EnumName(reward.Type())));
    slot = &reward;
}

IAdsReward& AdsRewardsService::GetAdsReward(AdsRewardType type) const {
    const auto found = _adsRewardsSources.find(type);
    if (found == _adsRewardsSources.end() || !found->second) {
        throw std::out_of_range(fmt::format("The ads reward {} is not registered", EnumName(type)));
    }
    return *found->second;
}

}  // namespace mg::app
