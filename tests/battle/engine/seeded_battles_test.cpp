/*
 * Plays whole random battles against the server's rules until every type of action has been sent.
 */
#include "battle/engine/headless/seeded_battle.hpp"
#include "support/game_test.hpp"

namespace mg::battle {
namespace {

using SeededBattles = GameTest;

TEST_F(SeededBattles, TheClientAgreesWithTheServerAfterEveryMove) {
    ScriptedTable table;
    std::set<GameActionType> actionTypes;
    const std::size_t allTypes = protocol::MembersOf<GameActionType>().size();
    // At least eight battles are played; more follow while a type is missing, and seed 40 fails
    // the test.
    for (std::uint64_t seed = 1; seed <= 8 || actionTypes.size() < allTypes; ++seed) {
        ASSERT_LT(seed, 40u) << "some type of action never comes up";
        SCOPED_TRACE(seed);
        SeededBattle battle(table, seed);
        ASSERT_NO_THROW(battle.PlayToTheEnd(true));
        actionTypes.merge(battle.actionTypes);
    }
}

}  // namespace
}  // namespace mg::battle
