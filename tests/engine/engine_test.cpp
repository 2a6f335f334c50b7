/*
 * Runs a whole engine on SDL's dummy drivers and checks that Run() keeps looping until a quit is
 * asked for, then returns the exit code. Both tests queue their trigger before calling Run(),
 * which holds the test's thread until the end.
 */
#include "engine/engine.hpp"

#include <gmock/gmock.h>

#include <csignal>
#include <cstdlib>
#include <thread>

#include "engine/async/dispatcher.hpp"
#include "engine/device/log.hpp"
#include "engine/temporary_folder.hpp"

namespace mg {
namespace {

// The real loop, in a window that nobody sees.
class RealTimeLoop : public testing::Test {
protected:
    static DisplayOptions UnseenWindow() {
        SetLogEcho(false);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        return {.size = {640, 360}};
    }

    test::TemporaryFolder data;
    Engine engine{UnseenWindow(), data.Path()};
};

TEST_F(RealTimeLoop, RunsTimersAndPostedActionsAndReturnsTheExitCode) {
    std::jthread worker;
    StartTask([&]() -> Routine {
        co_await RealSeconds(0.01);
        // Current() is evaluated here, on the loop's thread, and captured, so the worker posts to
        // this loop.
        worker =
            std::jthread([dispatcher = Dispatcher::Current()] { dispatcher->Post([] { World::Current().Quit(3); }); });
    });
    EXPECT_EQ(engine.Run(), 3);
}

TEST_F(RealTimeLoop, TakesSigtermAsARequestToQuit) {
    Dispatcher::Current()->Post([] { std::raise(SIGTERM); });
    EXPECT_EQ(engine.Run(), 0);
}

}  // namespace
}  // namespace mg
