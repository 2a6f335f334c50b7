// Money for a watched video: whether the server pays for one now, and the claim.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/ads/ads_rewards_service.hpp"
#include "store/action/action_micro_service.hpp"

namespace mg::store {

class ActionAdsMicroService;

// Not available, and with no wait, until Init names the currency.
class MoneyAdsReward final : public app::SimpleAdsReward {
public:
    explicit MoneyAdsReward(ActionAdsMicroService& microService) : _microService(microService) {}

    app::AdsRewardType Type() const override { return app::AdsRewardType::Money; }
    // Calls back exactly once: (false, nothing) also when the request fails or goes unanswered.
    void Consume(ConsumeCallback callback) override;
    // The currency that a video earns, "gold" or "silver"; asks the server about it.
    void Init(std::string moneyName, std::function<void()> onComplete = {});

private:
    void CheckAvailable(std::function<void()> onComplete) override;
    // The server pays for a video, now or once its wait is over.
    void ApplyServerState(bool isOk, std::int64_t timeoutInMillis);

    ActionAdsMicroService& _microService;
    std::string _moneyName;
};

class ActionAdsMicroService final : public ActionMicroService {
public:
    ActionAdsMicroService(const ISendRequestProvider& provider, app::IAdsRewardsService& adsRewardsService)
        : ActionMicroService(provider), _adsRewardsService(adsRewardsService) {}

    // Registers the money reward, as it is.
    void InitServiceData() override;

    // Both call back with null if the request failed or went unanswered.
    void AdsViewingAwardInfoRequest(std::string moneyName,
                                    net::Callback<const action::AdsViewingAwardInfoResponse*> callback);
    void CollectAdsViewingAwardRequest(std::string moneyName,
                                       net::Callback<const action::CollectAdsViewingAwardResponse*> callback);

private:
    app::IAdsRewardsService& _adsRewardsService;
    std::optional<MoneyAdsReward> _moneyReward;
};

}  // namespace mg::store
