/*
 * Checks how services match answers to requests and how the hub loads and ends its services, with
 * the test playing the server. A service sends a request, TakeSent reads it from the latest
 * socket, Receive delivers an answer with the next step, and the callbacks leave words for
 * TakeHeard. Both Take calls empty what they return, so a check covers what happened since the one
 * before, and moving one changes what the next sees. ExpectError goes before the action that
 * causes the error.
 */
#include "app/settings/game_persistent_properties.hpp"
#include "engine/async/clock.hpp"
#include "net/net_test.hpp"
#include "net/service/app_service_reactive_property.hpp"
#include "net/service/authorized_service.hpp"
#include "net/service/network_micro_service.hpp"
#include "protocol/account/money.hpp"

namespace mg::net {
namespace {

using namespace protocol::money;
using protocol::connection::Ping;
using protocol::connection::Pong;
using testing::IsEmpty;

// Opens up what services keep to themselves.
struct Wallet : BaseService<MoneyMessage> {
    explicit Wallet(AppService& hub, Precedence precedence = Precedence::Pushes)
        : BaseService(hub, "Wallet", precedence) {
        Relay(OnCash);
    }

    using BaseService::ExecuteAfterServicesInitialized;
    using BaseService::InvalidateResponseCacheItem;
    using BaseService::RegisterMicroService;
    using BaseService::RequestFromCache;
    using BaseService::RequestSequelAndCache;

    Event<const UserCashNotification&> OnCash;
};

// An answer that can be told from another.
UserCashResponse Cash(bool marked = false) {
    UserCashResponse response;
    // The bytes serve to make this response unequal to a plain one; the tests of the server-fed
    // value and of authorization compare the two.
    if (marked) response.extensionObject.Append("\x78\x01");
    return response;
}

class ServiceTest : public ScriptedNetTest {
protected:
    // Start runs before the test's body, which so begins with the services announced, nothing left
    // in either record and no login made.
    ServiceTest() { Start({FactoryOf<Wallet>()}); }

