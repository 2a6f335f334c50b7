/*
 * Checks how a battle recovers when the server rejects a move or a step cannot be carried out.
 * Either one makes the client ask for the table again; Answer waits for that request and pushes a
 * response, from which the model is rebuilt and "restored" is shown. Later tests cover an answer
 * that is late, incomplete or refused, a state that cannot be built and a window that closes in
 * between. TakeShown empties the list of shown words, so each check sees only what came since the
 * last one.
 */
#include "battle/engine/battle_test.hpp"

namespace mg::battle {
namespace {

using table::ResultCode;
using testing::ElementsAre;
using testing::IsEmpty;

class BattleRestore : public BattleTest {
protected:
    void Refuse(ResultCode code, std::int64_t tableId = ScriptedTable::kTableId) {
        table.Push(table::GameMoveError{table::OperationResult{code}, tableId});
        Deliver();
    }
    void Answer(const table::ComeUpSpectatorResponse& response) {
        // The request may be sent some frames after its cause, so the answer is held back until
        // there is something to answer.
        ScriptedTable::StepUntil([this] { return !table.Requests().empty(); });
        EXPECT_EQ(table.Take<table::ComeUpSpectatorRequest>().tableId, ScriptedTable::kTableId);
        table.Push(response);
        Settle();
    }
    // A start of a turn that takes two seconds.
    static GameMove SlowMove() {
        const Tree deal{{.actionType = ADD_SPELL, .spellCard = Card(13), .playerPlace = 1}};
        // Its three parts are easy to tell apart afterwards: mana 9, a third card in hand and an
        // attack on place 5.
        return MoveOf({{{.actionType = START_TURN, .playerMana = 9, .currentTurnPlace = 1}, {deal}}, Attack(1, 5)});
    }
};

TEST_F(BattleRestore, AnInvalidMoveDropsWhatWasPlayingAndBringsBackTheServersState) {
    state.possibleMoves = PossibleMoves{.unitsCanMove = {1}};
    Open();
    // Neither refusal may start a restore: the first has another code, and the second is meant for
    // table 7.
    Refuse(ResultCode::GAME_MOVE_NOT_ACCEPTED);
    Refuse(ResultCode::GAME_MOVE_INVALID, 7);
    EXPECT_THAT(table.Requests(), IsEmpty());

    table.PushMove(SlowMove());
    Refuse(ResultCode::GAME_MOVE_INVALID);
    Answer(ComeUp());
    // Waits longer than the slow move takes, so that its attack would show up if anything of the
    // move were still running.
    Wait(3);
    EXPECT_THAT(TakeShown(), ElementsAre("draw 13", "restored"));
    // The 9 mana and the card dealt by the dropped move are gone again.
    EXPECT_EQ(window.Human().Mana(), 5);
    EXPECT_EQ(window.Human().spellHand.size(), 2u);
    EXPECT_TRUE(window.Controller().IsUnitsCanMove());
    EXPECT_THAT(Play({Attack(3, 6)}), ElementsAre("3 attacks 6"));
}

TEST_F(BattleRestore, AStepThatFailsStartsARestore) {
    // Each row pairs a step that is broken in one way with a part of the error that it must log.
    const std::vector<std::pair<Tree, std::string>> cases{
        {{{.actionType = USE_SPELL, .spellCard = Card(99), .playerPlace = 1}}, "Can't find the given card in hand"},
        {{{.actionType = USE_SPELL, .playerPlace = 1}}, "SpellCardState"},
        {{{.actionType = SHOW_UNIT, .playerPlace = 2}}, "UnitCardState"},
        {Attack(1, 5, {{{.actionType = ADD_UNIT_EFFECT, .selectedUnitPlace = 5}}}), "UnitEffect"},
        {Attack(1, 5, {{{.actionType = UNIT_CHANGE_STATE, .unitState = Unit(8, "Ghost")}}}), "which nobody owns"},
        {{{.actionType = START_TURN, .currentTurnPlace = 3}}, "No player sits at place 3"},
        {{{.actionType = POSSIBLE_MOVE, .playerPlace = 1}}, "the possible moves are missing"},
    };
    Open();
    for (const auto& [broken, error] : cases) {
        ExpectError(error);
        // A sound attack follows each broken step, and it must be dropped with the rest of the
        // move.
        table.PushMove(MoveOf({broken, Attack(3, 6)}));
        Answer(ComeUp());
        // In two rows the broken step hangs on a sound attack, and not even "1 attacks 5" is shown
        // for those.
        EXPECT_THAT(TakeShown(), ElementsAre("restored")) << error;
    }
}

TEST_F(BattleRestore, AnErrorInALaterFrameOfAStepDoesNotKeepTheResultAway) {
    Open();
    // The first consequence closes the gate, so that the broken one runs frames later.
    const auto slow = On(5).OnMovedInRoundChanged.Subscribe([this] { window.Hold(); });
    UnitCardState moved = Unit(5, "Golem");
    // The flag has to change for the event above to fire and close the gate. The health stays at
    // 10, so no change of health is shown.
    moved.isMovedInRound = true;
    const Tree change{
        {.actionType = UNIT_CHANGE_STATE, .selectedUnitPlace = 5, .unitCurrHealth = 10, .unitState = moved}};
    ExpectError("UnitEffect");
    table.PushMove(MoveOf({Attack(1, 5, {change, {{.actionType = ADD_UNIT_EFFECT}}})}));
    // Arrives while the move is still waiting to be played; the result must survive the restore
    // that drops that move.
    table.PushEvent({.eventType = PARTY_FINISHED});
    Answer(ComeUp());
    EXPECT_THAT(TakeShown(), ElementsAre("restored", "result"));
}

TEST_F(BattleRestore, WithoutAnAnswerTheBattlePlaysOnPastTheFailedStep) {
    Open();
    // The action names no player, so its place reads as 0. The second error belongs to the request
    // that stays unanswered.
    ExpectError("No player sits at place 0");
    ExpectError("Request error (TIMEOUT)");
    table.PushMove(MoveOf({{{.actionType = HERO_ABILITY}}, Attack(3, 6)}));
    // The request is given up between 29 and 31 seconds. Until then the battle stands still, and
    // after that it goes on with the step behind the failed one.
    Wait(29);
    EXPECT_THAT(TakeShown(), IsEmpty());
    Wait(2);
    EXPECT_THAT(TakeShown(), ElementsAre("3 attacks 6"));
}

TEST_F(BattleRestore, TheResultComesOnceEvenIfARestoreInterruptsTheWaitForIt) {
    Open();
    table.PushEvent({.eventType = PARTY_FINISHED});
    table.PushMove(SlowMove());
    Refuse(ResultCode::GAME_MOVE_INVALID);
    Answer(ComeUp());
    window.Restorer().RestoreGameState();
    Answer(ComeUp());
    // The finish came first, yet the move pushed after it still begins to play. The result follows
    // the first restore, and the second restore does not bring it again.
    EXPECT_THAT(TakeShown(), ElementsAre("draw 13", "restored", "result", "restored"));
}

// A battle that comes up in mid-turn, or a restore that stops what held the gate, must not leave it shut.
TEST_F(BattleRestore, ABuiltStateHoldsNoNextStepBack) {
    state.possibleMoves = PossibleMoves{.unitsCanMove = {1}};
    Open();
    EXPECT_TRUE(window.Controller().CanProcessNextGameAction());

    // Nobody unlocks this by hand, so only the restore can open the gate again.
    window.Controller().LockGameActionProcessing();
    window.Restorer().RestoreGameState();
    Answer(ComeUp());
    EXPECT_TRUE(window.Controller().CanProcessNextGameAction());
    EXPECT_THAT(Play({Attack(1, 5)}), ElementsAre("restored", "1 attacks 5"));
}

TEST_F(BattleRestore, ATableWithoutAStateChangesNothingAndNoTableEndsTheBattle) {
    Open();
    auto stateless = ComeUp();
    stateless.gameState = nullptr;
    ExpectError("came without its game state");
    table.PushMove(SlowMove());
    window.Restorer().RestoreGameState();
    Answer(stateless);
    // The answer brought no state to build, so the move that was under way plays to its end and
    // "restored" is missing.
    EXPECT_THAT(TakeShown(), ElementsAre("draw 13", "1 attacks 5"));

    window.Restorer().RestoreGameState();
    Answer({.result = table::OperationResult{ResultCode::TABLE_NOT_FOUND}});
    EXPECT_THAT(TakeShown(), ElementsAre("invalidated"));
}

TEST_F(BattleRestore, AStateThatCannotBeBuiltInvalidatesTheBattle) {
    std::vector broken(4, ComeUp());
    broken[0].gameState->partyState = "\xff";
    broken[1].gameState->partyState = "";
    broken[2].table->places[1].playerInfo = nullptr;
    broken[3].table->playerOnPlace = 3;
    for (const auto& comeUp : broken) {
        ExpectError("cannot be built");
        // Open reports the failure by returning false, and the window is told as well, whichever
        // part of the answer was unusable.
        EXPECT_FALSE(Open(comeUp));
        EXPECT_THAT(TakeShown(), ElementsAre("invalidated"));
    }
}

TEST_F(BattleRestore, ABattleWithoutABackgroundIsPlayedAllTheSame) {
    auto comeUp = ComeUp();
    comeUp.table->tableProfile->gameType = nullptr;
    // The missing game type costs an error in the log, but Open still succeeds and moves are
    // played.
    ExpectError("GameType not supported");
    EXPECT_TRUE(Open(comeUp));
    EXPECT_THAT(Play({Attack(1, 5)}), ElementsAre("1 attacks 5"));
}

TEST_F(BattleRestore, UnreadableMovesAndOtherTablesEventsAreDroppedWithoutARestore) {
    Open();
    ExpectError("Expected AtomicGameAction");
    // Damage cannot stand at the top of a move, only below an action. The whole move goes,
    // including the sound attack in front of it, which is why only "3 attacks 6" is shown.
    table.PushMove(MoveOf({Attack(1, 5), Damage(5, 1, 9)}));
    // The end of table 7 must not be taken for the end of this battle.
    table.Push(GameEvent{.eventType = TABLE_DESTROYED, .tableId = 7});
    table.PushEvent({.eventType = PLAYER_SESSION_PARAMETER_CHANGED});
    table.PushEvent({.eventType = TABLE_CHAT_MESSAGE});
    EXPECT_THAT(Play({Attack(3, 6)}), ElementsAre("3 attacks 6"));
    EXPECT_THAT(table.Requests(), IsEmpty());
}

TEST_F(BattleRestore, NothingTouchesABattleThatWasClosedInMidMove) {
    Open();
    table.PushMove(SlowMove());
    table.PushEvent({.eventType = PARTY_FINISHED});
    Refuse(ResultCode::GAME_MOVE_INVALID);
    // At this point a move is playing, a result is waiting and a rejection has come in, so all
    // three have to stop with the window.
    window.Object().Destroy();
    Step();
    table.Push(ComeUp());
    table.PushMove(SlowMove());
    Wait(3);
    // With the window gone there is no screen to ask, so the log has to show that neither the
    // answer nor the attack was handled.
    EXPECT_FALSE(Logged("On ComeUpResponse received"));
    EXPECT_FALSE(Logged("UNIT_ATTACK is finished"));
}

}  // namespace
}  // namespace mg::battle
