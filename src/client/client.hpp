// The whole game, put together in the same way for the player, the driver and the tests.
#pragma once

#include "client/options.hpp"
#include "engine/engine.hpp"

namespace mg::client {

class Client {
public:
    // Throws std::runtime_error, with one line for the player, if the game cannot start.
    explicit Client(const Options& options);

    // Plays in real time until the game quits, and returns the exit code.
    int Run() { return _engine.Run(); }
    // One frame on the stepped clock.
    void Step(double seconds = Engine::kFrameSeconds);

private:
    Engine _engine;
};

}  // namespace mg::client
