/*
 * Builds a battle from a hand-made state and checks what the battle logic does to the model, which
 * words reach the screen and in what order its events come. A test shapes `state` first and then
 * calls Open, which builds the model from it. After that it either calls Logic() directly or sends
 * whole moves through Play, and reads the outcome from On(place), the players, TakeShown and the
 * log.
 */
#include "battle/engine/battle_test.hpp"
#include "engine/async/clock.hpp"

namespace mg::battle {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

using BattleLogicTest = BattleTest;

constexpr auto kPoisoned = UnitEffectType::UE_POISONED;

TEST_F(BattleLogicTest, BuildsBothSidesFromAStateAndShowsEachEffectOnce) {
    state.currentTurnPlace = 2;
    state.possibleMoves = PossibleMoves{.isAllowGiveUpP2 = true};
    state.playerStates[0].unitStates[0].activeEffects = {{1, UnitEffectType::UE_STUNNING}, {2, kPoisoned}};
    // A unit at zero health is left off the board while its card state is kept, hence one unit but
    // two card states below.
    state.playerStates[0].unitStates[1].currHealthValue = 0;
    state.playerStates[0].spellHandStates[1].spellCard->useCondition = SpellCardUseCondition::SUC_UNIT_DAMAGE;
    ASSERT_TRUE(Open(ScriptedTable::ComeUp(state, 2)));

    EXPECT_EQ(window.Human().name, "Two");
    EXPECT_TRUE(window.Human().IsGiveUpAllowedForHuman());
    EXPECT_EQ(Logic().ActivePlayer(), &window.Controller().FirstPlayer());
    EXPECT_TRUE(window.Model().isArena);

    const PlayerModel& opponent = window.Controller().SecondPlayer().PlayerModel();
    // The offer goes to the human, who sits at place 2 here, so the model of the other player
    // holds none.
    EXPECT_EQ(opponent.PossibleMoves(), nullptr);
    EXPECT_EQ(opponent.units.size(), 1u);
    EXPECT_EQ(opponent.unitCardStateModels.size(), 2u);
    EXPECT_FALSE(opponent.spellHand[0]->IsSecret());
    EXPECT_TRUE(opponent.spellHand[1]->IsSecret());
    EXPECT_THAT(TakeShown(), ElementsAre("1 gains UE_STUNNING", "1 gains UE_POISONED"));
    // Showing the effects must not add them to the model a second time, which would make four.
    EXPECT_EQ(On(1).activeEffects.size(), 2u);
    EXPECT_TRUE(Logged("[StunningUnitEffectDecorator]: Knight movedInRound = true"));
}

TEST_F(BattleLogicTest, TheFirstMoverLosesItsLastMoveOfRoundOne) {
    struct Case {
        int round;
        int firstMover;
        bool isTutorial;
        bool knightMoved;
        bool archerLosesItsMove;
    };
    // The first row meets all the conditions and each later row breaks just one: the Knight has
    // yet to move, it is round 2, the other place went first, or the tutorial is on. Once the
    // Knight has moved, the unit at place 3 holds the side's last move, and EndTurn marks it as
    // used.
    for (const Case& each : {Case{1, 1, false, true, true},
                             {1, 1, false, false, false},
                             {2, 1, false, true, false},
                             {1, 2, false, true, false},
                             {1, 1, true, true, false}}) {
        state.roundNumber = each.round;
        state.gameConsts->firstMovePlace = each.firstMover;
        state.gameConsts->isTutorialEnabled = each.isTutorial;
        state.playerStates[0].unitStates[0].isMovedInRound = each.knightMoved;
        // Opening again for each row keeps the marks of the previous EndTurn out of the next case.
        Open();
        Logic().EndTurn();
        EXPECT_EQ(On(3).IsMovedInRound(), each.archerLosesItsMove);
    }
}

TEST_F(BattleLogicTest, TheEndOfATurnTakesTheMarksAwayBeforeItIsAnnounced) {
    Open();
    Words heard;
    // The word is captured by value because it is a parameter of the outer lambda and is gone once
    // that returns.
    const auto note = [&](std::string word) { return [&heard, word] { heard.push_back(word); }; };
    // The marks are set before anyone subscribes, or setting them would be heard too. The second
    // card gets no mark, so it has to stay silent.
    On(5).SetCanMove(true);
    window.Human().spellHand[0]->SetCanUse(true);
    const Subscription subscriptions[] = {
        Logic().OnPlayerEndTurn.Subscribe(note("ended")),
        window.Model().battleState.OnPlayerMoveCompleted.Subscribe(note("completed")),
        Logic().OnPlayerMoveReset.Subscribe(note("reset")),
        window.Human().spellHand[0]->OnCanUseChanged.Subscribe(note("card")),
        window.Human().spellHand[1]->OnCanUseChanged.Subscribe(note("unchanged card")),
        On(5).OnCanMoveChanged.Subscribe(note("unit")),
    };
    Logic().EndTurn();
    // This is EndTurn's own order, not that of the subscriptions, which begin with "ended".
    // Whoever hears "reset" or a later word finds the marks gone already.
    EXPECT_THAT(heard, ElementsAre("unit", "card", "reset", "completed", "ended"));
    EXPECT_EQ(window.Model().battleState.CurrentTurnPlace(), 0);
    EXPECT_FALSE(window.Human().IsActive());
}

TEST_F(BattleLogicTest, ADeltaCountsInPlaceOfTheGivenHealthExceptInAChangeOfHealth) {
    Open();
    Logic().ChangeUnitStats(1, {.healthValue = 6});
    EXPECT_EQ(On(1).currentHealthValue, 6);
    // 6 - 2 = 4: once a delta is given, the 99 beside it does not count.
    Logic().ChangeUnitStats(1, {.healthValue = 99, .healthDelta = -2});
    EXPECT_EQ(On(1).currentHealthValue, 4);
    const UnitCardState merged = Unit(1, "Knight", 8);
    // The delta is added to the merged state's 8, not to the 4 that the unit had before, so the
    // result is 9.
    Logic().ChangeUnitState(1, {.healthValue = 8, .healthDelta = 1}, &merged);
    EXPECT_EQ(On(1).currentHealthValue, 9);
    // Here the given health wins: the unit ends at 2, and the delta of -1 is not taken off again.
    Logic().ChangeUnitHealth(1, 2, -1, 0, false);
    EXPECT_EQ(On(1).currentHealthValue, 2);
    Logic().ResetUnitHealthDelta(1);
    EXPECT_EQ(On(1).healthDelta, 0);
}

TEST_F(BattleLogicTest, WhatContradictsTheModelThrowsAndChangesNothing) {
    Open();
    EXPECT_THAT([&] { Logic().ThrowSpellCard(1, ToModel(Card(99)), true, 0); },
                ThrowsMessage<std::runtime_error>(HasSubstr("Can't find the given card in hand")));
    // The card is looked up before anything is paid or laid down, so a failed throw leaves mana
    // and secrets as they were.
    EXPECT_EQ(window.Human().Mana(), 5);
    EXPECT_THAT(window.Human().ActiveSpellSecrets(), IsEmpty());
    EXPECT_THAT([&] { Logic().ShowUnit(2, Unit(8, "Ghost")); },
                ThrowsMessage<std::runtime_error>("Unit is not in the PlayerModel's list"));
    EXPECT_THAT([&] { Logic().ShowUnit(2, Unit(7, "Ghost", 0)); },
                ThrowsMessage<std::runtime_error>("Can't show unit Ghost at place 2, health value: 0"));

    // These two calls neither throw nor show anything, unlike the ones above; the unit at place 1
    // is on the board already.
    Logic().ShowUnit(1, Unit(1, "Ghost"));
    Logic().PerformUnitAttack(4, {5}, true);
    EXPECT_THAT(TakeShown(), IsEmpty());
}

TEST_F(BattleLogicTest, ADeadUnitStaysReadableUntilTheMoveEndsAndCanComeBack) {
    Open();
    const Tree poison{{.actionType = ADD_UNIT_EFFECT, .selectedUnitPlace = 5, .unitEffect = UnitEffect{1, kPoisoned}}};
    // The Golem dies in the first step, yet the third still names it as attacker and as the one to
    // be poisoned. Both pass without an error and without a word on the screen, because the unit
    // is removed only when the move is over.
    EXPECT_THAT(Play({Attack(1, 5, {Damage(5, 10, 0)}), Attack(3, 6), Attack(5, 1, {poison})}),
                ElementsAre("1 attacks 5", "5 health -10", "5 dies", "3 attacks 6"));
    EXPECT_TRUE(Logged("Removing dead unit Golem"));
    EXPECT_THROW(On(5), std::out_of_range);
    EXPECT_TRUE(On(7).isHide);

    const Tree rise{{.actionType = UNIT_CHANGE_STATE,
                     .selectedUnitPlace = 5,
                     .unitCurrHealth = 4,
                     .unitState = Unit(5, "Golem", 4)}};
    EXPECT_THAT(Play({{{.actionType = START_TURN, .currentTurnPlace = 2}, {rise}}}), ElementsAre("5 appears"));
    EXPECT_EQ(On(5).currentHealthValue, 4);
    // The unit comes back without the poison that it was given after its death.
    EXPECT_THAT(On(5).activeEffects, IsEmpty());
}

TEST_F(BattleLogicTest, TheMoveTimerCountsDownFromWhenItsEventArrived) {
    Open();
    // ElapsedTimeMs counts down here: it starts from the event's timeValue and reads as the time
    // left.
    const GameTimer& timer = window.Human().moveTimer;
    const Tree deal{{.actionType = ADD_SPELL, .spellCard = Card(13), .playerPlace = 1}};
    Clock::Current().SetTimeScale(2);
    table.PushMove(MoveOf({{{.actionType = START_TURN, .currentTurnPlace = 1}, {deal}}}));
    table.PushEvent({.eventType = TIMER_STARTED, .placeNumber = 1, .timeValue = 30'000});
    // If this timer were taken for the move timer, its 5 would replace the 30,000 and the first
    // check below would fail.
    table.PushEvent(
        {.eventType = TIMER_STARTED, .placeNumber = 1, .timeValue = 5, .timerType = GameEvent::Timer::PARTY});

    ScriptedTable::StepUntil([&] { return timer.IsStarted(); });
    EXPECT_NEAR(timer.ElapsedTimeMs(), 30'000 - 900, 20) << "it waited for the deal, at double speed";
    // Sixty steps take 1000 ms off, from about 29,100 to 28,100.
    ScriptedTable::Step(60);
    EXPECT_NEAR(timer.ElapsedTimeMs(), 30'000 - 1900, 20);

    table.PushEvent({.eventType = TIMER_STOPED, .placeNumber = 1});
    Settle();
    EXPECT_FALSE(timer.IsStarted());
}

}  // namespace
}  // namespace mg::battle
