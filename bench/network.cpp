// A request's way to the local server and back, through the real frame loop. That needs a display.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>

#include "client/client.hpp"
#include "engine/assets/asset_files.hpp"
#include "engine/assets/template.hpp"
#include "engine/async/clock.hpp"
#include "engine/device/log.hpp"
#include "net/hub/app_service.hpp"
#include "net/hub/network_service.hpp"
#include "server/local_server.hpp"

namespace mg {
namespace {

using Stopwatch = std::chrono::steady_clock;

// Long enough for a loop with nothing to do to fall asleep.
constexpr double kRestSeconds = 0.3;

// Runs the benchmark's loop inside the game's own frames, since an answer arrives only while the
// loop turns. The state is held by reference, which holds good because RoundTrip stays in
// game.Run() until Quit() below.
Routine MeasureRoundTrips(benchmark::State& state) {
    auto& network = net::Service<net::NetworkService>();
    co_await Until([&] { return network.IsAvailable(); });
    std::uint64_t mostFrames = 0;
    while (state.KeepRunning()) {
        // The rest comes before the start is taken, so it is not part of the reported time, but a
        // loop left idle has gone to sleep by then.
        co_await RealSeconds(kRestSeconds);
        const auto start = Stopwatch::now();
        const auto firstFrame = Clock::Current().Frame();
        bool answered = false;
        // The callback writes to locals of this iteration, so the wait for answered below must
        // stay: it keeps them alive until the answer is in. With manual timing, each iteration
        // must also report its time once.
        network.RequestAvailableServices([&] {
            state.SetIterationTime(std::chrono::duration<double>(Stopwatch::now() - start).count());
            mostFrames = std::max(mostFrames, Clock::Current().Frame() - firstFrame);
            answered = true;
        });
        co_await Until([&] { return answered; });
    }
    state.counters["most frames"] = double(mostFrames);
    World::Current().Quit();
}

void RoundTrip(benchmark::State& state, bool busy) {
    SetLogEcho(false);
    // The process number keeps two runs at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / fmt::format("marrowgate-bench-{}", getpid());
    try {
        // Declared before the client, so the client is destroyed first. Both are gone before the
        // folder is removed, also when an exception ends the block.
        const server::LocalServer server(
            {.setup = {.dataDirectory = folder, .log = [](auto...) {}}, .contentDirectory = AssetPath("server")});
        client::Client game({.servers = {server.Address()}, .dataDirectory = folder, .scene = ""});
        const Template network("bench_network");
        DefineAsset(network.File(), R"(<Object><Connection/><AppService connection="."/></Object>)");
        auto& hub = network.Instantiate<net::AppService>();
        // Asking for another frame in every frame keeps the loop from falling asleep, which is the
        // whole difference between the two cases.
        if (busy) hub.OnFrameUpdateEvent.Subscribe(&hub, [] { World::Current().RequestFrame(); });
        hub.StartRoutine(MeasureRoundTrips(state));
        game.Run();
    } catch (const std::runtime_error& error) {
        state.SkipWithError(error.what());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK_CAPTURE(RoundTrip, sleeping, false)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RoundTrip, busy, true)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mg
