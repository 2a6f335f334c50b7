// The arena's table: a frame of scrolling through its rows costs the same with a thousand places as with ten, since the
// list makes cells only for what is in view. Both lengths are measured in one run, and their ratio is the figure.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/resources/resource_manager.hpp"
#include "engine/assets/template.hpp"
#include "engine/render/display.hpp"
#include "engine/scene/world.hpp"
#include "protocol/modes/arena.hpp"
#include "ui/kit/lists/scroll_list.hpp"

namespace mg {
namespace {

using Clock = std::chrono::steady_clock;

std::vector<protocol::arena::UserRankTopRec> Places(int count) {
    std::vector<protocol::arena::UserRankTopRec> places;
    for (int place = 1; place <= count; ++place) {
        places.push_back({.place = place,
                          .userId = 1000 + place,
                          .userNick = fmt::format("Champion {:04}", place),
                          .leagueNumber = place < 20 ? 0 : place / 40,
                          .rating = 3000 - place,
                          .goldAward = 10,
                          .silverAward = 500});
    }
    return places;
}

// The seconds of one frame, to and fro over the list's last rows, a row in every third frame.
double FrameSeconds(World& world, Display& display, int rows, int frames) {
    auto& list = Template("kit/widgets/recycling_list").Instantiate<ui::ScrollList>();
    list.Object().size = {1792, 700};
    list.SetCellTemplate(Template("arena/top_row"));
    ui::ScrollListExtensions::UpdateData(list, Places(rows), false);
    world.Step(1 / 60.);
    const int last = std::max(0, list.totalCount - 1);
    const int first = std::max(0, last - 80);
    const auto start = Clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        if (frame % 240 == 0) list.ScrollToCell(frame % 480 == 0 ? first : last, 2080);
        world.Step(1 / 60.);
        display.Compose();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count() / frames;
    list.Object().Destroy();
    world.Step(1 / 60.);
    return seconds;
}

void ScrollArenaTop(benchmark::State& state) {
    World world;
    Display display({.size = {1920, 1080}, .headless = true});
    // The rows show avatars, which come from it.
    app::ResourceManager::Init(Template("app/ResourceManager"));
    double ten = 0;
    double thousand = 0;
    int rounds = 0;
    for (auto _ : state) {
        ten += FrameSeconds(world, display, 10, 480);
        thousand += FrameSeconds(world, display, 1000, 480);
        ++rounds;
    }
    state.counters["frame_10_us"] = ten / rounds * 1e6;
    state.counters["frame_1000_us"] = thousand / rounds * 1e6;
    state.counters["ratio"] = thousand / ten;
}
BENCHMARK(ScrollArenaTop)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace mg
