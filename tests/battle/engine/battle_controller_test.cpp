/*
 * Feeds scripted server moves to the battle window and compares, in order, what it shows and what
 * it sends back. A move is a list of trees, each an action with the actions it caused below it.
 * Steps that were shown come back as short strings, and outgoing messages are taken from the
 * scripted table. Open brings the battle up from the prepared state, so a test changes that state
 * first, and a second Open acts as a restore. The hint test at the end stands apart and drives the
 * banners directly, without a table.
 */
#include "battle/engine/battle_test.hpp"
#include "battle/engine/services/battle_hint_service.hpp"
#include "engine/animation/timeline/timeline_player.hpp"
#include "engine/render/group.hpp"
#include "engine/text/text.hpp"
#include "protocol/codec/proto_helper.hpp"

namespace mg::battle {
namespace {

using protocol::battle::Move;
using testing::ElementsAre;
using testing::IsEmpty;

class BattlePlay : public BattleTest {
protected:
    // The hits become children of the effect. An empty list of targets makes the effect an
    // untargeted one.
    static Tree Effect(int seat, int card, SpellEffectType type, PlaceNumbers targets, std::vector<Tree> hits = {}) {
        return {{.actionType = SPELL_EFFECT,
                 .targetUnitPlaces = targets,
                 .playerPlace = seat,
                 .ownerNumber = card,
                 .spellEffect = type},
                hits};
    }
    // Used both for what the server announces and for what the client is expected to request, so
    // the two have the same form.
    static Parameter AutoMove(bool isOn) {
        return {"player_automove", protocol::parameter::TypeValue{.boolVal = isOn},
                protocol::parameter::ParamType::BOOLEAN};
    }

