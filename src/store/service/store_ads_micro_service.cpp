/*
 * Offers two rewards for a watched video, a safe and the training of a card. Each reward derives
 * its availability and its wait from the store's lists, once in Init and again at every update of
 * its list, and its Consume sends the request through the micro service. Consume leaves the
 * availability as it is; that follows with the store's next update.
 */
#include "store/service/store_ads_micro_service.hpp"

#include <algorithm>

#include "core/logging/proto_extensions.hpp"
#include "engine/device/log.hpp"
#include "game/rewards/rewards_creators.hpp"
#include "store/service/store_service.hpp"

namespace mg::store {

namespace shop = protocol::shop;

void SafeAdsReward::Init() {
    // Checked once by hand, because the event tells only of later changes and the list may be
    // filled already.
    CheckAvailable({});
    _storeService.SafesUpdated.Subscribe(this, [this] { CheckAvailable({}); });
}

const shop::SafeInfo* SafeAdsReward::GetSafeByAds() const {
    const auto& safes = _storeService.Safes();
    const auto found = std::ranges::find(safes, shop::SafeType::ADVERTISEMENT, &shop::SafeInfo::type);
    // Points into the store's own list, so it holds only while that list stays unchanged.
    return found != safes.end() ? &*found : nullptr;
}

void SafeAdsReward::CheckAvailable(std::function<void()> onComplete) {
    const shop::SafeInfo* safe = GetSafeByAds();
    // The wait first, so that whoever hears of the availability sees it already.
    ChangeNextVideoTimeout(safe ? safe->availableTimeout : 0);
    // Being there is what counts, not being ready: a safe with a timeout of 5000 gives a wait of
    // 5000 and true, and no safe gives 0 and false.
    ChangeAvailable(safe != nullptr);
    if (onComplete) onComplete();
}

void SafeAdsReward::Consume(ConsumeCallback callback) {
    _microService.OpenAdsSafeRequest([callback = std::move(callback)](const shop::OpenAdvertisimentSafeResponse* answer) {
        const bool isOk = answer && protocol::IsOk(*answer);
        if (isOk && !answer->openedSafe) LogWarning("The video safe was opened without its contents");
        // A failed request, which comes as null, and a refusal both give an empty list with false.
        // An OK answer without contents is only logged above and still counts as a success.
        const Rewards rewards = isOk ? game::RewardsCreators::CreateRewardsList(*answer) : Rewards{};
        if (callback) callback(isOk, rewards);
    });
}

void TrainCardAdsReward::Init() {
    CheckAvailable({});
    _storeService.TrainingCardsUpdated.Subscribe(this, [this] { CheckAvailable({}); });
}

void TrainCardAdsReward::CheckAvailable(std::function<void()> onComplete) {
    const auto& cards = _storeService.TrainingCards();
    // The pointer to the bool member serves as the predicate; the first card marked by it decides.
    const auto found = std::ranges::find_if(cards, &shop::UserTrainingCardInfo::isTrainingByAdv);
    const shop::UserTrainingCardInfo* adsCard = found != cards.end() ? &*found : nullptr;
    LogInfo("[ADS_REWARDS]: CheckAvailable adsCard={}", core::ProtoToString(adsCard));
    // Set before the availability for the same reason as with the safe.
    ChangeNextVideoTimeout(adsCard ? adsCard->trainingAvailableTimeout : 0);
    ChangeAvailable(adsCard != nullptr);
    if (onComplete) onComplete();
}

void TrainCardAdsReward::Consume(ConsumeCallback callback) {
    _microService.TrainAdsCardRequest(
        [callback = std::move(callback)](const shop::TrainAdvertisimentCardResponse* answer) {
            LogInfo("[ADS_REWARDS]: TrainAdsCardRequest, response: {}", core::ProtoToString(answer));
            // Only the outcome is passed on, and the list of rewards is always empty.
            if (callback) callback(answer && protocol::IsOk(*answer), {});
        });
}

StoreAdsMicroService::StoreAdsMicroService(StoreService& storeService, app::IAdsRewardsService& adsRewardsService)
    : NetworkMicroService(storeService), _storeService(storeService), _adsRewardsService(adsRewardsService) {}

// A later login of the same hub keeps the rewards it registered.
void StoreAdsMicroService::InitServiceData() {
    LogInfo("[ADS_REWARDS] InitServiceData()");
    // The factory has already run Init, so the reward knows its state when it is registered. The
    // pointer that owns it stays in this class and the service is given the object itself, so the
    // reward must live as long as it is registered.
    if (!_safeReward) _adsRewardsService.RegisterAdsReward(*(_safeReward = CreateSafeAdsReward(_storeService)));
    if (!_trainCardReward) {
        _adsRewardsService.RegisterAdsReward(*(_trainCardReward = CreateTrainCardAdsReward(_storeService)));
    }
}

std::unique_ptr<SafeAdsReward> StoreAdsMicroService::CreateSafeAdsReward(StoreService& storeService) {
    // The reward needs both: the store to read its state from, and this service to send its
    // request.
    auto reward = std::make_unique<SafeAdsReward>(storeService, *this);
    reward->Init();
    return reward;
}

std::unique_ptr<TrainCardAdsReward> StoreAdsMicroService::CreateTrainCardAdsReward(StoreService& storeService) {
    auto reward = std::make_unique<TrainCardAdsReward>(storeService, *this);
    reward->Init();
    return reward;
}

void StoreAdsMicroService::OpenAdsSafeRequest(net::Callback<const shop::OpenAdvertisimentSafeResponse*> callback) {
    // Calls back with null on failure, so that Consume can report false instead of leaving its
    // caller without an outcome.
    RequestWithDefaultErrorHandling(shop::OpenAdvertisimentSafeRequest{}, std::move(callback));
}

void StoreAdsMicroService::TrainAdsCardRequest(net::Callback<const shop::TrainAdvertisimentCardResponse*> callback) {
    RequestWithDefaultErrorHandling(shop::TrainAdvertisimentCardRequest{}, std::move(callback));
}

}  // namespace mg::store
