// The store's rewards for watched videos, and the requests that claim them.
#pragma once

#include <optional>

#include "app/ads/ads_rewards_service.hpp"
#include "net/service/network_micro_service.hpp"
#include "protocol/cards/shop.hpp"

namespace mg::store {

class StoreAdsMicroService;
class StoreService;

// A unit's training for a video: there is one while the store offers a video training, and its wait is that offer's.
class TrainCardAdsReward final : public app::SimpleAdsReward {
public:
    TrainCardAdsReward(StoreService& storeService, StoreAdsMicroService& microService);

    app::AdsRewardType Type() const override { return app::AdsRewardType::TrainCard; }
    // Calls back (false, nothing) also when the request fails or goes unanswered, so that no view waits for ever.
    void Consume(ConsumeCallback callback) override;

private:
    void CheckAvailable(std::function<void()> onComplete) override;

    StoreService& _storeService;
    StoreAdsMicroService& _microService;
};

class StoreAdsMicroService final : public net::NetworkMicroService<protocol::shop::GameShopServiceMessage> {
public:
    StoreAdsMicroService(StoreService& storeService, app::IAdsRewardsService& adsRewardsService);

    // Registers the rewards, once the store has its lists.
    void InitServiceData() override;

    // Calls back with null if the request failed or went unanswered.
    void TrainAdsCardRequest(net::Callback<const protocol::shop::TrainAdvertisimentCardResponse*> callback);

private:
    StoreService& _storeService;
    app::IAdsRewardsService& _adsRewardsService;
    std::optional<TrainCardAdsReward> _trainCardReward;
};

}  // namespace mg::store
