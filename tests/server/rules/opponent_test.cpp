/*
 * Pins down what ChooseCommand picks in small hand-made positions, then plays whole campaign
 * battles in which PlayNext moves for both seats. AutoBattles fights one battle with seeds 1 to
 * count and hands back the final states, and Wins counts those that seat 1 won. The difficulty
 * tests set bounds on these counts, so changes to card data, to the campaign or to the choosing of
 * commands can shift them.
 */
#include "server/rules/opponent.hpp"

#include "server/rules/board.hpp"

namespace mg::server::rules {
namespace {

using enum GameActionType;

TEST(Opponent, TakesAKillHealsTheWoundedAndSpendsItsMana) {
    Board kill({"Knight", "Tinker"}, kDummies);
    kill.state.SideOf(1).mana = 0;
    // Place 8 keeps exactly the Tinker's attack as health, so the blow from place 2 kills with
    // nothing to spare.
    kill[8].health = AttackOf("Tinker");
    EXPECT_EQ(ChooseCommand(kill.state), (Command{UNIT_ATTACK, 2, {8}}));

    Board heal({"Lamplighter", "Knight"}, kDummies);
    heal.state.SideOf(1).mana = 0;
    // The Knight has had its move, which leaves the Lamplighter on place 1 as the unit to act.
    heal[2].moved = true;
    heal[2].health = 5;
    EXPECT_EQ(ChooseCommand(heal.state), (Command{UNIT_ABILITY, 1, {2}}));

    Board spend({"Knight"}, kDummies);
    spend.Give(1, "Skyfall");
    while (spend.state.phase == Phase::Turn) spend.state = PlayNext(spend.state).state;
    EXPECT_TRUE(spend.state.SideOf(1).hand.empty());
    EXPECT_TRUE(spend.state.heroActed);
}

TEST(Opponent, WalksIntoATrapThatItCannotSee) {
    Board board({"Gatewarden", "Golem"}, kDummies);
    board.Cast(2, "BearTrap");
    board.state.turnSeat = 1;
    board.state.SideOf(1).mana = 0;
    board[1].health = 1;
    // ChooseCommand receives the whole state, seat 2's trap included, so sending out the unit with
    // 1 health shows that the choice does not draw on it.
    EXPECT_EQ(ChooseCommand(board.state).actor, 1);
}

// The road's battles on auto move, with the player on seat 1.
std::vector<BattleState> AutoBattles(const Team& team, const AdventureBattle& battle, int count) {
    std::vector<BattleState> endings;
    for (int seed = 1; seed <= count; ++seed) {
        BattleState state = NewBattle(ShippedCatalogue(), {.teams = {team, battle.enemy},
                                                           .firstSeat = battle.enemyMovesFirst ? 2 : 1,
                                                           .seed = static_cast<std::uint64_t>(seed)});
        while (state.phase != Phase::Over) state = PlayNext(state).state;
        endings.push_back(std::move(state));
    }
    return endings;
}

auto Wins(const std::vector<BattleState>& endings) {
    return std::ranges::count(endings, 1, &BattleState::winner);
}

TEST(AdventureDifficulty, TheStarterDeckWinsTheFirstBattleButNotBeforeRoundThree) {
    const AdventureBattle& first = ShippedAdventure().zones.front().battles.front();
    EXPECT_FALSE(first.enemyMovesFirst);
    EXPECT_EQ(std::ranges::count(first.enemy.units, "", &TeamCard::name), 0);

    const auto endings = AutoBattles(ShippedCatalogue().Starter().deck, first, 20);
    EXPECT_GE(Wins(endings), 18);
    for (const BattleState& ending : endings) EXPECT_GE(ending.round, 3);
}

TEST(AdventureDifficulty, TheStarterDeckStandsNoChanceAgainstTheLastBoss) {
    EXPECT_EQ(Wins(AutoBattles(ShippedCatalogue().Starter().deck, ShippedAdventure().zones.back().battles.back(), 10)),
              0);
}

// A player who never changes the starter deck, never replays a battle, and buys every level that is earned.
TEST(AdventureDifficulty, TheAwardsOfTheRoadAreEnoughToBeatEachBoss) {
    const Catalogue& catalogue = ShippedCatalogue();
    Team team = catalogue.Starter().deck;
    int points = 0;
    int silver = 0;
    const auto take = [&](const BattleAward& award) {
        points += award.unitExperience;
        silver += award.silver;
        for (const CardAward& card : award.cards) {
            if (team.hero.name == card.name) team.hero.level = card.level;
            for (TeamCard& spell : team.spells) spell.level = spell.name == card.name ? card.level : spell.level;
        }
        // Each award raises a unit by one level at most. Experience is only compared, while silver
        // is spent: with 30 silver and a price of 20, the first unit that qualifies leaves 10 and
        // the next one waits.
        for (TeamCard& unit : team.units) {
            if (unit.level == kMaxCardLevel) continue;
            if (const UnitLevel& next = catalogue.CostOfLevel(unit.level + 1);
                points >= next.points && silver >= next.silver) {
                silver -= next.silver;
                ++unit.level;
            }
        }
    };
    for (const AdventureZone& zone : ShippedAdventure().zones) {
        for (const AdventureBattle& battle : zone.battles) {
            // The boss is fought before its own awards are taken, so the team has only what the
            // earlier battles gave.
            if (battle.type == protocol::adventure::BattleType::BOSS)
                EXPECT_GE(Wins(AutoBattles(team, battle, 10)), 2) << battle.title;
            take(battle.win);
            take(battle.firstWin);
        }
    }
}

}  // namespace
}  // namespace mg::server::rules
