// The server inside the game, as the driver and the tests meet it.
#include "server/local_server.hpp"

#include <gmock/gmock.h>

#include "client/client.hpp"
#include "net/socket/connection.hpp"
#include "protocol/account/profile.hpp"
#include "protocol/codec/proto_helper.hpp"
#include "protocol/net/auth.hpp"
#include "protocol/net/connection.hpp"
#include "support/game_test.hpp"

namespace mg::client {
namespace {

using namespace protocol;

// Holds one connection to the server inside the game and collects each envelope that arrives, in
// order, so that tests can count the answers or read the newest.
class OwnServer : public GameTest {
protected:
    OwnServer() { Connect(); }

    // Needed again after a restart, because the scene with the old Connection is gone by then. The
    // pointer is replaced, while the received list goes on growing.
    void Connect() {
        connection = Spawn("<Object><Connection/></Object>").Find<net::Connection>();
        connection->MessageReceived.Subscribe(connection,
                                              [this](const auto& envelope) { received.push_back(envelope); });
        Step();
    }

    template <Message T>
    void Send(T message) {
        connection->SendMessage(
            {.serviceId = T::Container::kServiceId, .messageData = ProtoHelper::Serialize(Wrap(std::move(message)))});
    }

    // The newest envelope has to carry a T, so a test steps far enough for the answer before
    // asking. With nothing received, at() throws.
    template <Message T>
    T Last() {
        auto container = ProtoHelper::Deserialize<typename T::Container>(*received.at(received.size() - 1).messageData);
        return *Get<T>(container);
    }

    net::Connection* connection = nullptr;
    std::vector<net::Connection::Envelope> received;
};

TEST_F(OwnServer, AnswersInTheVeryNextFrameAndDelaysByTheSteppedClock) {
    // The id ties each answer to its own ping, so one that came a frame late would show up at
    // once.
    for (int id = 1; id <= 200; ++id) {
        Send(connection::Ping{id});
        Step();
        ASSERT_EQ(Last<connection::Pong>().id, id);
    }
    Do("server delay Ping 100");
    Send(connection::Ping{0});
    // At 99.9 s the delayed answer is still out; at 100.1 s it has become the 201st envelope.
    Wait(99.9);
    EXPECT_EQ(received.size(), 200u);
    Wait(0.2);
    EXPECT_EQ(received.size(), 201u);
}

TEST_F(OwnServer, KeepsItsPlayerAndItsSwitchesWhenTheGameRestarts) {
    Send(auth::GuestAuthenticateUserRequest{.uid = "device"});
    Do("server set energy 3\nserver refuse UserEnergyRequest\nrestart");
    Connect();
    Send(auth::GuestAuthenticateUserRequest{.uid = "device"});
    Send(profile::UserEnergyRequest{});
    // Two requests are under way, and the energy answer is the later one. The refusal set before
    // the restart is used up by it, so the next request succeeds and reports the 3 that was set.
    Step(2);
    EXPECT_FALSE(IsOk(Last<profile::UserEnergyResponse>()));
    Send(profile::UserEnergyRequest{});
    Step();
    EXPECT_EQ(Last<profile::UserEnergyResponse>().energy->currEnergy, 3);
    // The refused request is listed like the one that was answered.
    EXPECT_EQ(Do("server heard"), "GuestAuthenticateUserRequest\nUserEnergyRequest\nUserEnergyRequest\n");

    for (const char* slip : {"server drop Nothing", "server set luck 7", "server battle seat=3", "server battle a=b",
                             "server battle theirs=Nobody", "server win"})
        EXPECT_THROW(Do(slip), drive::Failure) << slip;
}

TEST_F(OwnServer, BreaksOffWhenStoppedAndComesBackAtTheSameAddress) {
    Do("server stop");
    Step(2);
    EXPECT_FALSE(connection->IsConnected());
    Do("server start");
    // The same component reconnects without being given an address again.
    connection->Connect();
    Step();
    EXPECT_TRUE(connection->IsConnected());
}

}  // namespace
}  // namespace mg::client
