// One run of the engine: a world with its display, input, sound and data directory, and the loop that drives them.
#pragma once

#include <filesystem>

#include "engine/render/display.hpp"
#include "engine/scene/world.hpp"

namespace mg::inline engine {

class Engine {
public:
    static constexpr double kFrameSeconds = 1.0 / 60;

    // A headless engine also makes no sound and opens no addresses. Throws std::runtime_error if there is no display.
    Engine(const DisplayOptions& display, const std::filesystem::path& dataDirectory);

    // Plays in real time, in the window, until the world quits. Returns the exit code.
    int Run();
    // One frame on the stepped clock, which is how the driver and the tests play.
    void Step(double seconds = kFrameSeconds);

private:
    Display _display;
    World _world;
    bool _deviceAwaited = false;
};

}  // namespace mg::inline engine
