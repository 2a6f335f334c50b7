#include "store/service/store_ads_micro_service.hpp"

#include <algorithm>

#include "core/logging/proto_extensions.hpp"
#include "engine/device/log.hpp"
#include "store/service/store_service.hpp"

namespace mg::store {

namespace shop = protocol::shop;

TrainCardAdsReward::TrainCardAdsReward(StoreService& storeService, StoreAdsMicroService& microService)
    : _storeService(storeService), _microService(microService) {
    CheckAvailable({});
    storeService.TrainingCardsUpdated.Subscribe(this, [this] { CheckAvailable({}); });
}

void TrainCardAdsReward::CheckAvailable(std::function<void()> onComplete) {
    const auto& cards = _storeService.TrainingCards();
    const auto found = std::ranges::find_if(cards, &shop::UserTrainingCardInfo::isTrainingByAdv);
    const shop::UserTrainingCardInfo* adsCard = found != cards.end() ? &*found : nullptr;
    LogInfo("[ADS_REWARDS]: CheckAvailable adsCard={}", core::ProtoToString(adsCard));
    // The wait first, so that whoever hears of the availability sees it already.
    ChangeNextVideoTimeout(adsCard ? adsCard->trainingAvailableTimeout : 0);
    ChangeAvailable(adsCard != nullptr);
    if (onComplete) onComplete();
}

void TrainCardAdsReward::Consume(ConsumeCallback callback) {
    _microService.TrainAdsCardRequest(
        [callback = std::move(callback)](const shop::TrainAdvertisimentCardResponse* answer) {
            LogInfo("[ADS_REWARDS]: TrainAdsCardRequest, response: {}", core::ProtoToString(answer));
            if (callback) callback(answer && protocol::IsOk(*answer), {});
        });
}

StoreAdsMicroService::StoreAdsMicroService(StoreService& storeService, app::IAdsRewardsService& adsRewardsService)
    : NetworkMicroService(storeService), _storeService(storeService), _adsRewardsService(adsRewardsService) {}

void StoreAdsMicroService::InitServiceData() {
    LogInfo("[ADS_REWARDS] InitServiceData()");
    if (!_trainCardReward) _adsRewardsService.RegisterAdsReward(_trainCardReward.emplace(_storeService, *this));
}

void StoreAdsMicroService::TrainAdsCardRequest(net::Callback<const shop::TrainAdvertisimentCardResponse*> callback) {
    RequestWithDefaultErrorHandling(shop::TrainAdvertisimentCardRequest{}, std::move(callback));
}

}  // namespace mg::store
