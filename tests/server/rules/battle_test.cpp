/*
 * Checks the rules of a battle as a whole: turn order, mana, drawing, refused commands, endings,
 * and what each seat is told. Tests set up a Board, change its state directly where a position is
 * hard to reach, and then go through Play, which returns the next state or nothing. Seat 1 holds
 * places 1 to 4 and seat 2 places 5 to 8. The last tests turn the state into wire messages and a
 * wire request back into a command.
 */
#include "protocol/table/battle.hpp"
#include "server/rules/board.hpp"
#include "server/rules/wire.hpp"

namespace mg::server::rules {
namespace {

namespace wire = protocol::battle;
using enum GameActionType;
using testing::ElementsAre;

// Leaves the board at the first turn of the next round, so a second call on the same board gives
// that round's order.
std::vector<int> SeatsOfTheRound(Board& board) {
    std::vector<int> seats;
    for (const int round = board.state.round; board.state.round == round; board.Pass())
        seats.push_back(board.state.turnSeat);
    return seats;
}

TEST(Battle, SeatsAlternateUntilEveryUnitHasMovedButTheFirstHasOneMoveLessInRoundOne) {
    Board even(kDummies, kDummies);
    EXPECT_THAT(SeatsOfTheRound(even), ElementsAre(1, 2, 1, 2, 1, 2, 2));
    EXPECT_THAT(SeatsOfTheRound(even), ElementsAre(1, 2, 1, 2, 1, 2, 1, 2));

    // Seat 2 has a single unit, so seat 1 plays on alone after it, and in a tutorial seat 1 keeps
    // all four moves in round one.
    Board tutorial(kDummies, {"Capling"});
    tutorial.state.tutorial = true;
    EXPECT_THAT(SeatsOfTheRound(tutorial), ElementsAre(1, 2, 1, 1, 1));
}

TEST(Battle, ManaIsSavedUpToALimitAndTheSecondSeatGetsACoin) {
    Board board(kDummies, kDummies);
    std::vector<int> mana;
    // Mana is read before each pass and not spent. Seat 1 has 2, 4, 6, 9, 10 on its turns and seat
    // 2 has 3, 5, 7, 9, 10, starting one higher by its coin.
    for (int turn = 0; turn < 10; ++turn, board.Pass()) mana.push_back(board.state.SideOf(board.state.turnSeat).mana);
    EXPECT_THAT(mana, ElementsAre(2, 3, 4, 5, 6, 7, 9, 9, 10, 10));
}

TEST(Battle, ATurnDrawsACardUnlessTheHandIsFullAndPlayedCardsComeBack) {
    Board board({"Knight"}, {"Knight"});
    const Side& side = board.state.SideOf(1);
    // One card more than a hand holds. Once played they lie in the deck, so a full hand later
    // leaves exactly 1 there.
    for (int i = 0; i <= kMaxHand; ++i) board.Cast(1, "Bulwark", {1});
    board.Pass(2);
    EXPECT_EQ(side.hand.size(), 1);
    board.Pass(2 * kMaxHand);
    EXPECT_EQ(side.hand.size(), kMaxHand);
    EXPECT_EQ(side.deck.size(), 1);
}

TEST(Battle, WhatWasNotOfferedIsRefused) {
    Board board({"Knight", "Rocketman", "Lamplighter"}, kDummies);
    const int skyfall = board.Give(1, "Skyfall");
    const int cinder = board.Give(1, "Cinder");
    // Has to follow Give, which fills the mana to its maximum; otherwise Skyfall would not be too
    // dear.
    board.state.SideOf(1).mana = 4;
    const std::pair<const char*, Command> refused[] = {
        {"behind a front unit", {UNIT_ATTACK, 1, {7}}},
        {"an ally", {UNIT_ATTACK, 1, {2}}},
        {"off the board", {UNIT_ATTACK, 99, {-1}}},
        {"an enemy's unit", {UNIT_ATTACK, 5, {1}}},
        {"too few targets", {UNIT_ATTACK, 2, {5}}},
        {"one target twice", {UNIT_ATTACK, 2, {5, 5}}},
        {"nobody to heal", {UNIT_ABILITY, 3, {1}}},
        {"too dear", {USE_SPELL, skyfall, {5}}},
        {"not aimed", {USE_SPELL, cinder}},
        {"not in the hand", {USE_SPELL, 77, {5}}},
        {"no unit has acted", {END_TURN}},
        {"not a command", {UNIT_DAMAGE, 5}},
    };
    // A refused command leaves the given state alone, so each case meets the same position.
    for (const auto& [why, command] : refused) EXPECT_FALSE(Play(board.state, 1, command)) << why;
    EXPECT_FALSE(Play(board.state, 2, {UNIT_ATTACK, 5, {1}})) << "out of turn";

    board.Do({UNIT_ATTACK, 2, {8, 5}});
    board.Do({HERO_ABILITY, 0, {1}});
    EXPECT_FALSE(Play(board.state, 1, {UNIT_ATTACK, 1, {5}})) << "a second unit";
    EXPECT_FALSE(Play(board.state, 1, {HERO_ABILITY, 0, {1}})) << "the hero twice";
    EXPECT_TRUE(Play(board.state, 1, {END_TURN}));
}

TEST(Battle, EndsWithTheLastUnitASurrenderOrTheLastRound) {
    Board wipe({"Knight"}, {"Wisp"});
    wipe[5].health = 1;
    wipe.Attack(1, {5});
    EXPECT_EQ(wipe.state.winner, 1);
    EXPECT_FALSE(Play(wipe.state, 1, {GIVE_UP}));

    // The dying Furnace explodes and takes the Knight with it; winner 0 in phase Over means a
    // draw.
    Board both({"Knight"}, {"Furnace"});
    both[1].health = both[5].health = 1;
    both.Attack(1, {5});
    EXPECT_EQ(both.state.phase, Phase::Over);
    EXPECT_EQ(both.state.winner, 0);

    Board slow({"Wisp"}, {"Golem"});
    // Seat 2 may surrender in seat 1's turn. The resulting state is thrown away, so this battle
    // goes on to its last round.
    EXPECT_EQ(Play(slow.state, 2, {GIVE_UP})->state.winner, 1);
    slow.Pass(2 * kMaxRounds);
    EXPECT_EQ(slow.state.winner, 2);
}

TEST(Battle, TheOtherSeatsHandSecretsAndHiddenUnitsStayUnknown) {
    Board board({"Bonebow"}, {"Ronin", "Wisp"});
    board[6].hidden = true;
    board[6].health = 1;
    board.Give(2, "Cinder");
    board.Cast(2, "BearTrap");

    const wire::PlayerState other = StateSeenFrom(board.state, 1).playerStates[1];
    // Comparing with a card that has just its number shows that the other fields were left at
    // their defaults.
    EXPECT_EQ(other.spellHandStates[0], wire::SpellCardState{.cardNumber = other.spellHandStates[0].cardNumber});
    EXPECT_EQ(other.spellSecretStates[0], wire::SpellCardState{.cardNumber = other.spellSecretStates[0].cardNumber});
    EXPECT_EQ(other.unitStates[1], (wire::UnitCardState{.placeNum = 6, .isHide = true}));
    EXPECT_FALSE(StateSeenFrom(board.state, 1).possibleMoves);

    const wire::PlayerState own = StateSeenFrom(board.state, 2).playerStates[1];
    EXPECT_EQ(own.spellSecretStates[0].spellCard->name, "BearTrap");
    EXPECT_EQ(own.unitStates[1].unitCard->name, "Wisp");
}

TEST(Battle, PossibleMovesMarkSureKillsAndCanBeSentBackAsRequests) {
    Board board({"Rocketman"}, {"Wisp", "Ronin", "Wisp", "Wisp"});
    board[5].health = board[6].health = board[7].health = 1;
    board[7].hidden = true;
    const int cinder = board.Give(1, "Cinder");
    board.Give(1, "Warcry");

    const wire::PossibleMoves moves = PossibleMovesOf(board.state);
    EXPECT_THAT(moves.unitsCanMove, ElementsAre(1));
    EXPECT_EQ(moves.unitAttackMoves[0].numberOfTargets, 2);
    // Of the three units with 1 health, 6 may dodge and 7 is hidden, which leaves 5 as the one
    // sure kill.
    EXPECT_THAT(moves.unitAttackMoves[0].killedTargets, ElementsAre(5));
    EXPECT_EQ(moves.spellMoves[0].targetType, wire::TargetType::UNITS);
    EXPECT_EQ(moves.spellMoves[1].targetType, wire::TargetType::FIELD);
    EXPECT_FALSE(moves.isEndTurnAvailable);

    const wire::GameAction cast{.actionType = USE_SPELL, .targetUnitPlaces = {5}, .selectedSpellNumber = cinder};
    EXPECT_TRUE(Play(board.state, 1, CommandFrom({.gameActions = {cast}}).value()));
    // A request must hold exactly one action; two or none give no command.
    EXPECT_FALSE(CommandFrom({.gameActions = {cast, cast}}));
    EXPECT_FALSE(CommandFrom({}));
}

}  // namespace
}  // namespace mg::server::rules
