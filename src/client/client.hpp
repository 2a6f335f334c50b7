// The whole game, put together in the same way for the player, the driver and the tests.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/startup/start_failure.hpp"
#include "client/options.hpp"
#include "engine/engine.hpp"

namespace mg::server {
class LocalServer;
}

namespace mg::client {

class InProcessServer;

class Client {
public:
    // Throws std::runtime_error, with one line for the player, if the game cannot start. A data directory in which its
    // own server can keep nothing, a saved progress that it cannot open, or another game playing on the directory,
    // is said in a window instead, where the game would begin.
    explicit Client(const Options& options);
    ~Client();

    // Plays in real time until the game quits, and returns the exit code. A game that could not start fails, once
    // the player has read why.
    int Run() {
        const int exitCode = _engine.Run();
        return _startFailure ? EXIT_FAILURE : exitCode;
    }
    // One frame on the stepped clock, after CatchUp.
    void Step(double seconds = Engine::kFrameSeconds);
    // Lets the messages in flight arrive, and the local server do what is due by now.
    void CatchUp();

    bool HasServer() const { return _server != nullptr; }
    // The server in this process, once it has heard all that the game has sent. Throws if the game plays on another.
    server::LocalServer& Server();

private:
    // Where the game's own server could not keep the progress, which ends the start there.
    std::optional<app::StartFailure> _startFailure;
    // Before the engine, so that it outlives the world's sockets.
    std::unique_ptr<InProcessServer> _server;
    Engine _engine;
};

}  // namespace mg::client
