/*
 * Builds a scene with a connection and a hub, and plays it either in real time against a peer or
 * step by step against scripted sockets. PrepareScene hooks the events of both so that they add
 * words to _heard, which the tests take and compare. In the scripted case a Client records the
 * sockets it opens in a deque shared with the fixture; through it the tests fire the socket
 * callbacks and decode what was sent. Servers and services are set before the scene that uses them
 * loads.
 */
#include "net/net_test.hpp"

#include <thread>

#include "app/build_constants.hpp"
#include "engine/assets/asset_files.hpp"
#include "engine/reflection/enum_names.hpp"
#include "protocol/account/action.hpp"
#include "protocol/account/advertisement.hpp"
#include "protocol/account/money.hpp"
#include "protocol/account/news.hpp"
#include "protocol/cards/shop.hpp"

namespace mg::net {

NetTest::NetTest() {
    DefineAsset("scenes/MainScene.xml", R"(<Object name="Network"><Connection/><AppService connection="."/></Object>)");
}

void NetTest::UseServers(const Words& addresses) {
    using app::BuildConstants::RunServers;
    std::vector<app::Uri> servers;
    for (const auto& address : addresses) servers.push_back(app::Uri::Parse(address));
    RunServers::Current().Use(servers, RunServers::Origin::CommandLine);
}

void NetTest::PrepareScene(std::vector<ServiceFactory> services) {
    services.push_back(FactoryOf<NetworkService>());
    // This factory doubles as the place to subscribe, since it is handed the hub and can reach its
    // connection. Each scene that is loaded is therefore hooked up anew.
    services.push_back({LoginService::Container::kServiceId, [this](AppService& hub) {
                            Connection& connection = hub.GetConnection();
                            for (const auto& [event, name] : {std::pair{&connection.ConnectionFailed, "failed"},
                                                              {&connection.Disconnected, "disconnected"},
                                                              {&connection.Reconnected, "reconnected"},
                                                              {&connection.Resumed, "resumed"},
                                                              {&hub.OnServicesAvailable, "available"},
                                                              {&hub.OnServicesDataInitSuccess, "loaded"},
                                                              {&hub.OnServicesDataInitFailed, "not loaded"}}) {
                                event->Subscribe(&_life, Note(name));
                            }
                            return std::make_unique<LoginService>(hub);
                        }});
    // Replaces the whole list, so services of an earlier call do not carry over into the next
    // scene.
    World::Current().Local<ServiceFactories>().all = std::move(services);
}

void NetTest::LoadScene(std::vector<ServiceFactory> services) {
    PrepareScene(std::move(services));
    World::Current().LoadScene("MainScene");
    Step();
}

// Each step is given the real time since the one before, so game time keeps pace with the peer.
// The condition is checked after the step, so at least one frame is played even if it already
// holds. After about ten seconds the wait gives up with false.
bool NetTest::Eventually(const std::function<bool()>& condition) {
    using Stopwatch = std::chrono::steady_clock;
    auto lastFrame = Stopwatch::now();
    for (const auto deadline = lastFrame + std::chrono::seconds(10); lastFrame < deadline;) {
        const auto now = Stopwatch::now();
        World::Current().Step(std::chrono::duration<double>(now - std::exchange(lastFrame, now)).count());
        if (condition()) return true;
        std::this_thread::yield();
    }
    return false;
}

std::function<void()> NetTest::Note(std::string word) {
    // The word is added when the callback runs, not when it is made, so _heard keeps the order of
    // events.
    return Bound(&_life, [this, word] { _heard.push_back(word); });
}

// Words that arrive in the same frame after the awaited one are returned too, which is how
// "disconnected" can follow "left". After a time-out it returns what there is, so the caller's
// comparison fails and shows it.
NetTest::Words NetTest::HeardUntil(const std::string& word) {
    Eventually([&] { return std::ranges::count(_heard, word) != 0; });
    return TakeHeard();
}

ErrorCallback NetTest::NoteError() {
    return [this](RequestErrorType error) { _heard.emplace_back(EnumName(error)); };
}

// Open connects nothing: the test decides, through the stored callbacks, when a socket opens,
// receives or fails.
class ScriptedNetTest::Client : public WebSocketClient {
public:
    explicit Client(std::shared_ptr<std::deque<Socket>> sockets) : _sockets(std::move(sockets)) {}

