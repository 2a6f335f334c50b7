// The game logged in, with the test answering in place of the shop service.
#pragma once

#include <algorithm>

#include "account/account_test.hpp"
#include "app/ads/ads_rewards_service.hpp"
#include "net/hub/service_manager.hpp"
#include "store/service/store_service.hpp"
#include "support/listening_tutorial.hpp"

namespace mg::store {

inline shop::OperationResult Result(shop::OperationResult::ResultCode code = shop::OperationResult::ResultCode::OK) {
    return {.resultCode = code};
}
inline shop::SafeInfo Safe(shop::SafeType type, std::int64_t availableTimeout = 0) {
    return {.type = type, .level = 1, .goldCost = 100, .silverBonus = 50, .availableTimeout = availableTimeout};
}

class StoreTest : public account::AccountTest {
protected:
    StoreTest() : _tutorial(ui::ListeningTutorial::Register()) {
        Do("server silence 33\ntap Accept");
        // The login waits for the store's amplifications, which come here.
        driver.Await(
            [] {
                auto* hub = net::AppService::FindCurrent();
                if (!hub || !hub->Find<StoreService>()) return false;
                // Services that the server does not serve hold nobody up.
                auto waiting = hub->Manager().UnInitializedServices();
                std::erase_if(waiting, [](const net::IBaseService* service) { return !service->IsAvailable(); });
                return waiting.size() == 1 && waiting.front() == hub->Find<StoreService>();
            },
            "the store alone to load");
        Answer(shop::GameAmplificationResponse{.result = Result()});
        AwaitData();
    }

    static StoreService& Service() { return net::Service<StoreService>(); }
    static app::IAdsReward& VideoReward(app::AdsRewardType type) {
        return app::AllServices::Get<app::IAdsRewardsService>().GetAdsReward(type);
    }
    template <class Message>
    void Answer(Message message) {
        Receive<StoreService>(protocol::Wrap(std::move(message)));
        Step();
    }
    void Answer(const shop::GameShopServiceMessage& container) {
        Receive<StoreService>(container);
        Step();
    }
    void AnswerSafes(std::vector<shop::SafeInfo> safes,
                     shop::OperationResult::ResultCode code = shop::OperationResult::ResultCode::OK) {
        Answer(shop::SafeResponse{.result = Result(code), .safes = std::move(safes)});
    }
    // How many requests of this type the shop has heard so far.
    int Asked(std::string_view type) { return int(std::ranges::count(Heard(type), type)); }
    void AwaitTimeOut() {
        ExpectError("Request error (TIMEOUT)");
        Wait(net::DEFAULT_TIMEOUT + 1);
    }

    ui::ListeningTutorial& _tutorial;
};

}  // namespace mg::store
