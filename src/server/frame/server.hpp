// The game server without its sockets: frames go in, frames come out. It belongs to one thread at a time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "server/frame/routes.hpp"
#include "server/frame/setup.hpp"
#include "server/frame/transport.hpp"

namespace mg::server {

class Server {
public:
    // Throws std::runtime_error, with one line for the player, if the store cannot be opened.
    Server(const Setup& setup, const Content& content, Switches& switches, Transport& transport);

    void Connect(LinkId link);
    void Receive(LinkId link, std::string_view frame);
    void Disconnect(LinkId link);

    // Does whatever is due by the clock.
    void Tick();
    // Empty if nothing is waiting for its time.
    std::optional<Duration> TimeUntilDue() const;

    // The rest is for tests.
    // Runs like a request of the player who logged in last, connected or not. Whatever it throws comes out here.
    void Arrange(const std::function<void(Call&)>& work);
    bool HasPlayerOnline() const;
    void SendToAll(const protocol::Bytes& frame);
    void CloseAll();
    const Routes& Served() const { return _routes; }
    // The requests so far, if the set-up asks to keep them.
    std::vector<protocol::AnyMessage>& Heard() { return _heard; }

private:
    struct Delayed {
        LinkId link;
        protocol::Bytes frame;
    };

    Time Now() const { return _setup.clock() + _switches.clockAhead; }
    // Also notes what it heard, if the set-up asks for that.
    std::vector<protocol::AnyMessage> Open(std::string_view frame);
    void Handle(LinkId link, const protocol::AnyMessage& request);
    void Refuse(LinkId link, const Route& route, protocol::MessageView request, const Refusal& refusal);
    void Transact(LinkId link, const Session& session, const std::function<void(Call&)>& work);
    void KickOthers(LinkId link, PlayerId player);
    void Deliver(LinkId link, Letter letter);
    bool IsAbout(const Fault& fault, const protocol::MessageType& sent) const;
    std::optional<Fault> TakeFault(const std::function<bool(const Fault&)>& matches);
    void Close(LinkId link);
    void RunReminders(Time now);
    // As a killed process: every connection breaks off, and nothing is served until the server is made again.
    void Die();

    Setup _setup;
    const Content& _content;
    Switches& _switches;
    Transport& _transport;
    Routes _routes;
    Store _store;
    rules::Dice _dice;
    std::map<LinkId, Session> _sessions;
    std::multimap<Time, Delayed> _delayed;
    std::vector<protocol::AnyMessage> _heard;
    bool _dead = false;
};

}  // namespace mg::server
