// The week of login awards: the server's last word on it, and the pick-up of the day's award. It is asked for again
// when the next day opens and when the player reaches another zone level.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "protocol/modes/adventure_fwd.hpp"
#include "store/action/action_micro_service.hpp"

namespace mg::game {
class IAdventureZoneEvents;
}

namespace mg::store {

class ActionDailyBonusNetworkMicroService final : public ActionMicroService {
public:
    using ActionMicroService::ActionMicroService;

    // The last answer that was OK; null until the first.
    const action::UserLoginAwardsResponse* DailyBonusInfo() const { return _dailyBonusInfo.get(); }
    // Counts down from the last answer of any result, never below 0.
    std::int64_t NextAwardTimeout() const;
    // Every OK answer.
    Event<const action::UserLoginAwardsResponse&> DailyBonusInfoUpdated;

    void InitServiceData() override;
    void OnUnregistered() override;
    // After an OK pick-up the week is asked for again, before the callback. A request that fails calls nobody back.
    void UserLoginAwardPickupRequest(net::Callback<action::UserLoginAwardPickupResponse> callback);

private:
    void RequestInfo(const net::Callback<action::UserLoginAwardsResponse>& callback);
    void HandleUserLoginAwardsResponse(const action::UserLoginAwardsResponse& response);
    void OnAdventureZoneChanged(const protocol::adventure::UserProgress& progress);
    void UpdateNow();

    game::IAdventureZoneEvents* _adventure = nullptr;
    std::optional<net::AppServiceReactiveProperty<action::UserLoginAwardsResponse>> _dailyBonusInfoRx;
    std::shared_ptr<const action::UserLoginAwardsResponse> _dailyBonusInfo;
};

}  // namespace mg::store
