#include "net/socket/web_socket.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>

#include "engine/device/log.hpp"
#include "engine/temporary_folder.hpp"
#include "net/peer.hpp"

namespace mg::net {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::StartsWith;

// A socket whose callbacks can be waited for, one by one.
class Probe {
public:
    explicit Probe(const std::string& address, const SocketOptions& options = {})
        : socket(client->Open(app::Uri::Parse(address), options,
                              {.opened = [this] { Hear("opened"); },
                               .received = [this](std::string frame) { Hear(std::move(frame)); },
                               .oversized =
                                   [this](std::size_t bytes, const std::string& head) {
                                       Hear(fmt::format("oversized: {} from {}", bytes, head.substr(0, 4)));
                                   },
                               .closed = [this](const std::string& reason) { Hear("closed: " + reason); },
                               .failed = [this](const std::string& error) { Hear("failed: " + error); }})) {}

    std::string Next() {
        std::unique_lock lock(_mutex);
        if (!_changed.wait_for(lock, 20s, [this] { return !_heard.empty(); })) return "nothing";
        std::string next = std::move(_heard.front());
        _heard.pop_front();
        return next;
    }

private:
    void Hear(std::string what) {
        const std::lock_guard lock(_mutex);
        _heard.push_back(std::move(what));
        _changed.notify_one();
    }

    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<std::string> _heard;

public:
    std::shared_ptr<WebSocketClient> client = MakeWebSocketClient();
    std::unique_ptr<WebSocket> socket;
};

TEST(WebSocket, FramesOfEverySizeKeepTheirOrderAndAreCounted) {
    const Peer peer;
    Probe probe(peer.Address("/echo"));
    ASSERT_EQ(probe.Next(), "opened");

    const std::vector<std::string> frames{std::string(900'000, 'a'), "b", std::string(70'000, '\0'), "", "\xff"};
    for (const auto& frame : frames) probe.socket->Send(frame);
    EXPECT_EQ(probe.client->Sockets().at(0).framesSent, frames.size());
    for (const auto& frame : frames) EXPECT_TRUE(probe.Next() == frame);

    probe.socket->Close();
    EXPECT_EQ(probe.Next(), "closed: ");
}

TEST(WebSocket, SkipsTextAndOversizedFramesAndStaysOpen) {
    SetLogEcho(false);
    const Peer peer;
    Probe probe(peer.Address("/odd"), {.largestFrame = 100'000});
    for (const char* expected : {"opened", "oversized: 200000 from head", "in pieces", "", "closed: that is all"})
        EXPECT_EQ(probe.Next(), expected);
}

TEST(WebSocket, APeerThatVanishesIsAnErrorAfterItsLastFrame) {
    const Peer peer;
    Probe probe(peer.Address("/crash"));
    for (const char* expected : {"opened", "last words", "failed"}) EXPECT_THAT(probe.Next(), StartsWith(expected));
}

TEST(WebSocket, PingsASilentPeerAndGivesUpOnADeafOne) {
    const Peer peer;
    Probe silent(peer.Address("/echo"), {.pingInterval = 300ms});
    Probe deaf(peer.Address("/deaf"), {.pingInterval = 300ms});
    Probe closing(peer.Address("/deaf"));
    for (Probe* probe : {&silent, &deaf, &closing}) ASSERT_EQ(probe->Next(), "opened");
    closing.socket->Close();

    EXPECT_EQ(silent.Next(), "pinged");
    EXPECT_THAT(deaf.Next(), StartsWith("failed"));
    EXPECT_THAT(closing.Next(), StartsWith("closed"));
}

TEST(WebSocket, FailsToOpenABadAddressAClosedPortAndAMuteOne) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof local;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&local), size), 0);
    getsockname(listener, reinterpret_cast<sockaddr*>(&local), &size);
    const std::string address = fmt::format("ws://127.0.0.1:{}/ws", ntohs(local.sin_port));

    EXPECT_EQ(Probe("http://127.0.0.1/ws").Next(), "failed: not a ws:// or wss:// address");
    EXPECT_EQ(Probe(address).Next(), "failed: Connection refused");
    listen(listener, 1);
    EXPECT_EQ(Probe(address, {.connectTimeout = 50ms}).Next(), "failed: Connection timed out");
    close(listener);
}

TEST(WebSocket, ASecureServerMustShowATrustedCertificateForItsName) {
    const test::TemporaryFolder folder;
    const Peer peer({folder.Path(), "localhost"});
    const std::string address = peer.Address("/echo", "wss://localhost");
    EXPECT_THAT(Probe(address).Next(), HasSubstr("certificate verify failed"));

    setenv("SSL_CERT_FILE", (folder.Path() / "certificate.pem").c_str(), 1);
    EXPECT_THAT(Probe(peer.Address("/echo", "wss://127.0.0.1")).Next(), HasSubstr("certificate verify failed"));
    Probe trusted(address);
    EXPECT_EQ(trusted.Next(), "opened");
    trusted.socket->Send("secret");
    EXPECT_EQ(trusted.Next(), "secret");
    unsetenv("SSL_CERT_FILE");
}

}  // namespace
}  // namespace mg::net
