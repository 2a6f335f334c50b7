/*
 * Runs a real Server with the test itself as its transport. Requests enter through Receive on the
 * current link, and what the server sends back is decoded and queued in the inbox of the client it
 * is meant for, where TakeAny finds it. Time moves only through Pass, and the data directory
 * outlives Restart but not the test.
 */
#include "server/server_test.hpp"

#include "protocol/net/auth.hpp"
#include "protocol/net/transport.hpp"
#include "server/catalogue/shipped_data.hpp"

namespace mg::server {
namespace {

namespace ProtoHelper = protocol::ProtoHelper;
using Envelope = protocol::transport::NetworkTransportMessage;

const Content& ShippedContent() {
    static const Content content(ShippedDirectory());
    return content;
}

}  // namespace

ServerTest::ServerTest() : ServerTest(ShippedContent()) {}

ServerTest::ServerTest(const Content& given) : content(given) {
    std::string directory = std::filesystem::temp_directory_path() / "marrowgate-server-XXXXXX";
    // mkdtemp writes the final name over the X's, so the string holds the real path from here on.
    if (!mkdtemp(directory.data())) throw std::runtime_error("cannot create " + directory);
    setup = {.dataDirectory = directory,
             .log =
                 [this](Severity severity, std::string_view line) {
                     EXPECT_EQ(severity, Severity::Warning) << line;
                     warnings.emplace_back(line);
                 },
             .clock = [this] { return now; }};
    Restart();
}

ServerTest::~ServerTest() {
    server.reset();
    std::filesystem::remove_all(setup.dataDirectory);
}

void ServerTest::Restart() {
    // The old server has to be gone before its successor opens the same directory; assigning alone
    // would build the new one first.
    server.reset();
    server = std::make_unique<Server>(setup, content, switches, static_cast<Transport&>(*this));
    Connect();
}

void ServerTest::Connect() {
    // Clients are never erased, so links run 1, 2, 3 and are not reused, even across a restart.
    link = clients.size() + 1;
    clients[link];
    server->Connect(link);
}

PlayerId ServerTest::LogIn(const std::string& device) {
    Connect();
    return Ask(protocol::auth::GuestAuthenticateUserRequest{.uid = device}).userId;
}

void ServerTest::Pass(Duration time) {
    now += time;
    server->Tick();
}

void ServerTest::Arrange(const std::function<void(Player&)>& change) {
    server->Arrange([&](Call& call) { change(call.Me()); });
    // Drops the notifications that the change caused. A test that wants them calls server->Arrange
    // directly.
    Current().inbox.clear();
}

Player ServerTest::Saved() {
    Player player;
    server->Arrange([&](Call& call) { player = call.Me(); });
    return player;
}

Names ServerTest::Waiting() {
    Names names;
    for (const protocol::AnyMessage& message : Current().inbox) names.push_back(message.Type().name);
    return names;
}

void ServerTest::SendContainer(int serviceId, protocol::Bytes container) {
    server->Receive(link,
                    ProtoHelper::Serialize(Envelope{.serviceId = serviceId, .messageData = std::move(container)}));
}

// The handler covers the whole body, so a bad envelope and a bad container are both counted.
void ServerTest::Send(LinkId to, std::string frame) try {
    const auto envelope = ProtoHelper::Deserialize<Envelope>(frame);
    const protocol::MessageType& container = *server->Served().services.at(envelope.serviceId).container;
    const auto messages = protocol::PresentFields(ProtoHelper::Deserialize(container, *envelope.messageData));
    ASSERT_EQ(messages.size(), 1u) << "the client loses one of two messages that share a container";
    clients[to].inbox.push_back(messages.front());
} catch (const protocol::DecodeError&) {
    ++clients[to].undecodable;
}

protocol::AnyMessage ServerTest::TakeAny(const protocol::MessageType& type) {
    for (auto& inbox = Current().inbox; !inbox.empty();) {
        const protocol::AnyMessage message = inbox.front();
        // Messages ahead of the wanted type are thrown away, so a test has to take them in the
        // order of arrival.
        inbox.pop_front();
        if (&message.Type() == &type) return message;
    }
    throw std::runtime_error(fmt::format("no {} has come", type.name));
}

}  // namespace mg::server
