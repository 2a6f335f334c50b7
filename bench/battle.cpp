// A battle on the whole game and its own server, played by the computer for both seats on auto move: what a frame of it
// costs, how many draw calls it makes, and whether battle after battle leaves memory behind.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>

#include "battle/engine/battle_controller.hpp"
#include "battle/engine/core/card_models.hpp"
#include "battle/view/window/battle_window.hpp"
#include "client/client.hpp"
#include "drive/driver.hpp"
#include "engine/device/log.hpp"
#include "engine/render/display.hpp"
#include "engine/scene/world.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg {
namespace {

using battle::BattleWindow;

// A game logged in on its own server, standing in the lobby.
class Arena {
public:
    Arena() : _driver(client::Options{}) {
        for (const char* line :
             {"server skip-intro", "await-window AcceptAgreement", "tap Accept", "await-window Lobby"})
            _driver.Run(line);
    }

    drive::Driver& Driver() { return _driver; }

    // Random teams at the middle level, four units a side; the human's seat is played by the computer too.
    void Start(int seed, bool doubleSpeed) {
        _driver.Run(fmt::format("server battle seed={} level=5 mine=random theirs=random", seed));
        _driver.Run("await-window Battle");
        _driver.Run("tap Toggles/Auto");
        if (doubleSpeed) _driver.Run("tap Toggles/Speed");
    }

    // Until its result shows.
    static BattleWindow* OpenBattle() {
        BattleWindow* window = World::Current().Find<BattleWindow>();
        if (!window || window->Object().Doomed()) return nullptr;
        const ui::Window* top = ui::WindowsManager::Current().GetTopWindow();
        return top && top->Type() == ui::WindowType::Battle ? window : nullptr;
    }

    static int LivingUnits(const BattleWindow& window) {
        const auto units = window.Controller().GetUnitPresenters();
        return static_cast<int>(std::ranges::count_if(
            units, [](const battle::IUnitPresenter* unit) { return !unit->UnitCardStateModel()->IsDead(); }));
    }

    // Through the result, and the safe after a win, back to the lobby.
    void Leave() {
        const ui::WindowsManager& windows = ui::WindowsManager::Current();
        for (int seconds = 0; OpenBattle(); ++seconds) {
            if (seconds > 1200) throw drive::Failure("the battle has not ended in 20 minutes");
            _driver.Wait(1);
        }
        for (int tries = 0; tries < 20; ++tries) {
            _driver.Wait(1);
            const ui::Window* top = windows.GetTopWindow();
            if (!top) continue;
            if (top->Type() == ui::WindowType::Lobby && !World::Current().Find<BattleWindow>()) return;
            _driver.Run(top->Type() == ui::WindowType::Safe ? "tap SafeWindow/Header/Skip" : "key back");
        }
        throw drive::Failure("the lobby did not come back after a battle");
    }

private:
    drive::Driver _driver;
};

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    const auto rank = std::min(values.size() - 1, static_cast<std::size_t>(share * double(values.size())));
    std::ranges::nth_element(values, values.begin() + std::ptrdiff_t(rank));
    return values[rank];
}

// Each iteration is one frame of a battle: the game's update, layout, and the listing and batching of its quads. What
// the local server does in the frame is left out, as a real server does it elsewhere. A finished battle is followed by
// the next, untimed. The figures that matter are those of the frames in which all eight units stand.
void BattleFrame(benchmark::State& state) {
    SetLogEcho(false);
    Arena arena;
    client::Client& game = arena.Driver().Game();
    int seed = 0;
    std::vector<double> fullBoard, all, firsts, later;
    std::vector<double> fullBoardDraws;
    int mostDraws = 0;
    for (auto _ : state) {
        bool first = false;
        while (!Arena::OpenBattle()) {
            if (seed > 0) arena.Leave();
            arena.Start(++seed, false);
            first = true;
        }
        game.CatchUp();
        const auto start = std::chrono::steady_clock::now();
        game.Step(Engine::kFrameSeconds);
        Display::Current()->Compose();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);

        const int draws = Display::Current()->DrawCalls();
        mostDraws = std::max(mostDraws, draws);
        all.push_back(seconds * 1e3);
        (first ? firsts : later).push_back(seconds * 1e3);
        if (const BattleWindow* window = Arena::OpenBattle(); window && Arena::LivingUnits(*window) == 8) {
            fullBoard.push_back(seconds * 1e3);
            fullBoardDraws.push_back(draws);
        }
    }
    state.counters["battles"] = seed;
    state.counters["full_frames"] = double(fullBoard.size());
    state.counters["full_p50_ms"] = Percentile(fullBoard, 0.5);
    state.counters["full_p99_ms"] = Percentile(fullBoard, 0.99);
    state.counters["full_max_ms"] = Percentile(fullBoard, 1);
    state.counters["full_draws_p99"] = Percentile(fullBoardDraws, 0.99);
    state.counters["all_p99_ms"] = Percentile(all, 0.99);
    state.counters["all_max_ms"] = Percentile(all, 1);
    // A battle's first frame draws the whole board for the first time; the later ones show what comes in the battle.
    state.counters["first_max_ms"] = Percentile(firsts, 1);
    state.counters["later_max_ms"] = Percentile(later, 1);
    state.counters["draws_max"] = mostDraws;
}
BENCHMARK(BattleFrame)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMillisecond);

// The lobby on screen for two seconds, as the game draws it: an atlas that it does not show is let go meanwhile.
void ShowTheLobby(drive::Driver& driver) {
    for (int frame = 0; frame < 120; ++frame) {
        driver.Step();
        Display::Current()->Compose();
    }
}

double ResidentMegabytes() {
    malloc_trim(0);  // what the allocator merely keeps at hand is not held by the game
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// A hundred battles in a row at double speed, each from the lobby through its result and back.
void HundredBattles(benchmark::State& state) {
    SetLogEcho(getenv("MG_BENCH_LOG") != nullptr);
    for (auto _ : state) {
        Arena arena;
        double afterTen = 0;
        for (int battle = 1; battle <= 100; ++battle) {
            arena.Start(battle, true);
            arena.Driver().Run(fmt::format("play-battle {}", battle));
            arena.Leave();
            // What the driver and the server keep for a script to ask about is not the game's.
            arena.Driver().Log().Forget();
            arena.Driver().Run("server forget");
            if (battle == 10) {
                ShowTheLobby(arena.Driver());
                afterTen = ResidentMegabytes();
            }
        }
        ShowTheLobby(arena.Driver());
        const double afterHundred = ResidentMegabytes();
        state.counters["after_10_MB"] = afterTen;
        state.counters["after_100_MB"] = afterHundred;
        state.counters["growth_MB"] = afterHundred - afterTen;
    }
}
BENCHMARK(HundredBattles)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace mg