    // Settles before it returns, so the next line of a test already sees the change.
    void SetAutoMove(int seat, bool isOn) {
        table.PushEvent({.eventType = PLAYER_SESSION_PARAMETER_CHANGED,
                         .placeNumber = seat,
                         .playerSessionParameter = AutoMove(isOn)});
        Settle();
    }
    // Takes the next move that was sent and returns its first action. The table and party ids are
    // checked here, so each test that uses it checks them too. A message without move data makes
    // value() throw.
    GameAction TakeAction() {
        const auto sent = table.Take<table::GameMove>();
        EXPECT_EQ(sent.tableId, ScriptedTable::kTableId);
        EXPECT_EQ(sent.partyId, ScriptedTable::kPartyId);
        return protocol::ProtoHelper::Deserialize<GameMove>(sent.moveData.value()).gameActions[0];
    }
};

constexpr auto SE_DAMAGE = SpellEffectType::SE_DAMAGE;

TEST_F(BattlePlay, ASecretFiresBeforeTheAttackThatSetItOff) {
    Open();
    // In the tree the trap comes after the attack's own damage, yet it has to be shown before the
    // attack. The numbers of Damage are the place, the loss and the health left.
    const Tree trap{{.actionType = USE_SECRET, .spellCard = Card(22, "BearTrap"), .playerPlace = 2},
                    {Effect(2, 22, SE_DAMAGE, {1}, {Damage(1, 2, 8)})}};
    EXPECT_THAT(Play({Attack(1, 5, {Damage(5, 3, 7), trap})}),
                ElementsAre("reveal 22", "BearTrap(SE_DAMAGE)", "1 health -2", "1 attacks 5", "5 health -3"));
    // The opponent starts with the secrets 22 and 23, and only 22 has been used up.
    EXPECT_EQ(window.Controller().SecondPlayer().PlayerModel().ActiveSpellSecrets().size(), 1u);
    EXPECT_TRUE(On(1).IsMovedInRound());
}

TEST_F(BattlePlay, TheSwarmHitsItsTargetsOneAtATime) {
    Open();
    // Place 5 is a target twice, and each hit must wait for its own effect. Its health goes from
    // 10 to 9 with the first hit and to 6 with the last.
    const Tree swarm{
        {.actionType = USE_SPELL, .playerMana = 1, .spellCard = Card(12, "SwarmOfBeetles"), .playerPlace = 1},
        {Effect(1, 12, SE_DAMAGE, {5, 6, 5}, {Damage(5, 1, 9), Damage(6, 2, 8), Damage(5, 3, 6)})}};
    const std::string effect = "SwarmOfBeetles(SE_DAMAGE)";
    EXPECT_THAT(Play({swarm}),
                ElementsAre("throw 12", effect, "5 health -1", effect, "6 health -2", effect, "5 health -3"));
    // The mana comes from the action's playerMana and is not worked out by the client.
    EXPECT_EQ(window.Human().Mana(), 1);
}

TEST_F(BattlePlay, HeroesAndUntargetedSpellsHaveEffectsOfTheirOwn) {
    Open();
    // Without targets the effect takes its "-NT" form and comes after both cancelled secrets. The
    // damage effect that closes the move is expected to show nothing.
    const Tree unveil{{.actionType = USE_SPELL, .spellCard = Card(11, "Unveil"), .playerPlace = 1},
                      {Effect(1, 11, SpellEffectType::SE_CANCEL_ENEMY_SECRETS, {})}};
    EXPECT_THAT(Play({unveil,
                      {{.actionType = HERO_ABILITY, .playerPlace = 1}},
                      {{.actionType = HERO_ABILITY, .playerPlace = 2}},
                      Effect(1, 11, SE_DAMAGE, {5})}),
                ElementsAre("throw 11", "cancel 22", "cancel 23", "Unveil(SE_CANCEL_ENEMY_SECRETS)-NT", "CLERIC",
                            "WITCH mirrored"));
}

TEST_F(BattlePlay, AUnitLivesToShowItsDeathAbilityAndTheResultComesLast) {
    Open();
    // Unit 5 is at zero health before its ability runs, so its death has to wait until the ability
    // has been shown. The end of the party is announced twice, but one result is expected, after
    // the deaths.
    const Tree blast{{.actionType = UNIT_ABILITY, .selectedUnitPlace = 5, .targetUnitPlaces = {1}}, {Damage(1, 10, 0)}};
    table.PushMove(MoveOf({Attack(1, 5, {Damage(5, 10, 0), blast})}));
    table.PushEvent({.eventType = PARTY_FINISHED});
    table.PushEvent({.eventType = PARTY_FINISHED});
    Settle();
    EXPECT_THAT(TakeShown(), ElementsAre("1 attacks 5", "5 health -10", "5 uses its ability on 1", "1 health -10",
                                         "5 dies", "1 dies", "result"));
}

TEST_F(BattlePlay, AClosedGateHoldsTheQueueAndTheFirstReleaseOpensIt) {
    Open();
    // Locks twice and is released once below, so locks do not add up. The turn's own damage is
    // still shown, and only the next move is held back. The subscription is kept in a variable so
    // that it lasts for the whole test.
    const auto locks = window.Controller().OnPlayerReceivedTurnAndCanMakeMoves.Subscribe([this] {
        window.Controller().LockGameActionProcessing();
        window.Controller().LockGameActionProcessing();
    });
    table.PushMove(MoveOf({{{.actionType = START_TURN, .currentTurnPlace = 2}, {Damage(5, 1, 9)}}}));
    table.PushMove(MoveOf({Attack(5, 1)}));
    Wait(1);
    EXPECT_THAT(TakeShown(), ElementsAre("5 health -1"));

    window.Controller().ReleaseGameActionProcessing();
    Settle();
    EXPECT_THAT(TakeShown(), ElementsAre("5 attacks 1"));
}

TEST_F(BattlePlay, TheTurnEndsByItselfWhenNothingElseIsWorthDoing) {
    const PossibleMoves onlyEnd{.isEndTurnAvailable = true};
    const PossibleMoves withHero{.heroMove = Move{}, .isEndTurnAvailable = true};
    struct Case {
        PossibleMoves moves;
        HeroClass hero;
        bool isTutorial;
        bool ends;
    };
    // The turn ends if ending it is allowed and no other move counts. A cleric's hero move counts
    // and an assassin's does not, a spell counts for the assassin too, and a tutorial never ends
    // the turn by itself. Without permission to end the turn nothing happens, even when there is
    // no other move.
    for (const Case& each : {Case{onlyEnd, HeroClass::CLERIC, false, true},
                             {onlyEnd, HeroClass::CLERIC, true, false},
                             {withHero, HeroClass::CLERIC, false, false},
                             {withHero, HeroClass::ASSASSIN, false, true},
                             {{.spellMoves = {Move{}}, .isEndTurnAvailable = true}, HeroClass::ASSASSIN, false, false},
                             {{}, HeroClass::CLERIC, false, false}}) {
        // Both values are set in every round, as the state carries over from one case to the next.
        state.playerStates[0].heroState = Hero(each.hero);
        state.gameConsts->isTutorialEnabled = each.isTutorial;
        Open();
        Play({Offer(each.moves)});
        EXPECT_EQ(window.offered == nullptr, each.ends);
        if (each.ends) {
            EXPECT_EQ(TakeAction().actionType, END_TURN);
            Play({Offer(withHero)});
            EXPECT_EQ(window.Human().PossibleMoves(), nullptr) << "an offer that crosses the end of the turn is late";
        }
        // In the cases that do not end the turn nothing may have been sent at all. In the others
        // the end of the turn, taken above, must be the only message.
        EXPECT_THAT(table.Requests(), IsEmpty());
    }
}

TEST_F(BattlePlay, AutoMoveIsPacedByTheClientAndCanBeSwitchedOffInMidTurn) {
    Open();
    window.Controller().RequestHumanAutoMoveChange(true);
    EXPECT_EQ(table.Take<table::SetPlayerSessionParameterRequest>(),
              (table::SetPlayerSessionParameterRequest{ScriptedTable::kTableId, AutoMove(true)}));
    SetAutoMove(2, true);
    // Still off after the request above and after the other seat's change. The switch follows the
    // server's event for this seat, not the click.
    EXPECT_FALSE(window.Controller().FirstPlayer().AutoMove());
    SetAutoMove(1, true);
    EXPECT_THAT(table.Requests(), IsEmpty());

    // Both moves are queued before anything is processed, so the client can answer them with one
    // notice. The notice carries no move data, as the server chooses the moves.
    table.PushMove(MoveOf({Attack(1, 5), Offer({.isEndTurnAvailable = true})}));
    table.PushMove(MoveOf({Attack(3, 5), Offer({.isEndTurnAvailable = true})}));
    Settle();
    EXPECT_EQ(table.Take<table::GameMove>(),
              (table::GameMove{ScriptedTable::kTableId, std::nullopt, ScriptedTable::kPartyId, true}));
    EXPECT_EQ(window.offered, nullptr);
    EXPECT_FALSE(window.canEndTurn);

    // The offer that was held back comes up now. It allows nothing but ending the turn, which
    // would normally end it by itself, but here the player gets to decide.
    SetAutoMove(1, false);
    EXPECT_NE(window.offered, nullptr);
    EXPECT_TRUE(window.canEndTurn);
    EXPECT_TRUE(window.Human().IsActive());
    EXPECT_THAT(table.Requests(), IsEmpty()) << "one notice for both moves, and no automatic end of the turn";
}

TEST_F(BattlePlay, ARestoreResetsTheSessionParametersThatItDoesNotName) {
    auto comeUp = ComeUp();
    // The unknown parameter stands first to show that it is logged and passed over, and that the
    // one after it is still applied.
    comeUp.table->places[0].playerSessionParameters = {{.name = "unheard_of"}, AutoMove(true)};
    ExpectError("Not found unheard_of, but it tries to be changed to");
    Open(comeUp);
    EXPECT_TRUE(window.Controller().FirstPlayer().AutoMove());
    EXPECT_TRUE(window.Model().battleState.IsPlayerMoveCompleted());

    // This state names no parameters, so what the previous restore switched on must go back to its
    // default.
    Open();
    EXPECT_FALSE(window.Controller().FirstPlayer().AutoMove());
    EXPECT_FALSE(window.Model().battleState.IsPlayerMoveCompleted());
}

TEST_F(BattlePlay, MovesGoOutWithTheIdsOfTheFirstState) {
    Open();
    auto later = ComeUp();
    // The later state brings another party id. TakeAction compares each move with the original
    // one, which is where this test gets its result.
    later.gameState->partyId = 43;
    Open(later);

    window.Sender().SendAttackTargetsGameMove(1, {6, 5});
    window.Sender().SendUseCardGameMove(11, {});
    window.Sender().SendGiveUpGameMove();
    EXPECT_EQ(TakeAction(),
              (GameAction{.actionType = UNIT_ATTACK, .selectedUnitPlace = 1, .targetUnitPlaces = {6, 5}}));
    EXPECT_EQ(TakeAction(), (GameAction{.actionType = USE_SPELL, .selectedSpellNumber = 11}));
    EXPECT_EQ(TakeAction(), (GameAction{.actionType = GIVE_UP}));
    // Of the three moves only playing the card shows something at once, before any answer from the
    // server.
    EXPECT_THAT(TakeShown(), ElementsAre("pick 11"));
}

using Hints = GameTest;

TEST_F(Hints, ShowingRestartsABannerAndHidingAllSparesTheUninterruptable) {
    // The timeline lasts 2 seconds, so after the wait of 1 second below a banner is still in the
    // middle of it.
    const auto banner = [this](const std::string& attributes) -> BattleHint& {
        return Spawn("<Object><BattleHint " + attributes + R"( content="Label" message="Label" timeline="."/>
                        <TimelinePlayer><Timeline duration="2"/></TimelinePlayer>
                        <Text name="Label" active="false"/>
                      </Object>)")
            .Get<BattleHint>();
    };
    BattleHint& simple = banner(R"(interruptable="false")");
    BattleHint& yourMove = banner(R"(hintType="YourMove")");
    Group& group = Spawn("<Group/>").Get<Group>();
    BattleHintService hints(&group, {&simple, &yourMove});

    hints.ShowHint(BattleHintType::YourMove, "Go");
    hints.ShowHint(BattleHintType::Simple, "First");
    Wait(1);
    // Shown again while it is running, so the text changes and the time goes back to 0. No time
    // passes after this, which is why the checks can ask for exactly 0.
    hints.ShowHint(BattleHintType::Simple, "Second");
    hints.HideAllHints();
    // Hides the group through its alpha and stops nothing, so the uninterruptable banner goes on
    // playing unseen.
    hints.SetHintsVisible(false);

    EXPECT_EQ(simple.Object().FindInChildren<Text>()->text, "Second");
    EXPECT_EQ(simple.Object().Get<TimelinePlayer>().Time(), 0);
    EXPECT_TRUE(simple.Object().Get<TimelinePlayer>().IsPlaying());
    // The label is inactive again, and the search does not return inactive objects.
    EXPECT_EQ(yourMove.Object().FindInChildren<Text>(), nullptr);
    EXPECT_EQ(group.alpha, 0);
    // No banner was given for this type, and asking for one is an error even when it is only to be
    // hidden.
    EXPECT_THROW(hints.HideHint(BattleHintType::EndMove), std::logic_error);
}

}  // namespace
}  // namespace mg::battle
