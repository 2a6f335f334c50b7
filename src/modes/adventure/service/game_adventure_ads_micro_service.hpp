// Energy for one battle in return for a watched video: whether the server offers it, and the claim.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ads/ads_rewards_service.hpp"
#include "net/service/app_service_reactive_property.hpp"
#include "net/service/network_micro_service.hpp"
#include "protocol/modes/adventure.hpp"
#include "ui/windows/seams.hpp"

namespace mg::modes {

class GameAdventureAdsMicroService;

class RefillEnergyAdsReward final : public app::SimpleAdsReward, public ui::IRefillEnergyReward {
public:
    explicit RefillEnergyAdsReward(GameAdventureAdsMicroService& microService);

    app::AdsRewardType Type() const override { return app::AdsRewardType::RefillEnergy; }
    void Consume(ConsumeCallback callback) override;
    void ChangeCurrentBattle(std::string zoneName, int battleNumber, std::function<void()> onComplete) override;

private:
    void CheckAvailable(std::function<void()> onComplete) override;
    void HandleRefillInfoChanged();

    GameAdventureAdsMicroService& _gameAdventureAdsMicroService;
};

class GameAdventureAdsMicroService final
    : public net::NetworkMicroService<protocol::adventure::GameAdventureServiceMessage> {
public:
    using Availability = protocol::adventure::CheckAvailabilityRefillEnergyByAdvResponse;

    GameAdventureAdsMicroService(const ISendRequestProvider& provider, app::IAdsRewardsService& adsRewardsService);

    Event<> OnRefillInfoChanged;

    void InitServiceData() override;

    // Null before the first request, and after one that failed.
    const Availability* RefillInfo() const;
    // Both call onComplete, if it is set, once the server has answered or the request has failed.
    void ChangeCurrentBattle(std::string zoneName, int battleNumber, std::function<void()> onComplete);
    void RefreshRefillInfo(std::function<void()> onComplete);
    // Calls back with null if there is no answer.
    void RequestRefillEnergyByAdv(net::Callback<const protocol::adventure::RefillEnergyByAdvResponse*> callback);

private:
    void CheckAvailabilityRefillEnergyByAdvRequest(const net::Callback<Availability>& callback);
    void HandleRefillInfoChanged();

    app::IAdsRewardsService& _adsRewardsService;
    net::AppServiceReactiveProperty<Availability> _refillEnergyInfoRxProperty;
    std::vector<std::function<void()>> _completions;
    std::optional<RefillEnergyAdsReward> _reward;
    std::string _zoneName;
    int _battleNumber = 0;
};

}  // namespace mg::modes
