// How soon a battle is on the screen once its window is asked for: the whole board, both hands and the controls.
#include <benchmark/benchmark.h>

#include "battle/engine/battle_controller.hpp"
#include "battle/engine/services/battle_game_state_restore_micro_service.hpp"
#include "battle/view/window/battle_window.hpp"
#include "client/client.hpp"
#include "drive/driver.hpp"
#include "engine/device/log.hpp"
#include "engine/render/display.hpp"
#include "engine/scene/world.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg {
namespace {

// From the call to the end of the frame that first draws the window. A battle of the road is begun once on the local
// server; its table and state, as a come-up brings them, open the window again in every iteration.
void OpenBattleWindow(benchmark::State& state) {
    SetLogEcho(false);
    drive::Driver driver({.headless = true});
    for (const char* line : {"server skip-intro", "await-window AcceptAgreement", "tap Accept", "await-window Lobby",
                             "server battle seed=5 level=3", "await-window Battle", "await Hints/SelectUnit"}) {
        driver.Run(line);
    }
    auto& manager = ui::WindowsManager::Current();
    battle::BattleWindowParameters parameters;
    {
        auto* window = World::Current().Find<battle::BattleWindow>();
        auto* restorer = window->Controller().GetMicroService<battle::BattleGameStateRestoreMicroService>();
        const Subscription restored = restorer->OnGameStateRestoreReady.Subscribe(
            [&](const protocol::table::TableInfo& table, const protocol::table::GameStateInfo& gameState) {
                parameters.tableInfo = table;
                parameters.gameStateInfo = gameState;
            });
        restorer->RestoreGameState();
        driver.Run("await-log Initializing game state");
    }
    for (auto _ : state) {
        state.PauseTiming();
        manager.CloseWindow(ui::WindowType::Battle);
        driver.Step(2);
        state.ResumeTiming();
        manager.OpenWindow(ui::WindowType::Battle, parameters);
        driver.Game().Step(1 / 60.);
        Display::Current()->Compose();
    }
}
BENCHMARK(OpenBattleWindow)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mg
