// The collection window with a large collection: how long it takes to open on its units, and what a frame of its
// unit list costs while it scrolls, which should not grow with the number of cards.
#include <benchmark/benchmark.h>

#include "client/client.hpp"
#include "drive/driver.hpp"
#include "engine/device/log.hpp"
#include "engine/render/display.hpp"
#include "engine/scene/world.hpp"
#include "game/cards/cards_manager.hpp"
#include "protocol/cards/cards.hpp"
#include "ui/kit/lists/scroll_list.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg {
namespace {

// A player who owns the starter's heroes and spells, and `units` units: the starter's again and again.
std::unique_ptr<drive::Driver> PlayerOwning(int units) {
    SetLogEcho(false);
    auto driver = std::make_unique<drive::Driver>(client::Options{.headless = true});
    for (const char* line : {"server skip-intro", "await-window AcceptAgreement", "tap Accept", "await-window Lobby"}) {
        driver->Run(line);
    }
    auto& collection = game::CardsManager::Current();
    protocol::cards::CardCollectionResponse owned{
        .result = protocol::cards::OperationResult{protocol::cards::ResultCode::OK}};
    for (const auto& hero : collection.HeroCards()) owned.heroCards.push_back(*hero);
    for (const auto& spell : collection.SpellCards()) owned.spellCards.push_back(*spell);
    const auto& starter = collection.UnitCards();
    for (int i = 0; i < units; ++i) {
        game::UnitCardInfo unit = *starter[std::size_t(i) % starter.size()];
        unit.isUserOwned = true;
        owned.unitCards.push_back(std::move(unit));
    }
    collection.InitCollection(owned);
    return driver;
}

void OpenCollection(benchmark::State& state) {
    auto driver = PlayerOwning(int(state.range(0)));
    auto& windows = ui::WindowsManager::Current();
    for (auto _ : state) {
        windows.OpenWindow(ui::WindowType::CardCollection);
        driver->Run("await-window CardCollection");
        driver->Run("tap UnitsTab");
        driver->Run("await Lists/Units/View");
        Display::Current()->Compose();
        state.PauseTiming();
        windows.CloseWindow(ui::WindowType::CardCollection);
        driver->Run("await-window Lobby");
        state.ResumeTiming();
    }
    const auto& collection = game::CardsManager::Current();
    state.counters["cards"] =
        double(collection.HeroCards().size() + collection.UnitCards().size() + collection.SpellCards().size());
}
BENCHMARK(OpenCollection)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(5);

void ScrollCollection(benchmark::State& state) {
    auto driver = PlayerOwning(int(state.range(0)));
    ui::WindowsManager::Current().OpenWindow(ui::WindowType::CardCollection);
    for (const char* line : {"await-window CardCollection", "tap UnitsTab", "await Lists/Units/View", "wait 0.5"}) {
        driver->Run(line);
    }
    auto& list = *World::Current().Root().FindChild("Lists/Units")->FindInChildren<ui::ScrollList>();
    // To and fro over the first twenty cards, which every size of collection has.
    int frame = 0;
    for (auto _ : state) {
        if (frame % 120 == 0) list.ScrollToCell(frame % 240 == 0 ? 20 : 0, 1200);
        ++frame;
        driver->Game().Step(1 / 60.);
        Display::Current()->Compose();
    }
    state.counters["cards"] = double(list.totalCount);
}
BENCHMARK(ScrollCollection)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mg
