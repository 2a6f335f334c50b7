// The client's share of a battle. Every line of the log is composed, as in the game, but none is written.
#include <benchmark/benchmark.h>

#include "battle/engine/headless/headless_game.hpp"
#include "battle/engine/headless/seeded_battle.hpp"
#include "battle/engine/pipeline/game_move_converter.hpp"

namespace mg::battle {
namespace {

// Forty attacks, each with two hits, an ability and a change of state.
void ConvertAMoveOf200Actions(benchmark::State& timer) {
    using enum GameActionType;
    const HeadlessGame game;
    const ScriptedTable table;
    BattleController& battle = StandInWindow::Open().Controller();
    GameMove move;
    for (int root = 1; root <= 200; root += 5) {
        int node = root;
        for (const GameActionType type : {UNIT_ATTACK, UNIT_DAMAGE, UNIT_DAMAGE, UNIT_ABILITY, UNIT_CHANGE_STATE}) {
            move.gameActions.push_back({.actionType = type,
                                        .selectedUnitPlace = 1,
                                        .currentNode = node,
                                        .parentNode = node == root ? 0 : root});
            ++node;
        }
    }
    const auto convert =
        timer.range(0) ? GameMoveConverter::CreateGameActions : GameMoveConverter::CreateGameActionsList;
    for (auto _ : timer) benchmark::DoNotOptimize(convert(move, battle));
}
BENCHMARK(ConvertAMoveOf200Actions)->ArgName("dumped")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Every frame of it, from the envelopes to the stand-in presenters, and the server's rules too. Each iteration is
// another battle, so a long run with the comparison on is a soak test.
void WholeBattleWithoutAScreen(benchmark::State& timer) {
    const HeadlessGame game;
    ScriptedTable table;
    std::uint64_t seed = 0;
    for (auto _ : timer) {
        try {
            SeededBattle(table, ++seed).PlayToTheEnd(timer.range(0));
        } catch (const std::exception& error) {
            timer.SkipWithError(fmt::format("Seed {}: {}", seed, error.what()).c_str());
            break;
        }
    }
}
BENCHMARK(WholeBattleWithoutAScreen)->ArgName("compared")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mg::battle
