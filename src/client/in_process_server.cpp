/*
 * Runs the local server inside the game's process and keeps it in step with the game's frames.
 * CatchUp drains the sockets, sets the server's time, ticks it and drains them again. Delivery is
 * judged by comparing the frame counts of both ends of each socket, not by waiting a fixed time.
 */
#include "client/in_process_server.hpp"

#include <algorithm>
#include <random>
#include <thread>

#include "client/options.hpp"
#include "engine/assets/asset_files.hpp"
#include "engine/async/clock.hpp"
#include "engine/device/log.hpp"
#include "engine/scene/world.hpp"
#include "net/socket/web_socket.hpp"

namespace mg::client {
namespace {

// Measured on the real steady clock, so it runs on even while a stepped game's own clock stands
// still.
constexpr std::chrono::seconds kPatience{30};

void Log(server::Severity severity, std::string_view line) {
    WriteLog(severity == server::Severity::Error ? LogChannel::Error : LogChannel::Warning,
             fmt::format("[server] {}", line));
}

// The callbacks made here keep references to steppedNow and setAside, so both must outlive the
// server. InProcessServer declares them before _server, which builds them first and destroys them
// last.
server::LocalServer::Options ServerOptions(const Options& options, const std::atomic<server::Time>& steppedNow,
                                          std::vector<InProcessServer::SetAsideFile>& setAside) {
    server::Setup setup{.dataDirectory = options.dataDirectory, .log = Log};
    setup.setAside = [&setAside, directory = options.dataDirectory](const std::filesystem::path& file,
                                                                    const std::filesystem::path& keptAs) {
        const auto inDirectory = [&](const std::filesystem::path& path) {
            // With the directory /data, the file /data/server/a becomes server/a. The result is
            // empty when one path is absolute and the other relative, and then the bare file name
            // is used.
            const std::filesystem::path name = path.lexically_relative(directory);
            return name.empty() ? path.filename() : name;
        };
        setAside.emplace_back(inDirectory(file), inDirectory(keptAs));
    };
    // A headless server reads its time from steppedNow, which moves only in CatchUp, and its seed
    // stays at the default; otherwise each start draws a new seed.
    if (options.headless) {
        setup.clock = [&steppedNow] { return steppedNow.load(); };
        setup.keepRequests = true;
    } else {
        setup.seed = std::random_device()();
    }
    return {.setup = setup, .contentDirectory = AssetPath("server"), .stepped = options.headless};
}

}  // namespace

InProcessServer::InProcessServer(const Options& options)
    : _server(ServerOptions(options, _steppedNow, _setAside)) {}

// Without a socket client nothing can be in flight, and sockets to other addresses are ignored. A
// socket to this server that is not open counts as in flight.
bool InProcessServer::IsAnythingInFlight() const {
    const auto* client = World::Current().FindLocal<net::WebSocketClient>();
    return client && std::ranges::any_of(client->Sockets(), [&](const net::SocketStatus& socket) {
               if (socket.address != _address) return false;
               if (socket.state != net::SocketStatus::State::Open) return true;
               // The local port picks out the server's end of this socket. A connection that the
               // server does not know yet counts as in flight, as does a gap either way: with 5
               // frames sent and 4 heard, the wait goes on.
               const auto traffic = _server.TrafficFrom(socket.localPort);
               return !traffic || traffic->heard != socket.framesSent || traffic->sent != socket.framesReceived;
           });
}

void InProcessServer::AwaitDelivery() const {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (IsAnythingInFlight()) {
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the local server does not answer");
        std::this_thread::yield();
    }
}

void InProcessServer::CatchUp() {
    // First, so that a request is always handled at the time of the frame that sent it.
    AwaitDelivery();
    // Set before the tick, because a headless server's clock reads this value while it handles
    // what is due.
    _steppedNow = Clock::Current().UtcNow();
    _server.Tick();
    // What the tick sent must reach the game before the frame goes on.
    AwaitDelivery();
}

}  // namespace mg::client
