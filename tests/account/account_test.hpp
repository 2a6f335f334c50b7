// The whole game on its own server, stopped at the agreement: the services exist, and nobody has logged in yet.
#pragma once

#include <gmock/gmock.h>

#include "account/profile/user_profile.hpp"
#include "client/client.hpp"
#include "net/hub/app_service.hpp"
#include "server/frame/server.hpp"
#include "server/local_server.hpp"
#include "support/game_test.hpp"

namespace mg::account {

class AccountTest : public GameTest {
protected:
    AccountTest() : GameTest("BootScene") { Do("server skip-intro\nawait-window AcceptAgreement"); }

    static UserProfile& Profile() { return UserProfile::Instance(); }

    void Enter() {
        Do("tap Accept");
        AwaitData();
    }
    void AwaitData() {
        const auto isLoaded = [] {
            auto* hub = net::AppService::FindCurrent();
            return hub && hub->Manager().IsAllServicesDataInited();
        };
        driver.Await(isLoaded, "the services' data");
        Wait(0.5);
    }
    // Does something that replaces the main scene, and waits for the next one.
    void Reload(const std::function<void()>& cause) {
        const Handle hub(&net::AppService::Current());
        Do("server forget");
        cause();
        driver.Await([&] { return !hub && net::AppService::FindCurrent(); }, "a new main scene");
    }

    // The requests whose type names contain the text, oldest first.
    std::vector<std::string> Heard(std::string_view text) {
        std::vector<std::string> names;
        driver.Game().Server().Reach([&](server::Server& server) {
            for (const auto& request : server.Heard()) {
                if (request.Type().name.find(text) != text.npos) names.emplace_back(request.Type().name);
            }
        });
        return names;
    }
    void Arrange(const std::function<void(server::Call&)>& work) {
        driver.Game().Server().Arrange(work);
        Step(2);
    }
    server::Player OnServer() {
        server::Player player;
        Arrange([&](server::Call& call) { player = call.Me(); });
        return player;
    }
    // Hands a service a message that the local server would never send.
    template <class Service>
    static void Receive(const typename Service::Container& container) {
        net::Service<Service>().OnMessageReceived(protocol::ProtoHelper::Serialize(container));
    }
};

}  // namespace mg::account
