/*
 * Runs the network core against a LocalServer, from opening the socket to loaded services. When
 * the hub announces its services an update request goes out, its answer starts the login, and the
 * login's answer raises UserAuthenticated, upon which the services load their data. The tests
 * follow this through the words they hear and the requests the server kept.
 */
#include "server/local_server.hpp"

#include "engine/assets/asset_files.hpp"
#include "engine/temporary_folder.hpp"
#include "net/net_test.hpp"
#include "protocol/account/money.hpp"
#include "protocol/net/update.hpp"
#include "server/frame/server.hpp"

namespace mg::net {
namespace {

using namespace protocol;
using ProtoHelper::Serialize;

const auth::GuestAuthenticateUserRequest kGuest{.uid = "this device"};

struct Updates : BaseService<update::ApplicationUpdateMessage> {
    explicit Updates(AppService& hub) : BaseService(hub, "Updates") {}
};

// Counts as loaded once the cash answer is in, so hearing "loaded" shows that a request went there
// and back after the login.
struct Purse : BaseService<money::MoneyMessage> {
    explicit Purse(AppService& hub) : BaseService(hub, "Purse") {}
    void InitServiceData() override {
        Request(money::UserCashRequest{}, [this] { SetServiceDataInited(); });
    }
};

// The network core against the real server, with the least that logs in.
class OnTheWire : public NetTest {
protected:
    void Play(const Words& servers) {
        UseServers(servers);
        // The subscription is made in the factory, so it belongs to the hub of the scene being
        // loaded. A reconnect announces the services again and so starts the update check and
        // login once more.
        PrepareScene({FactoryOf<Purse>(), {Updates::Container::kServiceId, [this](AppService& hub) {
                                               hub.OnServicesAvailable.Subscribe(&hub, [this] { CheckForUpdate(); });
                                               return std::make_unique<Updates>(hub);
                                           }}});
        World::Current().LoadScene("MainScene");
    }

    void GetIn() {
        Play({server.Address()});
        ASSERT_EQ(HeardUntil("loaded"), (Words{"available", "loaded"}));
    }

    // Swaps the server's list for an empty one inside Reach, so a call returns just what came in
    // since the last one.
    Words TakeRequests() {
        Words names;
        server.Reach([&](server::Server& inside) {
            for (const AnyMessage& request : std::exchange(inside.Heard(), {})) names.emplace_back(request.Type().name);
        });
        return names;
    }

    test::TemporaryFolder folder;
    server::LocalServer server{{.setup = {.dataDirectory = folder.Path(), .log = [](auto...) {}, .keepRequests = true},
                                .contentDirectory = AssetPath("server")}};

private:
    void CheckForUpdate() {
        Service<Updates>().Request(
            update::ApplicationUpdateRequest{.appName = "a", .appVersion = "1.7.3", .platform = "p"},
            [this] { LogIn(); });
    }

    // The first login goes as a guest and keeps the session data of the answer; later ones resume
    // with it. A refused session raises nothing, so the load does not begin and a test waiting for
    // "loaded" fails.
    void LogIn() {
        auto& login = Service<LoginService>();
        if (_session) {
            return login.Request(auth::SessionAuthenticateUserRequest{.sessionData = _session},
                                 [&](const auto& answer) {
                                     if (answer.resultCode == auth::ResultCode::AUTHENTICATION_SUCCESSFUL)
                                         login.UserAuthenticated.Raise();
                                 });
        }
        login.Request(kGuest, [&](const auto& answer) {
            _session = answer.sessionData;
            login.UserAuthenticated.Raise();
        });
    }

    std::optional<Bytes> _session;
};

TEST_F(OnTheWire, GetsInThroughTheBackupAndLeavesWithAGoodbye) {
    // The first address is expected to refuse, so the core must go on to the second without
    // reporting "failed".
    Play({"ws://127.0.0.1:1/ws", server.Address()});
    ASSERT_EQ(HeardUntil("loaded"), (Words{"available", "loaded"}));
    Service<NetworkService>().Disconnect(Note("left"));
    EXPECT_EQ(HeardUntil("left"), (Words{"left", "disconnected"}));
    EXPECT_EQ(TakeRequests(), (Words{"AvailableServicesRequest", "ApplicationUpdateRequest",
                                     "GuestAuthenticateUserRequest", "UserCashRequest", "Disconnect"}));
}

TEST_F(OnTheWire, AServerThatIsAbsentOrLostIsReportedOnceAndTryingAgainGetsIn) {
    server.Stop();
    Play({server.Address()});
    // The second round resumes because _session is kept in the fixture while the server stops and
    // starts. Its "failed" comes from the Stop that ends the first round, and must be the one word
    // heard for the loss.
    for (const char* login : {"GuestAuthenticateUserRequest", "SessionAuthenticateUserRequest"}) {
        ASSERT_EQ(HeardUntil("failed"), Words{"failed"});
        server.Start();
        Link().Reconnect();
        ASSERT_EQ(HeardUntil("loaded"), (Words{"reconnected", "available", "loaded"}));
        EXPECT_THAT(TakeRequests(), testing::Contains(login));
        server.Stop();
    }
}

TEST_F(OnTheWire, ALoginElsewhereIsAKickAndNothingElse) {
    GetIn();
    Service<NetworkService>().Kick.Subscribe(&Hub(),
                                             [this](const connection::Kick& kick) { Note(NameOf(kick.causeType))(); });
    const auto ignore = [](auto...) {};
    // A second socket, past the hub, logs in with the same guest uid through service 3, the login
    // service. The local variable holds on to it until the test ends.
    const auto second =
        CurrentWebSocketClient().Open(app::Uri::Parse(server.Address()), {}, {ignore, ignore, ignore, ignore});
    second->Send(Serialize(Connection::Envelope{.serviceId = 3, .messageData = Serialize(Wrap(kGuest))}));
    EXPECT_EQ(HeardUntil("disconnected"), (Words{"LOGIN_ANOTHER_CLIENT", "disconnected"}));
}

TEST_F(OnTheWire, PlaysOnAfterAMalformedFrameAndAnUnknownService) {
    GetIn();
    ExpectError("is no envelope");
    server.Reach([](server::Server& inside) {
        // The first frame must fail as an envelope; the second is read as one, but names service
        // 99, which the hub does not have.
        for (const char* frame : {"\xff\xff", "\x08\x63\x12\x01x"}) inside.SendToAll(frame);
    });
    // Asked after both frames, so an answer shows that the connection outlived them.
    Service<Purse>().Request(money::UserCashRequest{}, Note("answer"));
    EXPECT_EQ(HeardUntil("answer"), Words{"answer"});
    EXPECT_TRUE(Logged("unknown service with id 99"));
}

}  // namespace
}  // namespace mg::net
