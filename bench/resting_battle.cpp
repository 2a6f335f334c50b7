// What a battle waiting for the player's move costs to draw on the processor, as the window draws it where the GL
// would draw there too: only the rectangles that changed, each from the kept picture of the still scenery.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

#include "client/client.hpp"
#include "drive/driver.hpp"
#include "engine/device/log.hpp"
#include "engine/render/changed_area.hpp"
#include "engine/render/display.hpp"
#include "engine/render/rasterizer.hpp"
#include "engine/render/underlay.hpp"
#include "engine/scene/world.hpp"

namespace mg {
namespace {

constexpr Pixel kBackground{0x14, 0x10, 0x1f, 0xff};
// The game's own loop steps motion at rest 20 times a second, and the figures and rings on every other such frame.
constexpr double kRestingFrameSeconds = 0.05;
constexpr int kStepsOfEachKind = 10;

struct Step {
    DrawList list;
    std::vector<PixelRect> areas;
    std::shared_ptr<const Bitmap> beneath;
    DrawPosition from;
    long pixels = 0;
};

// The frames of one screen size, in turn: one that steps only the pulses and arrows, then one that steps the figures
// and rings as well.
struct Recording {
    std::vector<Step> small, big;
    DrawList whole;
};

long AreaOf(const std::vector<PixelRect>& areas) {
    long area = 0;
    for (const PixelRect& rect : areas) area += long(rect.width) * rect.height;
    return area;
}

// The battle is brought up once, and shown at each size in turn; the textures stay with the game.
const Recording& RecordingAt(glm::ivec2 size) {
    static std::unique_ptr<drive::Driver> driver;
    static std::map<std::pair<int, int>, Recording> recordings;
    const auto key = std::pair(size.x, size.y);
    if (const auto found = recordings.find(key); found != recordings.end()) return found->second;
    if (!driver) {
        SetLogEcho(false);
        driver = std::make_unique<drive::Driver>(client::Options{.headless = true});
        for (const char* line : {"server skip-intro", "await-window AcceptAgreement", "tap Accept", "await-window Lobby",
                                 "server battle seed=5 level=3", "await-window Battle", "await Hints/SelectUnit"}) {
            driver->Run(line);
        }
        World::Current().ambientInterval = kRestingFrameSeconds;
    }
    Display& display = *Display::Current();
    display.Resize(size);

    Recording& recording = recordings[key];
    Underlay underlay;
    ChangedArea changes;
    std::shared_ptr<const Bitmap> kept;
    // The scenery settles before the frames that count.
    for (int frame = 0; recording.big.size() < kStepsOfEachKind; ++frame) {
        driver->Game().Step(kRestingFrameSeconds);
        display.Compose();
        const DrawList& list = display.LastList();
        const Underlay::Plan plan = underlay.Next(list);
        if (plan.redraw) kept = std::make_shared<const Bitmap>(Rasterize(list, kBackground, plan.from));
        std::vector<PixelRect> areas = changes.Since(list);
        if (frame < 4 * Underlay::kSettleFrames || (recording.small.empty() && World::Current().SlowAmbientFrame())) {
            continue;
        }
        auto& steps = World::Current().SlowAmbientFrame() ? recording.big : recording.small;
        const long pixels = AreaOf(areas);
        steps.push_back({list, std::move(areas), plan.from.AtStart() ? nullptr : kept, plan.from, pixels});
        recording.whole = list;
    }
    return recording;
}

// Ten steps of a kind, one after another, on the same picture.
void RestingBattleStep(benchmark::State& state) {
    const Recording& recording = RecordingAt({state.range(0), state.range(1)});
    const std::vector<Step>& steps = state.range(2) ? recording.big : recording.small;
    Bitmap frame = Rasterize(steps.front().list, kBackground);
    long pixels = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const Step& step = steps[next];
        next = (next + 1) % steps.size();
        RasterizeWithin(step.list, kBackground, frame, step.areas, step.beneath.get(), step.from);
        pixels += step.pixels;
        benchmark::DoNotOptimize(frame.Pixels().data());
    }
    state.counters["changedPixels"] = benchmark::Counter(double(pixels), benchmark::Counter::kAvgIterations);
}
BENCHMARK(RestingBattleStep)
    ->ArgNames({"width", "height", "figures"})
    ->ArgsProduct({{1280}, {720}, {0, 1}})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 1})
    ->Unit(benchmark::kMillisecond);

// The whole battle, as for a screenshot.
void RasterizedBattle(benchmark::State& state) {
    const Recording& recording = RecordingAt({state.range(0), state.range(1)});
    for (auto _ : state) benchmark::DoNotOptimize(Rasterize(recording.whole, kBackground));
}
BENCHMARK(RasterizedBattle)->ArgNames({"width", "height"})->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mg