    std::unique_ptr<WebSocket> Open(const app::Uri& address, const SocketOptions&, SocketCallbacks callbacks) override {
        // Adding at the end of a deque leaves references to its elements valid, so an End can keep
        // referring to its Socket while later ones are opened. A vector would break this.
        return std::make_unique<End>(_sockets->emplace_back(Socket{address.ToString(), std::move(callbacks)}));
    }
    std::vector<SocketStatus> Sockets() const override { return {}; }

private:
    struct End : WebSocket {
        explicit End(Socket& socket) : socket(socket) {}
        // Dropping a socket counts as closing it, so tests need not tell the two apart.
        ~End() override { socket.closed = true; }

        void Send(std::string frame) override {
            socket.sent.push_back(protocol::ProtoHelper::Deserialize<Connection::Envelope>(frame));
        }
        void Close() override { socket.closed = true; }

        Socket& socket;
    };

    std::shared_ptr<std::deque<Socket>> _sockets;
};

ScriptedNetTest::ScriptedNetTest() {
    World::Current().Provide<WebSocketClient>(std::make_shared<Client>(sockets));
    UseServers({kMain, kBackup});
}

// May be called again within a test: a new scene is loaded, and Latest then means its socket.
void ScriptedNetTest::Start(std::vector<ServiceFactory> services) {
    LoadScene(std::move(services));
    Latest().server.opened();
    protocol::connection::AvailableServicesResponse available;
    for (const IBaseService* service : Hub().Manager().Services()) available.serviceId.push_back(service->ServiceId());
    Receive(available);
    // Taking both records here leaves them empty, so a test sees what follows from its own
    // actions.
    EXPECT_EQ(TakeSent(), Words{"AvailableServicesRequest"});
    EXPECT_EQ(TakeHeard(), Words{"available"});
}

NetTest::Words ScriptedNetTest::TakeSent() {
    // An envelope carries a service id but no type, so this table tells how to decode its data. A
    // service missing here makes at() throw, so a test that sends through a new one needs an
    // entry.
    const std::map<int, const protocol::MessageType*> containers{
        {1, &NetworkService::Container::kType},
        {3, &LoginService::Container::kType},
        {8, &protocol::money::MoneyMessage::kType},
        {12, &protocol::advertisement::AdvertisementMessage::kType},
        {25, &protocol::action::ActionMessage::kType},
        {33, &protocol::shop::GameShopServiceMessage::kType},
        {38, &protocol::news::NewsMessage::kType}};
    Words names;
    for (const auto& envelope : std::exchange(Latest().sent, {})) {
        const auto container =
            protocol::ProtoHelper::Deserialize(*containers.at(envelope.serviceId), *envelope.messageData);
        // A container may hold several messages, and each field that is present gives one name.
        for (const auto& message : protocol::PresentFields(container)) names.emplace_back(message.Type().name);
    }
    return names;
}

void ScriptedNetTest::QueueFrame(int serviceId, protocol::MessageView container) {
    using protocol::ProtoHelper::Serialize;
    Latest().server.received(
        Serialize(Connection::Envelope{.serviceId = serviceId, .messageData = Serialize(container)}));
}

void ScriptedNetTest::QueueTooLarge(int serviceId, protocol::MessageView container, std::size_t bytes) {
    using protocol::ProtoHelper::Serialize;
    // The envelope is passed whole as the head, while the size is merely claimed: the default of
    // 17 << 20 stands for 17,825,792 bytes that are not there.
    Latest().server.oversized(
        bytes, Serialize(Connection::Envelope{.serviceId = serviceId, .messageData = Serialize(container)}));
}

void ScriptedNetTest::Break() {
    Latest().server.failed("broken");
    Step();
}

}  // namespace mg::net
