/*
 * Tests the life of the server connection against scripted sockets: how messages are handed on,
 * how a failure moves to the backup address, and what the game hears when a connection ends. A
 * test queues frames or raises socket callbacks, runs steps or waits, and compares the words noted
 * since the last TakeHeard. The order of those words is part of what is checked. The address kept
 * in the settings is read back too, as it decides where the next connection starts.
 */
#include "app/settings/game_persistent_properties.hpp"
#include "engine/device/device.hpp"
#include "net/net_test.hpp"

namespace mg::net {
namespace {

namespace messages = protocol::connection;
using testing::IsEmpty;

class ConnectionTest : public ScriptedNetTest {
protected:
    // Reads the address from the settings, not from the open socket, as the two differ while the
    // backup is in use.
    static std::string StoredAddress() { return app::Settings().ServerUri.GetValue().ToString(); }
    static bool Available(int serviceId) { return Service<NetworkService>().IsServiceAvailable(serviceId); }
};

TEST_F(ConnectionTest, HandsOnOneEnvelopeAFrameAndDisconnectDiscardsTheRest) {
    Start();
    // All three arrive at once, but a step hands on one, so 51 becomes available a step later than
    // 50.
    for (const int id : {50, 51, 52}) Queue(messages::ServiceAvailable{id});
    Step();
    EXPECT_TRUE(Available(50) && !Available(51));
    Step();
    EXPECT_TRUE(Available(51));

    Link().Disconnect();
    // Both the waiting 52 and this late arrival are dropped. The break after the requested
    // disconnect is not reported as a failure either.
    Queue(messages::ServiceAvailable{53});
    Break();
    EXPECT_FALSE(Available(52) || Available(53));
    EXPECT_EQ(TakeHeard(), Words{"disconnected"});
}

// A broken frame, a message for a service that does not exist and a handler that throws are each
// logged and passed over; the good message queued last still arrives over the same connection.
TEST_F(ConnectionTest, SurvivesBadFramesUnknownServicesAndThrowingHandlers) {
    Start();
    Service<NetworkService>().Kick.Subscribe(&Hub(), [] { throw std::runtime_error("oops"); });
    for (const char* error : {"is no envelope", "Dropped a message of service 3", "service 1: oops"})
        ExpectError(error);
    for (const char* frame : {"\x12\x7f", "\x08\x03\x12\x01\xff", "\x08\x63\x12\x01x", "\x08\x01"}) {
        Latest().server.received(frame);
    }
    Queue(messages::Kick{});
    Queue(messages::ServiceAvailable{50});
    Step(5);
    EXPECT_TRUE(Logged("unknown service with id 99") && Logged("unknown service with id 1 "));
    EXPECT_TRUE(Available(50) && Link().IsConnected());
}

// Before the login there is nothing to rebuild, so a second socket is opened to the backup without
// a new scene and without a word to the listeners.
TEST_F(ConnectionTest, BeforeLoginMovesToTheBackupInPlaceAndThenGivesUp) {
    LoadScene();
    Latest().server.opened();
    Break();
    EXPECT_EQ(Latest().address, kBackup);
    EXPECT_TRUE(sockets->front().closed);

    // The first socket has no say any more, and its unanswered request does not block the second.
    sockets->front().server.failed("late");
    Latest().server.opened();
    Step();
    EXPECT_EQ(TakeSent(), Words{"AvailableServicesRequest"});
    EXPECT_THAT(TakeHeard(), IsEmpty());

    Break();
    // Longer than the time-out of the request for services, so a second report of the same failure
    // would show up here.
    Wait(16);
    EXPECT_EQ(TakeHeard(), Words{"failed"});
    EXPECT_EQ(sockets->size(), 2);
    // After both addresses have failed the main one is stored again, for the next attempt to start
    // there.
    EXPECT_EQ(StoredAddress(), kMain);
}

// There is no place in the list from which to go on to a backup, so the first break is final.
TEST_F(ConnectionTest, AnAddressOutsideTheListFailsAtOnceAndIsReplacedByTheMainOne) {
    app::Settings().ServerUri.SetValue(app::Uri::Parse("ws://127.0.0.1:1/development"));
    LoadScene();
    Break();
    EXPECT_EQ(TakeHeard(), Words{"failed"});
    EXPECT_EQ(StoredAddress(), kMain);
}

TEST_F(ConnectionTest, AfterLoginMovesToTheBackupWithANewScene) {
    Start();
    // The handle tells whether the old hub still exists; it has to be gone once the new scene is
    // loaded.
    const Handle oldHub(&Hub());
    Service<LoginService>().UserAuthenticated.Raise();
    Break();
    Step();
    EXPECT_EQ(TakeHeard(), (Words{"loaded", "reconnected"}));
    EXPECT_FALSE(oldHub);
    EXPECT_EQ(sockets->size(), 2);
    EXPECT_EQ(Latest().address, kBackup);
}

TEST_F(ConnectionTest, AServerThatNeverListsItsServicesCountsAsBroken) {
    LoadScene();
    Latest().server.opened();
    // The request's time-out lies between 14.5 s and 15.5 s: just before it the main address is
    // still in use, just after it the backup is.
    Wait(14.5);
    EXPECT_EQ(Latest().address, kMain);
    ExpectError("Request error (TIMEOUT)");
    Wait(1);
    EXPECT_EQ(Latest().address, kBackup);
}

TEST_F(ConnectionTest, AListOfServicesTooLargeToReadCountsAsBrokenAtOnce) {
    LoadScene();
    Latest().server.opened();
    ExpectError("Request error (ANSWER_TOO_LARGE)");
    QueueTooLarge(1, NetworkService::Container{.availableServicesResponse = messages::AvailableServicesResponse{}});
    // Two steps are enough, where a missing answer would take the full time-out.
    Step(2);
    EXPECT_EQ(Latest().address, kBackup);
    EXPECT_TRUE(Logged("its list of services is too large"));
}

TEST_F(ConnectionTest, AnUnrequestedCloseIsAFailureAfterTheEnvelopesBeforeIt) {
    Start();
    Queue(messages::ServiceAvailable{50});
    Queue(messages::ServiceAvailable{51});
    Latest().server.closed("bye");
    // The close is handled in its turn behind the two queued messages, so after two steps both are
    // delivered and nothing of the end has been heard yet.
    Step(2);
    EXPECT_TRUE(Available(51));
    EXPECT_THAT(TakeHeard(), IsEmpty());
    Wait(2);
    EXPECT_EQ(TakeHeard(), (Words{"disconnected", "failed"}));
}

// The kick is still in the queue when the socket ends. It has to be handed on first, since it
// turns the end into a plain disconnect with no failure and no move to the backup.
TEST_F(ConnectionTest, AKickIsNoFailureHoweverTheSocketEnds) {
    for (const auto end : {&SocketCallbacks::closed, &SocketCallbacks::failed}) {
        Start();
        Service<NetworkService>().Kick.Subscribe(&Hub(), [this](const messages::Kick& kick) { Note(kick.cause)(); });
        Queue(messages::ServiceAvailable{50});
        Queue(messages::Kick{.cause = "elsewhere"});
        (Latest().server.*end)("");
        Step(5);
        EXPECT_EQ(TakeHeard(), (Words{"elsewhere", "disconnected"}));
        EXPECT_EQ(StoredAddress(), kMain);
    }
}

TEST_F(ConnectionTest, OneOutageIsReportedOnce) {
    // The device counts as offline, so loading fails without an attempt to move on; the breaks
    // that follow belong to the same outage.
    Device::Current().reachabilityOverride = false;
    LoadScene();
    Step(2);
    EXPECT_EQ(TakeHeard(), Words{"failed"});
    Break();
    Wait(2);
    Break();
    EXPECT_THAT(TakeHeard(), IsEmpty());
}

// The service waits for the server to end the connection, and gives up by itself between 4.8 s and
// 5.3 s. Whichever comes first runs the callback, before the disconnect is reported.
TEST_F(ConnectionTest, ARequestedDisconnectCompletesExactlyOnceWhateverTheServerDoes) {
    // The lambdas look up Latest() when they run, so they act on the socket that the current case
    // has opened.
    const std::function<void()> servers[]{[&] { Latest().server.closed(""); }, [&] { Latest().server.failed(""); },
                                          [&] { Wait(0.5); }};
    for (const auto& server : servers) {
        Start();
        Service<NetworkService>().Disconnect(Note("done"));
        EXPECT_EQ(TakeSent(), Words{"Disconnect"});
        Wait(4.8);
        EXPECT_THAT(TakeHeard(), IsEmpty());
        server();
        Step();
        EXPECT_EQ(TakeHeard(), (Words{"done", "disconnected"}));
        EXPECT_TRUE(Latest().closed);

        Latest().server.closed("");
        Wait(1);
        // With the connection already gone there is nothing to wait for, and the callback runs
        // within the call.
        Service<NetworkService>().Disconnect(Note("at once"));
        EXPECT_EQ(TakeHeard(), Words{"at once"});
    }
}

TEST_F(ConnectionTest, ComingBackFromTheBackgroundResumesOrRebuilds) {
    Start();
    const auto& pause = World::Current().OnPause;
    // The first false follows no pause and the last true only begins one, so a single return is
    // heard.
    for (const bool paused : {false, true, false, true}) pause.Raise(paused);
    EXPECT_EQ(TakeHeard(), Words{"resumed"});
    Latest().server.closed("");
    Step();
    // The game is still paused from the loop when the connection closes, so coming back now has to
    // rebuild it instead of resuming.
    pause.Raise(false);
    EXPECT_EQ(TakeHeard(), (Words{"disconnected", "failed", "reconnected"}));
}

TEST_F(ConnectionTest, NoticesChangeAvailabilityAndHideAKickBesideThem) {
    Start();
    Receive(messages::ServiceUnavailable{3});
    EXPECT_FALSE(Service<LoginService>().IsAvailable());
    // One message carries both notices: the availability is applied and the kick beside it is not
    // recorded.
    QueueFrame(1, messages::NetworkServiceMessage{.kick = messages::Kick{},
                                                  .serviceAvailable = messages::ServiceAvailable{3}});
    Step();
    EXPECT_TRUE(Service<LoginService>().IsAvailable());
    EXPECT_FALSE(Link().Kicked());
}

// Follows a secret along three ways into the log or an error text: an unhandled answer, a request
// that cannot be sent, and the exception for a closed connection. User names may appear, while raw
// message data is described by its length alone, here 7 bytes.
TEST_F(ConnectionTest, NoSecretReachesTheLog) {
    Start();
    Receive(protocol::auth::PlainAuthenticateUserResponse{.resultCode = protocol::auth::ResultCode::ACCOUNT_CREATED,
                                                          .sessionData = "hunter2"});
    EXPECT_TRUE(Logged("Login Unhandled message "));

    Link().Disconnect();
    ExpectError("REQUEST_SEND_FAILED");
    Service<LoginService>().Request(
        protocol::auth::PlainAuthenticateUserRequest{.userName = "Ann", .userPassword = "hunter2"});
    EXPECT_TRUE(Logged("Ann"));
    EXPECT_FALSE(Logged("hunter2"));
    EXPECT_THAT([] { Link().SendMessage({.serviceId = 3, .messageData = "hunter2"}); },
                testing::ThrowsMessage<std::runtime_error>(testing::EndsWith("not opened, msg: service 3, 7 bytes")));
}

}  // namespace
}  // namespace mg::net
