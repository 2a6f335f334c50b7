// WebSockets, plain and secure, served by a thread of their own.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/uri.hpp"

namespace mg::net {

// Neither call blocks. Destroying a socket closes it, though its callbacks may still come after that.
class WebSocket {
public:
    virtual ~WebSocket() = default;

    // Binary frames leave in order.
    virtual void Send(std::string frame) = 0;
    // After the frames that were sent before.
    virtual void Close() = 0;
};

struct SocketOptions {
    // For the name lookup and all the handshakes together.
    std::chrono::milliseconds connectTimeout{10'000};
    // A socket that has been silent for this long is pinged, and after twice as long it counts as broken.
    std::chrono::milliseconds pingInterval{50'000};
    // A longer frame is logged and skipped.
    std::size_t largestFrame = 16 << 20;
};

// All are called on the socket thread. Every socket ends with exactly one of the last two.
struct SocketCallbacks {
    std::function<void()> opened;
    std::function<void(std::string frame)> received;
    // For a frame that was skipped as too long, with as many of its first bytes as tell what it was; may be empty.
    std::function<void(std::size_t bytes, std::string head)> oversized;
    std::function<void(std::string reason)> closed;
    std::function<void(std::string error)> failed;
};

// Lets a game on the stepped clock wait for what is in flight. A socket's status changes within the call that opens,
// sends or closes, but only after the callback for anything that it hears.
struct SocketStatus {
    enum class State { Connecting, Open, Closing };

    std::string address;
    State state = State::Connecting;
    std::uint16_t localPort = 0;  // the peer's name for this socket, once it is open
    std::uint64_t framesSent = 0;
    std::uint64_t framesReceived = 0;  // the skipped ones too
};

class WebSocketClient {
public:
    // Gives the sockets that are closing a moment to finish.
    virtual ~WebSocketClient() = default;

    // The address is ws://... or wss://...; a secure server must show a trusted certificate for its host name.
    virtual std::unique_ptr<WebSocket> Open(const app::Uri& address, const SocketOptions& options,
                                            SocketCallbacks callbacks) = 0;
    // Those that have not ended, the oldest first.
    virtual std::vector<SocketStatus> Sockets() const = 0;
};

std::shared_ptr<WebSocketClient> MakeWebSocketClient();

}  // namespace mg::net
