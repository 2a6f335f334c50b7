// Every card does what its text says.
#include <numeric>

#include "server/rules/board.hpp"
#include "server/rules/targeting.hpp"

namespace mg::server::rules {
namespace {

using enum GameActionType;
using testing::Each;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

int Sum(const std::vector<int>& numbers) {
    return std::accumulate(numbers.begin(), numbers.end(), 0);
}

// For each unit, offered is what AttackTargets allows, aimed is what the command names, and hit is
// who loses health. Place 5 is empty, so 7 behind it lies open while 8 is covered by 6: the Knight
// may strike 6 or 7, but not 8. Hit can be wider than aimed, as when the RailGun aims at 8 and
// also strikes 6 in front of it.
TEST(UnitCards, EachKindOfAttackHasItsReach) {
    const struct {
        const char* unit;
        Places offered, aimed, hit;
    } attacks[] = {
        {"Knight", {6, 7}, {7}, {7}},
        {"Ronin", {6, 7}, {6, 7}, {6, 7}},
        {"Gravehound", {6, 7, 8}, {8}, {8}},
        {"Rocketman", {6, 7, 8}, {8, 7}, {7, 8}},
        {"RailGun", {6, 7, 8}, {8}, {6, 8}},
        {"Furnace", {6}, {6}, {6}},
        {"Technomage", {6, 7, 8}, {7}, {6, 7, 8}},
    };
    for (const auto& attack : attacks) {
        SCOPED_TRACE(attack.unit);
        Board board({attack.unit}, {"", "Capling", "Capling", "Capling"});
        EXPECT_EQ(AttackTargets(board.state, board[1]), attack.offered);
        board.Attack(1, attack.aimed);
        // The count is 1 for a place that was hit and 0 for the others, so this also checks that
        // the rest were spared.
        for (int place : {6, 7, 8})
            EXPECT_EQ(board.Lost(place), std::ranges::count(attack.hit, place) * AttackOf(attack.unit));
    }

    // With both front places filled, the Furnace's blow at 6 spreads along the row to 5, and the
    // Stormcrow is offered the back row alone.
    Board rows({"Furnace", "Stormcrow"}, kDummies);
    EXPECT_THAT(AttackSpread(rows.state, rows[1], {6}), ElementsAre(5, 6));
    EXPECT_THAT(AttackTargets(rows.state, rows[2]), ElementsAre(7, 8));
}

TEST(UnitCards, AbilitiesChangeTheDamageOfAnAttack) {
    const struct {
        const char *attacker, *target;
        int wound, damage;
    } attacks[] = {
        {"Golem", "Knight", 0, AttackOf("Golem") - AbilityOf("Knight")},
        {"Gravehound", "Capling", 1, AttackOf("Gravehound") + AbilityOf("Gravehound")},
        {"Bonebow", "Capling", 0, AttackOf("Bonebow") + AbilityOf("Bonebow")},
        {"Bonebow", "Capling", 1, AttackOf("Bonebow")},
        {"Stormcrow", "Capling", 0, AttackOf("Stormcrow") + AbilityOf("Stormcrow")},
    };
    for (const auto& attack : attacks) {
        Board board({attack.attacker}, {attack.target});
        // The wound decides whether an ability applies: the Gravehound gains against a hurt target
        // and the Bonebow against an unhurt one. It is taken off the loss again below, to leave
        // the damage of the attack.
        board[5].health -= attack.wound;
        board.Attack(1, {5});
        EXPECT_EQ(board.Lost(5) - attack.wound, attack.damage) << attack.attacker << " on " << attack.target;
    }
}

// The Knight's blow is answered with the Golem's ability, the Gatling's is not. Of the two blows
// at the Ronin the first is dodged, so the loss is that of one.
TEST(UnitCards, TheGolemHitsBackInMeleeAndTheRoninDodgesOnce) {
    Board board({"Knight", "Gatling"}, {"Golem", "Ronin"});
    board.Attack(1, {5});
    board.Attack(2, {5});
    EXPECT_THAT(board.Losses(1), ElementsAre(AbilityOf("Golem"), 0, 0, 0));
    board.Attack(1, {6});
    board.Attack(1, {6});
    EXPECT_EQ(board.Lost(6), AttackOf("Knight"));
}

TEST(UnitCards, PoisonedAndWeakeningAttacksWearOff) {
    Board poison({"Capling"}, {"Gatewarden"});
    poison.Attack(1, {5});
    // Ten turns are more than the poison needs; it strikes three times and the loss then stays
    // put.
    poison.Pass(10);
    EXPECT_EQ(poison.Lost(5), AttackOf("Capling") + 3 * AbilityOf("Capling"));

    Board hex({"HedgeWitch"}, {"Knight"});
    hex.Attack(1, {5});
    hex.Attack(5, {1});
    hex.Attack(5, {1});
    // The first of the Knight's two blows is weakened and the second is back at full strength.
    EXPECT_EQ(hex.Lost(1), 2 * AttackOf("Knight") - AbilityOf("HedgeWitch"));
}

TEST(UnitCards, SupportersHealShieldAndStrengthen) {
    Board board({"Lamplighter", "Tinker", "Technomage", "Wisp"}, {"Bonereaver"});
    board[1].health -= 1;
    board[2].health -= 20;
    board.UseAbility(1, 2);
    board.Attack(4, {5});
    // The Wisp's attack heals its own side as well. Place 1 lacked just 1 health and stops at 0
    // missing, while place 2 gets both the Lamplighter's healing and the Wisp's.
    EXPECT_THAT(board.Losses(1), ElementsAre(0, 20 - AbilityOf("Lamplighter") - AbilityOf("Wisp"), 0, 0));

    board.UseAbility(2, 1);
    board.Attack(5, {1});
    // A shield larger than the blow leaves no loss, hence the lower bound of 0.
    EXPECT_EQ(board.Lost(1), std::max(0, AttackOf("Bonereaver") - AbilityOf("Tinker")));

    board.UseAbility(3, 4);
    board.Attack(4, {5});
    EXPECT_EQ(board[4].Attack(), AttackOf("Wisp") + AbilityOf("Technomage"));
}

TEST(UnitCards, SomeGrowStrongerAsTheBattleGoesOn) {
    Board board({"Gatling", "Gunslinger", "Gatewarden"}, kDummies);
    board.Attack(1, {5});
    board.Attack(1, {5});
    EXPECT_EQ(board[1].Attack(), AttackOf("Gatling") + 2 * AbilityOf("Gatling"));

    board[8].health = 1;
    // Two targets but one kill, since 8 has 1 health left, and the Gunslinger grows by its ability
    // once.
    board.Attack(2, {7, 8});
    EXPECT_EQ(board[2].Attack(), AttackOf("Gunslinger") + AbilityOf("Gunslinger"));

    while (board.state.round < 3) board.Pass();
    // One gain for round 2 and one for round 3; the first round gives none.
    EXPECT_EQ(board[3].Attack(), AttackOf("Gatewarden") + 2 * AbilityOf("Gatewarden"));
}

TEST(UnitCards, TheBonereaverRisesOnceEvenAsTheLastOfItsSide) {
    Board board({"Knight"}, {"Bonereaver"});
    board[5].health = 1;
    board.Attack(1, {5});
    EXPECT_FALSE(board[5].Alive());
    board.Pass();
    // It comes back with half its health, rounded up: a maximum of 41 would give 21. Until then
    // the battle must not end, although no unit of its side is alive. The second death is final.
    EXPECT_EQ(board[5].health, (board[5].MaxHealth() + 1) / 2);

    board[5].health = 1;
    board.Attack(1, {5});
    EXPECT_EQ(board.state.winner, 1);
}

TEST(UnitCards, TheFurnaceExplodesAndTheMirrorKeepsTheFirstAbilityThatItSeesFall) {
    Board board(kDummies, {"Rocketman", "Furnace", "Knight", "Mirror"});
    for (int place : {5, 6, 7, 8}) board[place].health = 1;
    // The order matters. The Rocketman falls first but gives the Mirror nothing to keep, the
    // Furnace gives it the explosion, and the Knight's later fall does not replace that. The
    // Mirror's own death therefore deals the Furnace's damage a second time.
    for (int place : {5, 6, 7}) board.Cast(1, "Cinder", {place});
    EXPECT_THAT(board.Losses(1), Each(AbilityOf("Furnace")));
    board.Cast(1, "Cinder", {8});
    EXPECT_THAT(board.Losses(1), Each(2 * AbilityOf("Furnace")));
}

TEST(HeroCards, EachAbilityDoesWhatItsTextSays) {
    const auto value = [](const char* hero) { return ShippedCatalogue().FindHero(hero)->value.At(1); };
    const auto turns = [](const char* hero) { return ShippedCatalogue().FindHero(hero)->value2.At(1); };
    // ownGain is the health that the ability saves or restores at place 1, whether by healing, a
    // shield or a weaker enemy. enemyLoss is the extra damage at place 5, multiplied by the number
    // of turns where it repeats.
    const struct {
        const char* hero;
        int target, ownGain, enemyLoss;
    } heroes[] = {
        {"assassin", 1, 0, value("assassin")}, {"hunter", 5, 0, value("hunter") * turns("hunter")},
        {"cleric", 1, value("cleric"), 0},     {"armor", 1, value("armor"), 0},
        {"witch", 5, value("witch"), 0},       {"pyromancer", 5, 0, value("pyromancer") * turns("pyromancer")},
    };
    for (const auto& [hero, target, ownGain, enemyLoss] : heroes) {
        Board board({"Tinker"}, {"Tinker"}, hero);
        // Leaves room for the cleric's healing, which would otherwise be lost at full health.
        board[1].health -= 10;
        board.state.SideOf(1).mana = kMaxMana;
        board.Do({HERO_ABILITY, 0, {target}});
        board.Attack(1, {5});
        board.Attack(5, {1});
        // Long enough for lasting effects to run out, so that the totals are final and both effect
        // lists are empty.
        board.Pass(10);
        EXPECT_EQ(board.Lost(1), 10 + AttackOf("Tinker") - ownGain) << hero;
        EXPECT_EQ(board.Lost(5), AttackOf("Tinker") + enemyLoss) << hero;
        EXPECT_TRUE(board[1].effects.empty() && board[5].effects.empty()) << hero;
    }
}

TEST(SpellCards, HarmfulSpellsFindTheirTargets) {
    // Each call plays one spell on a new board, so losses do not add up between spells. The 14
    // turns let poison and fire finish.
    const auto lossesAfter = [](const char* spell, Places aimed = {}) {
        Board board(kDummies, kDummies);
        board.Cast(1, spell, std::move(aimed));
        board.Pass(14);
        EXPECT_THAT(board.Losses(1), Each(0)) << spell;
        return board.Losses(2);
    };
    const int splash = SecondaryOf("PowderKeg");
    const int spark = PowerOf("ChainSpark");
    EXPECT_THAT(lossesAfter("Cinder", {7}), ElementsAre(0, 0, PowerOf("Cinder"), 0));
    EXPECT_THAT(lossesAfter("Skyfall", {5}), ElementsAre(PowerOf("Skyfall"), 0, 0, 0));
    // The splash reaches 6 in front of the target and 7 beside it, but not 5, which lies
    // diagonally.
    EXPECT_THAT(lossesAfter("PowderKeg", {8}), ElementsAre(0, splash, splash, PowerOf("PowderKeg")));
    EXPECT_THAT(lossesAfter("Venom", {6}), ElementsAre(0, PowerOf("Venom") * SecondaryOf("Venom"), 0, 0));
    EXPECT_THAT(lossesAfter("Wildfire"), Each(PowerOf("Wildfire") * SecondaryOf("Wildfire")));
    // Which units are struck is left open from here on, so the checks compare losses in no order,
    // or just their sum.
    EXPECT_THAT(lossesAfter("ChainSpark"), UnorderedElementsAre(spark, spark, spark, 0));
    EXPECT_THAT(lossesAfter("Ricochet"), UnorderedElementsAre(PowerOf("Ricochet"), 0, 0, 0));
    EXPECT_EQ(Sum(lossesAfter("SwarmOfBeetles")), 4 * PowerOf("SwarmOfBeetles"));
}

TEST(SpellCards, HealingStopsAtFullHealth) {
    Board board(kDummies, kDummies);
    board[1].health -= 30;
    board[2].health -= 1;
    board[5].health -= 1;
    board.Cast(1, "Mend", {1});
    board.Cast(1, "Renewal");
    EXPECT_THAT(board.Losses(1), ElementsAre(30 - PowerOf("Mend") - PowerOf("Renewal"), 0, 0, 0));
    EXPECT_EQ(board.Lost(5), 1);
}

TEST(SpellCards, ShieldsStopBlowsButNotPoison) {
    Board board({"Knight"}, {"Gatewarden"});
    board.Cast(2, "Bulwark", {5});
    board.Cast(2, "Aegis", {5});
    board.Cast(1, "Venom", {5});
    board.Pass();
    board.Cast(1, "Skyfall", {5});
    // Poison passes both shields, and Aegis then swallows the whole of Skyfall. Bulwark is still
    // unused at this point, so it takes its full amount off the two Cinders that follow.
    EXPECT_EQ(board.Lost(5), PowerOf("Venom"));
    board.Cast(1, "Cinder", {5});
    board.Cast(1, "Cinder", {5});
    EXPECT_EQ(board.Lost(5), PowerOf("Venom") + 2 * PowerOf("Cinder") - PowerOf("Bulwark"));
}

TEST(SpellCards, AttackChangesLastAsLongAsTheySay) {
    Board board(kDummies, kDummies);
    const int attack = AttackOf("Capling");
    board.Cast(1, "Warcry");
    board.Cast(1, "Hex", {7});
    board.Cast(1, "Frostbite");
    // Attacking is what ends Frostbite: 5 has struck and is back to normal, while 6 has not and
    // stays weakened. Warcry and Hex outlast the attacks of 1 and 7. Place 8 was not touched by
    // Frostbite.
    board.Attack(1, {5});
    board.Attack(5, {1});
    board.Attack(7, {1});
    EXPECT_EQ(board[1].Attack(), attack + PowerOf("Warcry"));
    EXPECT_EQ(board[5].Attack(), attack);
    EXPECT_EQ(board[6].Attack(), attack - PowerOf("Frostbite"));
    EXPECT_EQ(board[7].Attack(), attack - PowerOf("Hex"));
    EXPECT_EQ(board[8].Attack(), attack);

    for (int i = 0; i < 4; ++i) board.Cast(1, "Hex", {7});
    // However many weakenings pile up, an attack does not fall below 1.
    EXPECT_EQ(board[7].Attack(), 1);
}

TEST(SpellCards, AStunCostsOneMoveAndSecondWindGivesOne) {
    // The board is passed by value, so counting ahead does not move the caller's battle. The turn
    // in progress is not counted, because the loop passes before its first look.
    const auto movesInTwoRounds = [](Board board, int seat) {
        int moves = 0;
        for (board.Pass(); board.state.round < 3; board.Pass()) moves += board.state.turnSeat == seat;
        return moves;
    };
    // A stunned unit that has already moved this round must pay with its move in the next, so the
    // cost is 1 either way.
    for (bool hasMoved : {false, true}) {
        Board board({"Knight"}, {"Golem"});
        board[5].moved = hasMoved;
        const int usual = movesInTwoRounds(board, 2);
        board.Cast(1, "Hammerfall", {5});
        EXPECT_EQ(board.Lost(5), PowerOf("Hammerfall"));
        EXPECT_EQ(movesInTwoRounds(board, 2), usual - 1);
    }

    Board board(kDummies, kDummies);
    // Uses up the unit's move for this round, so that SecondWind has one to give back.
    board.Attack(1, {5});
    const int usual = movesInTwoRounds(board, 1);
    board.Cast(1, "SecondWind", {1});
    EXPECT_EQ(movesInTwoRounds(board, 1), usual + 1);
}

TEST(SpellCards, SecretsStrikeOnceUnlessUnveiled) {
    Board board(kDummies, kDummies);
    board.Cast(2, "BearTrap");
    board.Cast(2, "Retribution");

    Board unveiled = board;
    // Unveil also draws a card. This puts one in the deck for it, which the hand size below
    // confirms.
    unveiled.state.SideOf(1).deck.push_back({ShippedCatalogue().FindSpell("Mend")});
    unveiled.Cast(1, "Unveil");
    unveiled.Attack(1, {5});
    EXPECT_THAT(unveiled.Losses(1), Each(0));
    EXPECT_EQ(unveiled.state.SideOf(1).hand.size(), 1);

    Board fatal = board;
    // The trap springs before the blow lands, so an attacker with 1 health dies and its target
    // loses nothing.
    fatal[1].health = 1;
    fatal.Attack(1, {5});
    EXPECT_EQ(fatal.Lost(5), 0);

    // The second pass repeats the same provocations, yet BearTrap and Retribution are each counted
    // once below. No turn goes by, so the poison of the Caplings adds nothing to the loss at 5.
    for (int i = 0; i < 2; ++i) {
        board.Attack(1, {5});
        board.Cast(1, "Cinder", {8});
    }
    const int all = PowerOf("Retribution");
    EXPECT_THAT(board.Losses(1), ElementsAre(PowerOf("BearTrap") + all, all, all, all));
    EXPECT_EQ(board.Lost(5), 2 * AttackOf("Capling"));
}

}  // namespace
}  // namespace mg::server::rules
