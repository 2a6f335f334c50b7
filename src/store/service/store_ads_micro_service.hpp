// The store's rewards for watched videos, a safe and a unit's training, and the requests that claim them.
#pragma once

#include <memory>

#include "app/ads/ads_rewards_service.hpp"
#include "net/service/network_micro_service.hpp"
#include "protocol/cards/shop.hpp"

namespace mg::store {

class StoreAdsMicroService;
class StoreService;

// The safe that a video opens: there is one while the store lists the video safe, and its wait is that safe's.
class SafeAdsReward final : public app::SimpleAdsReward {
public:
    SafeAdsReward(StoreService& storeService, StoreAdsMicroService& microService)
        : _storeService(storeService), _microService(microService) {}

    // Reads the safes, and follows them from then on.
    void Init();
    // The first video safe of the store's list, or null.
    const protocol::shop::SafeInfo* GetSafeByAds() const;

    app::AdsRewardType Type() const override { return app::AdsRewardType::Safe; }
    // Calls back once: with the opened safe's rewards, or (false, nothing) also when the request fails.
    void Consume(ConsumeCallback callback) override;

private:
    void CheckAvailable(std::function<void()> onComplete) override;

    StoreService& _storeService;
    StoreAdsMicroService& _microService;
};

// A unit's training for a video: there is one while the store offers a video training, and its wait is that offer's.
class TrainCardAdsReward final : public app::SimpleAdsReward {
public:
    TrainCardAdsReward(StoreService& storeService, StoreAdsMicroService& microService)
        : _storeService(storeService), _microService(microService) {}

    // Reads the offers, and follows them from then on.
    void Init();

    app::AdsRewardType Type() const override { return app::AdsRewardType::TrainCard; }
    // Calls back (ok, nothing) once, with false also when the request fails or goes unanswered: a training is no item.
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

    // Each calls back with null if the request failed or went unanswered.
    void OpenAdsSafeRequest(net::Callback<const protocol::shop::OpenAdvertisimentSafeResponse*> callback);
    void TrainAdsCardRequest(net::Callback<const protocol::shop::TrainAdvertisimentCardResponse*> callback);

    // Each reward has read its list before it is returned.
    std::unique_ptr<SafeAdsReward> CreateSafeAdsReward(StoreService& storeService);
    std::unique_ptr<TrainCardAdsReward> CreateTrainCardAdsReward(StoreService& storeService);

private:
    StoreService& _storeService;
    app::IAdsRewardsService& _adsRewardsService;
    std::unique_ptr<SafeAdsReward> _safeReward;
    std::unique_ptr<TrainCardAdsReward> _trainCardReward;
};

}  // namespace mg::store
