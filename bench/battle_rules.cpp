#include <benchmark/benchmark.h>

#include "protocol/codec/proto_helper.hpp"
#include "protocol/table/battle.hpp"
#include "server/catalogue/catalogue.hpp"
#include "server/rules/opponent.hpp"
#include "server/rules/wire.hpp"
#include "source_directory.hpp"

namespace mg::server::rules {
namespace {

// The server's share of a battle: the computer chooses for both seats, and every move is encoded for one of them.
void WholeBattleOnTheServer(benchmark::State& timer) {
    const Catalogue catalogue(test::SourceDirectory() / "assets/server");
    Dice dice{1};
    for (auto _ : timer) {
        BattleState state = NewBattle(
            catalogue, {.teams = {RandomTeam(catalogue, 3, dice), RandomTeam(catalogue, 3, dice)}, .seed = dice.state});
        while (state.phase != Phase::Over) {
            Outcome outcome = PlayNext(state);
            benchmark::DoNotOptimize(protocol::ProtoHelper::Serialize(MoveSeenFrom(outcome, 1)));
            state = std::move(outcome.state);
        }
    }
}
BENCHMARK(WholeBattleOnTheServer)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mg::server::rules
