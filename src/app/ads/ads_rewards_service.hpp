// The rewards that a watched video can earn, each following what the server says about it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/server_timer.hpp"
#include "app/services/all_services.hpp"
#include "engine/scene/event.hpp"

namespace mg::game {
class IReward;
}

namespace mg::app {

enum class AdsRewardType { Safe, TrainCard, RefillEnergy, Money };

class IAdsReward : public Tracked {
public:
    using Rewards = std::vector<std::shared_ptr<game::IReward>>;
    using ConsumeCallback = std::function<void(bool isOk, const Rewards& rewards)>;

    // Raised at every write, changed or not.
    Event<bool> AvailableChanged;
    Event<std::int64_t> NextVideoTimeoutChanged;

    virtual AdsRewardType Type() const = 0;
    virtual bool Available() const = 0;
    virtual std::int64_t NextVideoTimeoutInMillis() const = 0;
    // Claims the reward from the server, and calls back exactly once.
    virtual void Consume(ConsumeCallback callback) = 0;
};

class SimpleAdsReward : public IAdsReward {
public:
    bool Available() const override { return _available; }
    std::int64_t NextVideoTimeoutInMillis() const override { return _nextVideoTimeoutTimer.TimeLeftInMillis(); }

    // The reward is unavailable until the server has answered.
    void RefreshAvailableFromServer(std::function<void()> onComplete = {});

protected:
    // Passes the server's state to the two methods below, and then calls onComplete if it is set.
    virtual void CheckAvailable(std::function<void()> onComplete) = 0;
    void ChangeAvailable(bool isAvailable);
    void ChangeNextVideoTimeout(std::int64_t timeoutInMillis);

private:
    bool _available = false;
    ServerTimer _nextVideoTimeoutTimer;
};

class IAdsRewardsService : public IService {
public:
    // The reward stays its service's. Throws for a second one of a type.
    virtual void RegisterAdsReward(IAdsReward& reward) = 0;
    // Throws for a type without a reward.
    virtual IAdsReward& GetAdsReward(AdsRewardType type) const = 0;
    virtual void CleanUp() = 0;
};

class AdsRewardsService : public IAdsRewardsService {
public:
    void RegisterAdsReward(IAdsReward& reward) override;
    IAdsReward& GetAdsReward(AdsRewardType type) const override;
    void CleanUp() override { _adsRewardsSources.clear(); }

private:
    std::map<AdsRewardType, Handle<IAdsReward>> _adsRewardsSources;
};

}  // namespace mg::app
