// The action service in a main scene of its own, with the test playing the server.
#pragma once

#include "account/profile/user_profile.hpp"
#include "app/ads/ads_rewards_service.hpp"
#include "game/events/adventure_zone_events.hpp"
#include "net/net_test.hpp"
#include "protocol/modes/adventure.hpp"
#include "store/action/action_service.hpp"

namespace mg::store {

namespace action = protocol::action;

// Stands in for the adventure, whose zone changes the login awards follow.
struct Adventure : net::BaseService<protocol::adventure::GameAdventureServiceMessage>, game::IAdventureZoneEvents {
    explicit Adventure(net::AppService& hub) : BaseService(hub, "Adventure") {}
};

class ActionTest : public net::ScriptedNetTest {
protected:
    // Loads the service's data, and takes the six information requests that it sends.
    // Other services may stand beside it.
    explicit ActionTest(bool load = true, std::vector<net::ServiceFactory> others = {}) {
        others.insert(others.begin(),
                      {{ActionService::Id,
                        [this](net::AppService& hub) { return std::make_unique<ActionService>(hub, rewards); }},
                       net::FactoryOf<Adventure>()});
        Start(std::move(others));
        if (load) Load();
    }

    void Load() {
        Actions().InitServiceData();
        Step();
        loadRequests = TakeSent();
    }

    static ActionService& Actions() { return net::Service<ActionService>(); }
    template <class T>
    static T& Micro() {
        return *Actions().GetMicroService<T>();
    }
    static action::OperationResult Result(action::ResultCode code = action::ResultCode::OK) {
        return {.resultCode = code};
    }

    app::AdsRewardsService rewards;
    Words loadRequests;
};

}  // namespace mg::store
