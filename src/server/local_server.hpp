// The server behind its socket, as the game runs it inside its own process and marrowgate-server runs it alone.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "server/frame/setup.hpp"
#include "server/frame/switches.hpp"
#include "server/frame/transport.hpp"

namespace mg::server {

class Call;
class Listener;
class Server;
struct Content;

// Its methods are for the thread that made it; the clients are served on another.
class LocalServer : private Transport {
public:
    struct Options {
        Setup setup;
        std::filesystem::path contentDirectory;
        std::uint16_t port = 0;  // 0 picks a free one
        bool stepped = false;    // its owner moves the clock and calls Tick
    };

    // The frames of one connection so far. One counts as heard when all that it caused counts as sent.
    struct Traffic {
        std::uint64_t heard = 0;
        std::uint64_t sent = 0;
    };

    // Starts it. Throws std::runtime_error, with one line for the player.
    explicit LocalServer(Options options);
    ~LocalServer() override;

    std::string Address() const;
    const Content& Authored() const { return *_content; }

    void Tick();
    // Empty unless a connection from this port is open, and is to stay so.
    std::optional<Traffic> TrafficFrom(std::uint16_t peerPort) const;

    // The rest is for tests.
    // Stopping breaks the connections off and forgets all that is not in the store. It starts again on the same port.
    void Stop();
    void Start();
    Switches GetSwitches() const;
    void ChangeSwitches(const std::function<void(Switches&)>& change);
    // Both throw std::runtime_error while it is stopped.
    void Reach(const std::function<void(Server&)>& work);
    void Arrange(const std::function<void(Call&)>& work);

private:
    struct Peer {
        std::uint16_t port = 0;
        Traffic traffic;
    };

    void Send(LinkId link, std::string frame) override;
    void Close(LinkId link) override;
    // Returns false, and does nothing, while it is stopped.
    bool Locked(const std::function<void(Server&)>& work);

    Options _options;
    std::unique_ptr<const Content> _content;
    mutable std::mutex _mutex;
    Switches _switches;
    std::map<LinkId, Peer> _peers;
    std::unique_ptr<Server> _server;
    std::unique_ptr<Listener> _listener;
};

}  // namespace mg::server
