/*
 * Runs one Server behind a Listener and guards the two with one mutex. A socket event comes in
 * through a callback, takes the lock in Locked and calls the Server, which answers through Send
 * and Close while that lock is still held. The peers map keeps the port and the frame counts of
 * each open link, and a link that is not in it gets nothing sent.
 */
#include "server/local_server.hpp"

#include <fmt/format.h>

#include "server/frame/server.hpp"
#include "server/socket/listener.hpp"

namespace mg::server {

LocalServer::LocalServer(Options options)
    : _options(std::move(options)), _content(std::make_unique<Content>(_options.contentDirectory)) {
    Start();
}

LocalServer::~LocalServer() {
    Stop();
}

std::string LocalServer::Address() const {
    return fmt::format("ws://127.0.0.1:{}/ws", _options.port);
}

void LocalServer::Start() {
    const auto opened = [this](LinkId link, std::uint16_t port) {
        Locked([&](Server& server) {
            _peers[link].port = port;
            server.Connect(link);
        });
    };
    const auto received = [this](LinkId link, const std::string& frame) {
        Locked([&](Server& server) {
            // Close erases a link at once. Without this check, the index below would make its
            // entry anew for a frame that still arrives.
            if (!_peers.contains(link)) return;
            ++_peers[link].traffic.heard;
            server.Receive(link, frame);
        });
    };
    const auto closed = [this](LinkId link) {
        Locked([&](Server& server) {
            _peers.erase(link);
            server.Disconnect(link);
        });
    };

    // Held until the server is in place, so a client that connects as soon as the listener opens
    // waits in Locked and then finds it.
    const std::lock_guard lock(_mutex);
    if (_server) return;
    // Made before the port is opened and stored last, so if either step throws, the object still
    // counts as stopped.
    auto server = std::make_unique<Server>(_options.setup, *_content, _switches, static_cast<Transport&>(*this));
    _listener = Listener::Open(_options.port, {opened, received, closed, [this] { Tick(); }});
    // Where port 0 was asked for, the picked one is kept, for Address and for the next Start.
    _options.port = _listener->Port();
    _server = std::move(server);
}

void LocalServer::Stop() {
    {
        const std::lock_guard lock(_mutex);
        // From here on, a callback that gets the lock finds no server in Locked and does nothing.
        _server.reset();
        _peers.clear();
    }
    // Not under the lock, for which its thread may be waiting.
    _listener.reset();
}

bool LocalServer::Locked(const std::function<void(Server&)>& work) {
    const std::lock_guard lock(_mutex);
    if (!_server) return false;
    work(*_server);
    if (_options.stepped) return true;
    // Asked after each piece of work, which may have changed what is due next.
    if (const auto delay = _server->TimeUntilDue()) _listener->WakeAfter(*delay);
    return true;
}

void LocalServer::Tick() {
    Locked(&Server::Tick);
}

std::optional<LocalServer::Traffic> LocalServer::TrafficFrom(std::uint16_t peerPort) const {
    // The lock keeps the two counts from being read in the middle of a request.
    const std::lock_guard lock(_mutex);
    for (const auto& [link, peer] : _peers) {
        if (peer.port == peerPort) return peer.traffic;
    }
    return std::nullopt;
}

// The Server calls this with the mutex held. It is not recursive, so neither this nor Close may
// lock it again.
void LocalServer::Send(LinkId link, std::string frame) {
    const auto peer = _peers.find(link);
    if (peer == _peers.end()) return;
    ++peer->second.traffic.sent;
    _listener->Send(link, std::move(frame));
}

void LocalServer::Close(LinkId link) {
    _peers.erase(link);
    _listener->Close(link);
}

Switches LocalServer::GetSwitches() const {
    const std::lock_guard lock(_mutex);
    return _switches;
}

// The change runs under the lock, so it must not call back into a method that takes it.
void LocalServer::ChangeSwitches(const std::function<void(Switches&)>& change) {
    const std::lock_guard lock(_mutex);
    change(_switches);
}

void LocalServer::Reach(const std::function<void(Server&)>& work) {
    if (!Locked(work)) throw std::runtime_error("the server is stopped");
}

void LocalServer::Arrange(const std::function<void(Call&)>& work) {
    Reach([&](Server& server) { server.Arrange(work); });
}

}  // namespace mg::server
