// The store: how long it takes from the lobby's door to the first frame that shows every section filled, and how many
// batches a frame of scrolling through it draws.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "client/client.hpp"
#include "drive/driver.hpp"
#include "engine/device/log.hpp"
#include "engine/render/display.hpp"
#include "engine/scene/world.hpp"
#include "store/windows/store/store_contents.hpp"
#include "store/windows/store/store_window.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg {
namespace {

std::unique_ptr<drive::Driver> AtTheLobby() {
    SetLogEcho(false);
    auto driver = std::make_unique<drive::Driver>(client::Options{.headless = true});
    for (const char* line :
         {"server skip-intro", "await-window AcceptAgreement", "tap Accept", "await-window Lobby", "wait 2"}) {
        driver->Run(line);
    }
    return driver;
}

int ShownSections() {
    auto* store = World::Current().Find<store::StoreWindow>();
    if (!store) return 0;
    const auto sections = store->Object().FindAllInChildren<store::StoreContent>(Inactive::Include);
    return int(std::ranges::count_if(sections, [](const store::StoreContent* each) { return each->Active(); }));
}

// From the call to the first frame that shows the store with all that the local server sells. The server answers in
// the same process, so this is the window's own time plus its requests' round trips.
void OpenStore(benchmark::State& state) {
    auto driver = AtTheLobby();
    int shown = 0;
    for (auto _ : state) {
        ui::WindowsManager::Current().OpenStore();
        driver->Await(
            [] {
                auto* store = World::Current().Find<store::StoreWindow>();
                return store && store->IsInitFinished();
            },
            "the store's sections");
        Display::Current()->Compose();
        state.PauseTiming();
        shown = ShownSections();
        ui::WindowsManager::Current().CloseWindow(ui::WindowType::Store);
        driver->Run("await-window Lobby");
        state.ResumeTiming();
    }
    state.counters["sections"] = shown;
}
BENCHMARK(OpenStore)->Unit(benchmark::kMillisecond)->Iterations(10);

// One notch of the wheel a frame, down to the silver and back up; the most batches that one frame drew.
void ScrollStore(benchmark::State& state) {
    auto driver = AtTheLobby();
    ui::WindowsManager::Current().OpenStore();
    driver->Await(
        [] {
            auto* store = World::Current().Find<store::StoreWindow>();
            return store && store->IsInitFinished();
        },
        "the store's sections");
    driver->Run("wait 1");
    int most = 0;
    int direction = 1;
    int notches = 0;
    for (auto _ : state) {
        driver->Run(fmt::format("scroll StoreWindow/Shelves {}", direction));
        Display::Current()->Compose();
        most = std::max(most, Display::Current()->DrawCalls());
        if (++notches % 12 == 0) direction = -direction;
    }
    state.counters["most_batches"] = most;
}
BENCHMARK(ScrollStore)->Unit(benchmark::kMillisecond)->Iterations(48);

}  // namespace
}  // namespace mg
