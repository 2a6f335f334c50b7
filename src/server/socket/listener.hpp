// Accepts WebSockets at ws://127.0.0.1:PORT/ws, from this computer alone, and serves them on a thread of its own.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "server/frame/transport.hpp"

namespace mg::server {

// Any thread may call it. Destroying it breaks every connection off.
class Listener : public Transport {
public:
    // A longer frame closes its connection.
    static constexpr std::size_t kLargestFrame = 256 << 10;

    // All are called on the listener's thread.
    struct Callbacks {
        std::function<void(LinkId, std::uint16_t peerPort)> opened;
        std::function<void(LinkId, std::string frame)> received;
        std::function<void(LinkId)> closed;
        std::function<void()> woken;
    };

    // Port 0 picks a free one. Throws std::runtime_error if the port cannot be had.
    static std::unique_ptr<Listener> Open(std::uint16_t port, Callbacks callbacks);

    virtual std::uint16_t Port() const = 0;
    // In place of any earlier wish.
    virtual void WakeAfter(std::chrono::milliseconds delay) = 0;
};

}  // namespace mg::server