    static Wallet& Money() { return Service<Wallet>(); }
};

TEST_F(ServiceTest, AnAnswerGoesToTheOneRequestThatWaitsForItsType) {
    Money().Request(UserCashRequest{}, [this] {
        Note("cash")();
        // Asked from within the answer's callback, so the type must be free again by then, or this
        // would fail as CHANNEL_BUSY.
        Money().Request(UserCashRequest{}, Note("again"));
    });
    Money().Request(MoneyOperationsRequest{}, Note("history"));
    ExpectError("Request error (CHANNEL_BUSY)");
    Money().Request(UserCashRequest{}, Note("second"), NoteError());
    EXPECT_EQ(TakeHeard(), Words{"CHANNEL_BUSY"});
    EXPECT_EQ(TakeSent(), (Words{"UserCashRequest", "MoneyOperationsRequest"}));

    // One container settles both waiting requests. The request made inside the first callback is
    // not served by it and takes the next answer, so "again" comes last.
    QueueFrame(8, MoneyMessage{.userCashResponse = Cash(), .moneyOperationsResponse = MoneyOperationsResponse{}});
    Step();
    Receive(Cash());
    EXPECT_EQ(TakeHeard(), (Words{"cash", "history", "again"}));
}

TEST_F(ServiceTest, ATimeOutEndsOnlyItsOwnRequestAndInRealTime) {
    // With the game's time stopped, a time-out that followed it would not come at all.
    Clock::Current().SetTimeScale(0);
    Money().Request(UserCashRequest{}, Note("first"), NoteError());
    Money().Request(MoneyOperationsRequest{}, {}, NoteError(), NO_TIMEOUT);
    Wait(14.5);
    Receive(Cash());
    Money().RequestWithDefaultErrorHandling(
        UserCashRequest{}, [this](const UserCashResponse* response) { Note(response ? "answer" : "none")(); });
    // By now 29 seconds have passed in all, but this request is just 14.5 seconds old. A timer
    // left over from the first one would have ended it; its own does so within the next second.
    Wait(14.5);
    EXPECT_EQ(TakeHeard(), Words{"first"});

    ExpectError("Request error (TIMEOUT)");
    Wait(1);
    // The request has already ended with a null response, so this late answer finds nobody waiting
    // and is logged as unhandled.
    Receive(Cash());
    EXPECT_EQ(TakeHeard(), Words{"none"});
    EXPECT_TRUE(Logged("Wallet Unhandled message "));
}

TEST_F(ServiceTest, ARequestThatIsNotSentFailsAtOnceAndLeavesItsTypeFree) {
    using protocol::connection::Kick;
    auto& network = Service<NetworkService>();
    ExpectError("Request error (EXCEPTION)");
    // The failure reaches the caller twice, as an error callback and as the exception. The Ping
    // that follows waits for the same answer type, and would be refused as busy if the failed
    // request still held it.
    EXPECT_THROW(network.Request<Pong>(Kick{.causeType = {}}, {}, NoteError()), protocol::EncodeError);
    network.Request<Pong>(Ping{}, {}, NoteError());
    EXPECT_EQ(TakeSent(), Words{"Ping"});

    Link().Disconnect();
    ExpectError("Request error (REQUEST_SEND_FAILED)");
    // Sent twice because a failed request that stayed in the queue would hold the second one back.
    for (int i = 0; i < 2; ++i) Money().SequelRequest(UserCashRequest{}, {}, NoteError());
    EXPECT_EQ(TakeHeard(), (Words{"EXCEPTION", "REQUEST_SEND_FAILED", "REQUEST_SEND_FAILED"}));
}

TEST_F(ServiceTest, AnAnswerTooLargeToReadFailsItsOwnRequestAtOnceAndNoOther) {
    Money().Request(UserCashRequest{}, Note("cash"), NoteError());
    Money().Request(MoneyOperationsRequest{}, Note("history"), NoteError());
    ExpectError("Request error (ANSWER_TOO_LARGE)");
    // The head still tells which answer was lost, so the request for cash fails without waiting
    // for its time-out, while the one for the history goes on waiting.
    QueueTooLarge(8, MoneyMessage{.userCashResponse = Cash()});
    Step();
    EXPECT_EQ(TakeHeard(), Words{"ANSWER_TOO_LARGE"});
    EXPECT_EQ(Link().SkippedFrame(), 17u << 20);
    Receive(MoneyOperationsResponse{});
    EXPECT_EQ(TakeHeard(), Words{"history"});

    // Nobody waits for this one, and the head of the last tells no service.
    QueueTooLarge(8, MoneyMessage{.userCashResponse = Cash()});
    Latest().server.oversized(20 << 20, "\x08");
    Step(2);
    EXPECT_THAT(TakeHeard(), IsEmpty());
    EXPECT_TRUE(Logged("Wallet lost a message too large to read, which no request awaited"));
    EXPECT_TRUE(Logged("A frame too large to read was for no service that there is"));
    EXPECT_EQ(Link().SkippedFrame(), 20u << 20);
    EXPECT_TRUE(Link().IsConnected());
}

TEST_F(ServiceTest, AnUnavailableServiceStillSends) {
    Receive(protocol::connection::ServiceUnavailable{8});
    // Being marked unavailable gets the request logged, not held back.
    Money().Request(UserCashRequest{});
    EXPECT_TRUE(Logged("Service Wallet disabled"));
    EXPECT_EQ(TakeSent(), Words{"UserCashRequest"});
}

TEST_F(ServiceTest, QueuedRequestsGoOneByOneAndEndSilentlyWithTheHub) {
    Words sentByThen;
    // The record is emptied before the answer comes, so the one message found here is the next
    // request: it leaves the queue before this callback runs.
    Money().SequelRequest(UserCashRequest{}, [&] { sentByThen = TakeSent(); });
    for (int i = 0; i < 3; ++i) Money().SequelRequest(UserCashRequest{}, Note("answer"), NoteError(), 2);
    EXPECT_EQ(TakeSent().size(), 1);
    // Longer than the two seconds allowed to the requests still queued, whose time must not count
    // until they are sent.
    Wait(3);
    Receive(Cash());
    EXPECT_EQ(sentByThen.size(), 1);

    ExpectError("Request error (TIMEOUT)");
    // The request now under way ends after 2 seconds and the next is sent, which has then used
    // about half a second: one error and one message.
    Wait(2.5);
    EXPECT_EQ(TakeHeard(), Words{"TIMEOUT"});
    EXPECT_EQ(TakeSent().size(), 1);

    // One request is under way and one is queued. Five more seconds would time out both, but
    // neither may call back once the hub is gone.
    Hub().Object().Destroy();
    Wait(5);
    EXPECT_THAT(TakeHeard(), IsEmpty());
    EXPECT_THAT(TakeSent(), IsEmpty());
    EXPECT_EQ(AppService::FindCurrent(), nullptr);
}

TEST_F(ServiceTest, APushAndAnAnswerInOneContainerLoseOneOfThem) {
    // Of a container with both, the side with precedence is heard and the other is dropped. The
    // push that comes alone afterwards is heard either way, so it ends both rounds.
    for (const auto& [precedence, winner] : {std::pair{Precedence::Pushes, "push"}, {Precedence::Requests, "answer"}}) {
        Start({{8, [=](AppService& hub) { return std::make_unique<Wallet>(hub, precedence); }}});
        Money().OnCash.Subscribe(&Hub(), Note("push"));
        Money().Request(UserCashRequest{}, Note("answer"));
        QueueFrame(8, MoneyMessage{.userCashResponse = Cash(), .userCashNotification = UserCashNotification{}});
        Step();
        Receive(UserCashNotification{});
        EXPECT_EQ(TakeHeard(), (Words{winner, "push"}));
    }
}

TEST_F(ServiceTest, EveryMicroServiceSeesAContainerBeforeTheRequests) {
    struct Watcher : NetworkMicroService<MoneyMessage> {
        Watcher(Wallet& wallet, std::function<void()> seen) : NetworkMicroService(wallet) {
            Listen<UserCashResponse>(seen);
        }
        // Notes whether the owner was already loaded when the micro service had its turn; the test
        // expects that it was.
        void InitServiceData() override { sawLoaded = OwningService().IsServiceDataInited(); }
        bool sawLoaded = false;
    };
    Watcher& first = Money().RegisterMicroService<Watcher>(Money(), Note("first"));
    Money().RegisterMicroService<Watcher>(Money(), Note("second"));
    first.Request(UserCashRequest{}, Note("request"));
    Receive(Cash());
    EXPECT_EQ(TakeHeard(), (Words{"first", "second", "request"}));

    Money().ExecuteAfterServicesInitialized(Note("later"), {&Money()});
    Step();
    Money().InitServiceData();
    EXPECT_TRUE(first.sawLoaded);
    // The service is loaded by now, so this one need not wait. The earlier one is not called by
    // InitServiceData itself but by a later step, so it comes second although it was registered
    // first.
    Money().ExecuteAfterServicesInitialized(Note("at once"), {&Money()});
    Step();
    EXPECT_EQ(TakeHeard(), (Words{"at once", "later"}));
}

TEST_F(ServiceTest, TheCacheHandsOutTheStoredAnswerUntilItIsInvalidated) {
    // Keeps addresses, not copies, so that the comparison below can show that the cache hands out
    // the very object it stored.
    std::vector<const UserCashResponse*> got;
    const Callback<UserCashResponse> keep = [&](const UserCashResponse& response) { got.push_back(&response); };
    EXPECT_FALSE(Money().RequestFromCache("a", keep));
    Money().RequestSequelAndCache("a", UserCashRequest{}, keep);
    Receive(Cash());
    // The key must match as well as the type: an answer stored under "a" is not found under "b".
    EXPECT_FALSE(Money().RequestFromCache("b", keep));
    ASSERT_TRUE(Money().RequestFromCache("a", keep));
    EXPECT_EQ(got.at(0), got.at(1));
    Money().InvalidateResponseCacheItem<UserCashResponse>("a");
    EXPECT_FALSE(Money().RequestFromCache("a", keep));
}

TEST_F(ServiceTest, AServerFedValueAsksAgainWhenItRunsOut) {
    std::int64_t validFor = 5000;
    // The lambda reads validFor by reference, so changing the variable changes how long the next
    // answer lasts.
    AppServiceReactiveProperty<UserCashResponse> cash(Money(), UserCashRequest{},
                                                      [&](const auto&) { return validFor; });
    const auto requestsAfter = [&](double seconds) {
        Wait(seconds);
        return TakeSent().size();
    };
    cash.AddOnValueChangedListener(&Hub(), Note("changed")).Update();
    EXPECT_EQ(TakeSent().size(), 1);
    EXPECT_EQ(cash.Value(), nullptr);
    Receive(Cash(true));
    EXPECT_EQ(*cash.Value(), Cash(true));
    EXPECT_EQ(requestsAfter(2), 0);
    // Tells the listeners once more but neither sends a request nor restarts the time: of 5000 ms,
    // 2000 have passed and 3000 are left.
    cash.SetValueDirty();
    EXPECT_NEAR(cash.TimeLeftInMillis(), 3000, 40);
    EXPECT_EQ(TakeHeard(), (Words{"changed", "changed"}));
    // 2 and 3.1 seconds make 5.1, just past the 5 that the answer was good for, so one new request
    // has gone out.
    EXPECT_EQ(requestsAfter(3.1), 1);

    // Asking by hand cancels what was scheduled, and an answer that never runs out schedules nothing.
    Receive(Cash());
    cash.Update();
    validFor = 0;
    Receive(Cash());
    // The one request counted is that of Update. A schedule left over from the answer before it
    // would have added another after 5 of these 6 seconds.
    EXPECT_EQ(requestsAfter(6), 1);
    EXPECT_EQ(cash.TimeLeftInMillis(), 0);

    cash.Update(1000);
    Hub().Object().Destroy();
    EXPECT_EQ(requestsAfter(2), 0);
    // The property belongs to the test and outlives its service, so it must bear being asked after
    // the hub is gone.
    cash.Update();
}

TEST_F(ServiceTest, AnAuthorizedServiceAsksUntilItIsLetIn) {
    struct Vault : AuthorizedService<MoneyMessage, UserCashResponse> {
        explicit Vault(AppService& hub) : AuthorizedService(hub, "Vault") {}
        void AuthorizeRequest(Callback<UserCashResponse> callback) override { Request(UserCashRequest{}, callback); }
        // Only the marked response grants access, so the test chooses the outcome by what it
        // sends.
        bool IsAuthorizationGrantResponse(const UserCashResponse& answer) const override {
            return answer == Cash(true);
        }
        void OnServiceAuthorizationSuccess(const UserCashResponse&) override { SetServiceDataInited(); }
    };
    Start({FactoryOf<Vault>()});
    Vault& vault = Service<Vault>();
    // A refusal leaves the service free to ask again. Once let in it asks no more, so three calls
    // of InitServiceData make two requests.
    for (const bool granted : {false, true}) {
        vault.InitServiceData();
        Receive(Cash(granted));
        EXPECT_EQ(vault.IsServiceDataInited(), granted);
    }
    vault.InitServiceData();
    EXPECT_EQ(TakeSent().size(), 2);
}

using HubTest = ScriptedNetTest;

// Comes first in the hub's order.
struct Faulty : ServiceCore {
    explicit Faulty(AppService& hub) : ServiceCore(hub, 4, "Faulty", MoneyMessage::kType) {}
    void InitServiceData() override { throw std::runtime_error("cannot load"); }
    void OnDestroy() override { throw std::runtime_error("cannot go"); }
    bool HandleContainer(const void*) override { return false; }
};
const ServiceFactory kFaulty{4, [](AppService& hub) { return std::make_unique<Faulty>(hub); }};

TEST_F(HubTest, AServiceThatThrowsStopsNoOtherAndTheLoadFailsAfterThirtySeconds) {
    Start({FactoryOf<Wallet>(), kFaulty});
    std::vector<int> order;
    for (const IBaseService* service : Hub().Manager().Services()) order.push_back(service->ServiceId());
    // This is neither the order of registration, which is 8, 4, 1, 3, nor that of the ids. With
    // the throwing service in front, the others can load only if its exception is contained.
    EXPECT_EQ(order, (std::vector{4, 1, 3, 8}));

    for (const char* error : {"cannot load", "Can't initialize all services for 30 seconds", "cannot go"})
        ExpectError(error);
    Service<LoginService>().UserAuthenticated.Raise();
    EXPECT_TRUE(Service<Wallet>().IsServiceDataInited());
    // 29.8 seconds fall short of the limit of 30, and the next half second makes 30.3.
    Wait(29.8);
    EXPECT_THAT(TakeHeard(), IsEmpty());
    Wait(0.5);
    EXPECT_EQ(TakeHeard(), Words{"not loaded"});
    EXPECT_TRUE(Latest().closed);

    // Faulty throws here as well, and Wallet must still be destroyed after it.
    Hub().Object().Destroy();
    Step();
    EXPECT_TRUE(Logged("Service Wallet has been destroyed"));
}

// Its data is the answer to one request. Whether it goes on without it if that answer cannot be read is up to it.
struct Ledger : Wallet {
    Ledger(AppService& hub, bool doesWithout) : Wallet(hub), doesWithout(doesWithout) {}
    void InitServiceData() override {
        // The inherited InitServiceData is what marks the data as loaded, so it is put off until
        // the answer comes. If the error callback does not call it either, the service stays
        // unloaded and the load fails.
        Request(UserCashRequest{}, [this] { Wallet::InitServiceData(); },
                [this](RequestErrorType) {
                    if (doesWithout) Wallet::InitServiceData();
                });
    }
    bool doesWithout;
};

TEST_F(HubTest, AnAnswerTooLargeForAServiceThatNeedsItFailsTheLoadAtOnce) {
    for (const auto& [doesWithout, outcome] : {std::pair{true, "loaded"}, {false, "not loaded"}}) {
        Start({{8, [=](AppService& hub) { return std::make_unique<Ledger>(hub, doesWithout); }}});
        Service<LoginService>().UserAuthenticated.Raise();
        ExpectError("Request error (ANSWER_TOO_LARGE)");
        if (!doesWithout) ExpectError("Service Wallet (#8) cannot load its data");
        QueueTooLarge(8, MoneyMessage{.userCashResponse = Cash()});
        // Half a second is far from the thirty a load may take, so a failure heard here comes from
        // the lost answer and not from the time limit.
        Wait(0.5);
        EXPECT_EQ(TakeHeard(), Words{outcome});
        EXPECT_EQ(Latest().closed, !doesWithout);
    }
}

TEST_F(HubTest, AnUnavailableServiceIsSkippedAndHoldsNobodyUp) {
    Start({FactoryOf<Wallet>()});
    Receive(protocol::connection::ServiceUnavailable{8});
    Service<LoginService>().UserAuthenticated.Raise();
    EXPECT_EQ(TakeHeard(), Words{"loaded"});
    EXPECT_TRUE(Logged("Service Wallet not available (#8), skipping initialization"));
    // The skipped service still counts as uninitialized, yet "loaded" was raised without it.
    EXPECT_EQ(Hub().Manager().UnInitializedServices().size(), 1);
}

TEST_F(HubTest, ForgetsTheStoredLoginOnlyWhenItWasRefused) {
    using enum protocol::auth::ResultCode;
    Start();
    auto& stored = app::Settings().LastConnectionConfiguration;
    // The second and third cases share a result code. With isRequestError set it was the request
    // that failed and not the login that was refused, so the stored login is kept.
    const std::pair<AuthenticationFailure, bool> cases[]{
        {{.resultCode = INVALID_NAME_OR_PASSWORD}, false},
        {{.resultCode = AUTHENTICATION_FAILED}, false},
        {{.resultCode = AUTHENTICATION_FAILED, .isRequestError = true}, true},
        {{.resultCode = SERVICE_TEMPORARY_UNAVAILABLE}, true}};
    for (const auto& [failure, kept] : cases) {
        // Stored anew for each case, since the one before may have cleared it.
        stored.SetValue(app::ConnectionConfiguration::CreateInternalLoginConfiguration("Ann", "secret"));
        Service<LoginService>().UserNotAuthenticated.Raise(failure);
        EXPECT_EQ(stored.HasValue(), kept) << NameOf(failure.resultCode);
    }
}

}  // namespace
}  // namespace mg::net
