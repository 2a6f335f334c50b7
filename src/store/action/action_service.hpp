// The client's side of the action service: login awards, bonuses, limited offers and money for videos. It holds nothing
// itself: each concern is one of its micro-services, which load after login without holding the login up.
#pragma once

#include "game/rewards/account_reward_view.hpp"
#include "net/service/base_service.hpp"
#include "protocol/account/action.hpp"
#include "store/offers/beginner_set_offer_events.hpp"

namespace mg::app {
class IAdsRewardsService;
}

namespace mg::store {

class ActionService final : public net::BaseService<protocol::action::ActionMessage>,
                            public IBeginnerSetOfferEvents,
                            public game::IReturnUserBonusTaker {
public:
    static constexpr int Id = protocol::action::ActionMessage::kServiceId;
    static constexpr const char* Name = "Action Service";

    ActionService(net::AppService& hub, app::IAdsRewardsService& adsRewardsService);
    ~ActionService() override;

    void OnAllServicesRegistered() override;
    void OnDestroy() override;

    // For the amplification reward view: takes the bonus, and calls back with the answer as text.
    void ReturnUserBonusTakeRequest(std::function<void(const std::string& answer)> callback) override;

private:
    void UnregisterTaker();

    app::IAdsRewardsService& _adsRewardsService;
    bool _isTaker = false;
};

}  // namespace mg::store
