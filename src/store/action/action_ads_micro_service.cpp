/*
 * Asks the server whether a watched video pays in a named currency, and claims the payment
 * afterwards. The reward keeps the currency name and sends it with both requests. Each answer,
 * good or bad, goes through ApplyServerState before the caller's callback runs, so the caller
 * finds the new state in place. InitServiceData creates the reward, and Init then has to name the
 * currency.
 */
#include "store/action/action_ads_micro_service.hpp"

#include "core/logging/proto_extensions.hpp"
#include "engine/device/log.hpp"
#include "game/rewards/rewards_creators.hpp"

namespace mg::store {

void MoneyAdsReward::Init(std::string moneyName, std::function<void()> onComplete) {
    // Stored before the refresh, since CheckAvailable sends whatever name is held at that moment.
    _moneyName = std::move(moneyName);
    RefreshAvailableFromServer(std::move(onComplete));
}

void MoneyAdsReward::CheckAvailable(std::function<void()> onComplete) {
    _microService.AdsViewingAwardInfoRequest(
        _moneyName, Bound(this, [this, onComplete](const action::AdsViewingAwardInfoResponse* response) {
            // A failed request arrives as null, so the pointer is tested before it is read; it
            // then counts as a refusal with a wait of 0.
            const bool isOk = response && protocol::IsOk(*response);
            ApplyServerState(isOk, isOk ? response->viewTimout : 0);
            if (onComplete) onComplete();
        }));
}

void MoneyAdsReward::Consume(ConsumeCallback callback) {
    _microService.CollectAdsViewingAwardRequest(
        _moneyName, Bound(this, [this, callback](const action::CollectAdsViewingAwardResponse* response) {
            LogInfo("[ADS_REWARDS]: CollectAdsViewingAwardRequest, response: {}", core::ProtoToString(response));
            const bool isOk = response && protocol::IsOk(*response);
            const Rewards rewards = isOk ? game::RewardsCreators::CreateRewardsList(*response) : Rewards{};
            ApplyServerState(isOk, isOk ? response->nextViewTimeout : 0);
            if (callback) callback(isOk, rewards);
        }));
}

// A refusal means no video pays now; an OK with a wait is shown as a countdown.
void MoneyAdsReward::ApplyServerState(bool isOk, std::int64_t timeoutInMillis) {
    // The wait goes in before the availability, so the new wait is set by the time that changes.
    // An OK with 30000 gives a 30-second wait and available.
    ChangeNextVideoTimeout(timeoutInMillis);
    ChangeAvailable(isOk);
}

void ActionAdsMicroService::InitServiceData() {
    // A second call does nothing: emplacing again would destroy the object that the rewards
    // service was handed.
    if (!_moneyReward) _adsRewardsService.RegisterAdsReward(_moneyReward.emplace(*this));
}

void ActionAdsMicroService::AdsViewingAwardInfoRequest(
    std::string moneyName, net::Callback<const action::AdsViewingAwardInfoResponse*> callback) {
    RequestWithDefaultErrorHandling(action::AdsViewingAwardInfoRequest{.moneyName = std::move(moneyName)},
                                    std::move(callback));
}

void ActionAdsMicroService::CollectAdsViewingAwardRequest(
    std::string moneyName, net::Callback<const action::CollectAdsViewingAwardResponse*> callback) {
    RequestWithDefaultErrorHandling(action::CollectAdsViewingAwardRequest{.moneyName = std::move(moneyName)},
                                    std::move(callback));
}

}  // namespace mg::store
