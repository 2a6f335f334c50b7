/*
 * Plays table battles on a server with a controlled clock and checks their course, their awards
 * and the ways to start them. A battle is stored on the server and driven by due moments: Wake or
 * Pass moves the clock to them, and the server then starts rounds, plays for the computer or runs
 * a turn out. What the client would see gathers in the inbox, which Events turns into short names
 * for comparing order. The fixture keeps the id of the current table for its moves and event
 * checks, so a test that starts a battle without Begin has to set it before using them.
 */
#include <gmock/gmock.h>

#include "protocol/account/money.hpp"
#include "protocol/cards/cards.hpp"
#include "protocol/cards/shop.hpp"
#include "protocol/modes/adventure.hpp"
#include "protocol/table/battle.hpp"
#include "server/server_test.hpp"
#include "server/player/teams.hpp"
#include "server/rules/opponent.hpp"
#include "server/services/adventure_service.hpp"
#include "server/services/table_records.hpp"

namespace mg::server {
namespace {

using namespace protocol::adventure;
using namespace protocol::table;
namespace battle = protocol::battle;
namespace ProtoHelper = protocol::ProtoHelper;
using Lines = std::vector<std::string>;
using testing::ElementsAre;

class Battles : public ServerTest {
protected:
    Battles() { Send(protocol::money::UserCashSubscribe{LogIn()}); }

    // The first battle of the road, against the clock.
    void Begin(int seat = 1, bool humanMovesFirst = true) {
        // Builds the match from the content and starts it inside the server, so no
        // StartBattleRequest with its checks and energy comes into play. Seat and first mover can
        // be chosen for the same reason.
        Match match = AdventureMatch(zone, zone.battles[0], content.catalogue.Starter().deck);
        match.terms.seat = seat;
        match.humanMovesFirst = humanMovesFirst;
        server->Arrange([&](Call& call) { StartBattle(call, match); });
        tableId = Take<ComeUpSpectatorResponse>().table->tableId;
    }

    // Jumps exactly to the next due moment, however far off it is. If nothing is due, value()
    // throws and the test fails, so it cannot be used while the battle waits for the client alone.
    void Wake(int times = 1) {
        for (int i = 0; i < times; ++i) Pass(server->TimeUntilDue().value());
    }

    void Win() {
        // Drops what the battle has sent so far, so that the messages found afterwards are those
        // of its end.
        Current().inbox.clear();
        server->Arrange([](Call& call) { DecideBattle(call, true); });
    }

    // Sends an action with no unit, spell or target filled in. That is complete for a give-up and
    // is refused for a spell.
    void Move(battle::GameActionType type) {
        const battle::GameMove move{.gameActions = {battle::GameAction{.actionType = type}}};
        Send(GameMove{.tableId = tableId, .moveData = ProtoHelper::Serialize(move)});
    }

    // Refused moves come back as errors, which the test then finds among the events.
    void Move(battle::GameActionType type, int actor, std::vector<int> targets) {
        // The actor is a unit's place for an attack but a spell's number for a spell, and the
        // other field stays 0. Move(UNIT_ATTACK, 1, {5}) sends unit 1 against unit 5.
        const bool isSpell = type == battle::GameActionType::USE_SPELL;
        const battle::GameAction action{.actionType = type,
                                        .selectedUnitPlace = isSpell ? 0 : actor,
                                        .targetUnitPlaces = std::move(targets),
                                        .selectedSpellNumber = isSpell ? actor : 0};
        const battle::GameMove move{.gameActions = {action}};
        Send(GameMove{.tableId = tableId, .moveData = ProtoHelper::Serialize(move)});
    }

    // Copies the battle out of the store, so a test may read it, or even play it on, without
    // touching the stored one. It throws if the player has no table.
    rules::BattleState Board() {
        rules::BattleState state;
        server->Arrange([&](Call& call) { state = call.store.FindTable(call.session.player).value().battle; });
        return state;
    }

    // Lets the computer play until the human is on turn, and returns the round.
    int ToMyTurn() {
        // The board is read again after each wake, because the phase and the seat on turn change
        // with it. The check is for seat 1, so this fits battles in which the human sits there.
        for (rules::BattleState state = Board();; state = Board()) {
            if (state.phase == rules::Phase::Turn && state.turnSeat == 1) return state.round;
            Wake();
        }
    }

    void SetAutoMove(bool on) { Send(SetPlayerSessionParameterRequest{tableId, FlagParameter("player_automove", on)}); }

    // Empties the inbox. A move goes by its first action, with "!" if it was made for the human.
    Lines Events() {
        Lines lines;
        // The exchange hands over the whole inbox and leaves an empty one, so a call reports just
        // what has come since the last.
        for (const protocol::AnyMessage& message : std::exchange(Current().inbox, {})) {
            const GameEvent* event = message.As<GameEvent>();
            // An event for another table fails the test here, whatever the caller goes on to
            // compare.
            if (event) EXPECT_EQ(event->tableId, tableId);
            if (event && event->gameMoveData) {
                const auto move = ProtoHelper::Deserialize<battle::GameMove>(*event->gameMoveData);
                // An end of turn that the server made for the human reads "END_TURN!", and the
                // same move without that mark reads "END_TURN". Events without a move go by their
                // event type, other messages by the name of their type.
                lines.push_back(NameOf(move.gameActions[0].actionType) + (move.isMovePerHuman ? "!" : ""));
            } else {
                lines.push_back(event ? NameOf(event->eventType) : std::string(message.Type().name));
            }
        }
        return lines;
    }

    void PassBattles(int count) {
        Arrange([&](Player& player) {
            // Indexing creates the entry with a default value. That the entry is there is what
            // opens the road; no star count is set.
            for (int number = 1; number <= count; ++number) player.adventure.stars[zone.name][number];
        });
    }

    const AdventureZone& zone = content.adventure.zones[0];
    std::int64_t tableId = 0;
};

TEST_F(Battles, ATurnStartsItsTimerRefusesAnIllegalMoveAndIsLostWhenTheTimerRunsOut) {
    Begin();
    // The first wake starts the round and the second brings the human's turn with its timer.
    Wake(2);
    EXPECT_THAT(Events(), ElementsAre("PARTY_STARTED", "START_ROUND", "PLACEMENT_CARDS", "TIMER_STARTED"));

    Move(battle::GameActionType::USE_SPELL);
    const auto error = Take<GameMoveError>();
    EXPECT_EQ(error.result->resultCode, protocol::table::ResultCode::GAME_MOVE_INVALID);
    EXPECT_EQ(error.tableId, tableId);
    // The client's word that it has shown a move, for this table or for an unknown one, brings no
    // event during the human's turn and does not stop the timer.
    Send(GameMove{.tableId = tableId, .isAnimationFinished = true});
    Send(GameMove{.tableId = tableId + 1, .isAnimationFinished = true});
    // Stops one second before the timer ends, so the come-up below has to report 1000 milliseconds
    // left.
    Pass(kTurnTime - 1s);
    EXPECT_EQ(Events(), Lines{});

    Ask(ComeUpSpectatorRequest{tableId});
    EXPECT_EQ(Take<GameEvent>().timeValue, 1000);
    Pass(1s);
    // The time is up, and the server moves in the human's place, which the "!" shows.
    EXPECT_THAT(Events(), ElementsAre("TIMER_STOPED", testing::EndsWith("!")));
}

TEST_F(Battles, TheComputerWaitsForItsMovesToBeShownAndHalfAsLongAtDoubleSpeed) {
    const auto timeOfOpening = [&](bool doubleSpeed) {
        // The computer moves first, so the wake below plays an opening and the next due moment is
        // the pause for showing it.
        Begin(1, false);
        Send(SetPlayerSessionParameterRequest{tableId, FlagParameter("bot_speed", doubleSpeed)});
        Wake();
        return server->TimeUntilDue().value();
    };
    const Duration normal = timeOfOpening(false);
    // Without this the comparison of halves would also hold for two pauses of 0.
    EXPECT_GT(normal, 0s);
    EXPECT_EQ(timeOfOpening(true), normal / 2);
}

TEST_F(Battles, AutoMovePlaysOneMoveForEachThatWasShownAndEndsWithTheAwardsBeforeTheResult) {
    Begin(2);
    Wake(2);
    Events();
    SetAutoMove(true);
    // Automatic play makes a single move and then waits for the client to report it shown, so five
    // seconds bring no second one.
    Pass(5s);
    EXPECT_THAT(Events(), ElementsAre("PLAYER_SESSION_PARAMETER_CHANGED", testing::EndsWith("!")));

    SetAutoMove(false);
    Pass(20s);
    EXPECT_THAT(Events(), ElementsAre("PLAYER_SESSION_PARAMETER_CHANGED"));
    SetAutoMove(true);
    Wake(2);  // the second time without a word from the client

    Lines events = Events();
    // The client's report is what drives the battle on: one report, then the events it set off,
    // until a batch holds the result.
    while (std::ranges::count(events, "BattleResultNotify") == 0) {
        // A batch that ended with a timer event would mean that play had stopped to wait for the
        // human although automatic moves are on.
        ASSERT_THAT(events.back(), testing::Not(testing::StartsWith("TIMER")));
        Send(GameMove{.tableId = tableId, .isAnimationFinished = true});
        events = Events();
        // An empty batch would make the next look at its last event invalid, and the loop would
        // have nothing to go on.
        ASSERT_FALSE(events.empty());
    }
    // Merges equal neighbours, so the comparison does not depend on how often the last batch
    // repeats an event in a row.
    events.erase(std::unique(events.begin(), events.end()), events.end());
    EXPECT_THAT(events,
                ElementsAre(testing::_, "TIMER_STOPED", "PARTY_FINISHED", "UserCashNotification",
                            "UserExperienceChangedNotification", "UpdateCardCollectionNotify", "BattleResultNotify",
                            "UserBattlePassChangedNotify", "QuestUpdatedNotification"));
    // No due moment may outlive the battle, and its table has to be gone.
    EXPECT_EQ(server->TimeUntilDue(), std::nullopt);
    EXPECT_EQ(Try(ComeUpSpectatorRequest{tableId}), "TABLE_NOT_FOUND");
}

TEST_F(Battles, ABattleWaitsThroughARestartOfTheServerForItsOwnPlayer) {
    Begin();
    Wake(2);
    // Kept as the serialized string, so the comparison after the restart covers the whole state
    // and not chosen fields.
    const auto state = Ask(ComeUpSpectatorRequest{tableId}).gameState->partyState;
    Restart();
    Pass(24h);
    // Another player's login must not open the table, even by its right id.
    LogIn("somebody else");
    EXPECT_EQ(Try(ComeUpSpectatorRequest{tableId}), "TABLE_NOT_FOUND");

    Pass(1s);
    LogIn();
    EXPECT_THAT(Ask(PlayerTablesRequest{100}).tableIds, ElementsAre(tableId));
    EXPECT_EQ(Ask(ComeUpSpectatorRequest{tableId}).gameState->partyState, state);
    // A day has passed on the clock, yet the human is still offered moves: the turn did not run
    // out while its player was away. At least half a minute has to be left on the timer too.
    EXPECT_TRUE(ProtoHelper::Deserialize<battle::GameState>(*state).possibleMoves);
    EXPECT_GE(Take<GameEvent>().timeValue, 30'000);

    // Taken before the give-up to show that a loss leaves the purse exactly as it was.
    const Purse purse = Saved().purse;
    Move(battle::GameActionType::GIVE_UP);
    const auto result = Take<BattleResultNotify>();
    EXPECT_FALSE(result.isWin);
    EXPECT_EQ(result.progress->battleNumber, 1);
    EXPECT_EQ(Saved().purse, purse);
    EXPECT_EQ(Saved().scores["ADVENTURE"], (Score{1, 0, 1}));
}

// The server is killed after it has stored a win and before the client has heard a word of it.
TEST_F(Battles, AWinThatTheServerDiedBeforeTellingIsToldAtTheNextComeUpOnceAndPaidOnce) {
    Begin();
    const Purse before = Saved().purse;
    // Arms a crash at the moment the result would be sent, which is after the win has been stored,
    // as the saved purse shows below.
    switches.faults.push_back({.kind = Fault::Kind::Crash, .message = "BattleResultNotify"});
    Win();
    EXPECT_TRUE(Current().closed);
    EXPECT_THAT(Waiting(), testing::IsEmpty());
    const Purse paid = Saved().purse;
    EXPECT_GT(paid.silver, before.silver);

    Restart();
    LogIn();
    EXPECT_THAT(Ask(PlayerTablesRequest{100}).tableIds, ElementsAre(tableId));
    const auto comeUp = Ask(ComeUpSpectatorRequest{tableId});
    EXPECT_EQ(comeUp.table->tableId, tableId);
    // The table can still be come up on, but its battle is over, so it offers no moves. The end
    // and the result follow as if they had just happened.
    EXPECT_FALSE(ProtoHelper::Deserialize<battle::GameState>(*comeUp.gameState->partyState).possibleMoves);
    EXPECT_EQ(Take<GameEvent>().eventType, EventType::PARTY_FINISHED);
    const auto result = Take<BattleResultNotify>();
    EXPECT_TRUE(result.isWin);
    EXPECT_EQ(result.silverAward, paid.silver - before.silver);
    // Telling the result reports the silver that was paid before the crash and must not pay it
    // again.
    EXPECT_EQ(Saved().purse, paid);

    // Told once: the next login finds nothing to come up on.
    LogIn();
    EXPECT_THAT(Ask(PlayerTablesRequest{100}).tableIds, testing::IsEmpty());
    EXPECT_EQ(Try(ComeUpSpectatorRequest{tableId}), "TABLE_NOT_FOUND");
}

TEST_F(Battles, ABattleStartedAfterAnUntoldEndTakesItsPlace) {
    Begin();
    switches.faults.push_back({.kind = Fault::Kind::Crash, .message = "BattleResultNotify"});
    Win();
    Restart();
    LogIn();
    // Begin overwrites the fixture's id, so the old one has to be kept aside first.
    const std::int64_t ended = tableId;
    Begin();
    EXPECT_NE(tableId, ended);
    EXPECT_THAT(Ask(PlayerTablesRequest{100}).tableIds, ElementsAre(tableId));
    EXPECT_EQ(Try(ComeUpSpectatorRequest{ended}), "TABLE_NOT_FOUND");
}

// A unit at its top level has nothing more to learn: the spoils pass it by, and do not name it.
TEST_F(Battles, AWinTrainsTheDeckButAUnitAtItsTopLevel) {
    // The Knight is in the deck but cannot gain a level, which makes it the one unit missing from
    // the expected map.
    Arrange([](Player& player) { player.cards["Knight"].level = kMaxCardLevel; });
    const Player before = Saved();
    Begin();
    Win();
    std::map<std::string, int> trained;
    for (const BattleResultCard& card : Take<BattleResultNotify>().cards)
        if (card.type == protocol::adventure::CardType::UNIT) trained[card.cardName] = card.expOrLevel;
    // It is the first win of this battle, so its extra experience comes on top of the usual. The
    // three other units get the full sum and not a share.
    const int points = zone.battles[0].win.unitExperience + zone.battles[0].firstWin.unitExperience;
    EXPECT_EQ(trained, (std::map<std::string, int>{{"Golem", points}, {"Lamplighter", points}, {"Rocketman", points}}));
    EXPECT_EQ(Saved().cards["Knight"].points, before.cards.at("Knight").points);
    EXPECT_EQ(Saved().cards["Golem"].points, before.cards.at("Golem").points + points);
}

TEST_F(Battles, TheRoadOpensBattleByBattleAndAFirstWinPaysOnce) {
    // A battle that exists but is not open yet and one that does not exist are refused with
    // different codes.
    EXPECT_EQ(Try(StartBattleRequest{"Zone1", 2}), "START_BATTLE_FAILED");
    EXPECT_EQ(Try(StartBattleRequest{"Zone1", 99}), "BATTLE_NOT_FOUND");
    const AdventureBattle& boss = zone.battles.back();
    PassBattles(boss.number - 1);

    Send(StartBattleRequest{"Zone1", boss.number});
    EXPECT_EQ(Waiting(),
              (Names{"UserEnergyChangedNotification", "StartBattleResponse", "ComeUpSpectatorResponse", "GameEvent"}));
    Current().inbox.clear();
    // Battle 1 is open, so what refuses it is the battle still running.
    EXPECT_EQ(Try(StartBattleRequest{"Zone1", 1}), "START_BATTLE_FAILED");
    const Purse before = Saved().purse;
    Win();
    const auto first = Take<BattleResultNotify>();
    EXPECT_EQ(first.stars, 3);
    EXPECT_EQ(*first.progress, (UserProgress{"Zone2", 2, 1}));
    EXPECT_EQ(first.goldAward, boss.win.gold + boss.firstWin.gold);
    EXPECT_EQ(Saved().purse.gold, before.gold + first.goldAward);
    EXPECT_TRUE(std::ranges::any_of(first.cards, &BattleResultCard::isNewCard));

    // The second win of the same battle pays the usual gold alone and names just the units of the
    // deck, with no new card. The Knight's total of two wins and one first win also shows that it
    // began with no points.
    Ask(StartBattleRequest{"Zone1", boss.number});
    Win();
    const auto second = Take<BattleResultNotify>();
    EXPECT_EQ(second.goldAward, boss.win.gold);
    EXPECT_EQ(second.cards.size(), std::size_t{kDeckUnits});
    EXPECT_EQ(Saved().cards["Knight"].points, 2 * boss.win.unitExperience + boss.firstWin.unitExperience);

    const auto next = Ask(AdventureInfoRequest{}).zones[1];
    EXPECT_TRUE(next.battles[0].isAccessible);
    EXPECT_FALSE(next.battles[1].isAccessible);
    // Zone2 has just been found open at its first battle, so the refusal comes from the gap in the
    // deck.
    Arrange([](Player& player) { player.decks[1].units[2].clear(); });
    EXPECT_EQ(Try(StartBattleRequest{"Zone2", 1}), "START_BATTLE_FAILED");
}

TEST_F(Battles, WithoutEnergyABattleCostsGoldOrAVideo) {
    const int price = Ask(AdventureInfoRequest{}).refillEnergyCost;
    // Leaves no energy and a chosen amount of gold, so that starting a battle hangs on paying for
    // a refill.
    const auto drain = [&](int gold) {
        Arrange([&](Player& player) {
            player.energy.points = 0;
            player.purse.gold = gold;
        });
    };
    drain(price - 1);
    EXPECT_EQ(Try(StartBattleRequest{"Zone1", 1}), "START_BATTLE_FAILED");
    drain(price);
    EXPECT_EQ(Ask(StartBattleRequest{"Zone1", 1}).refillEnergyCount, 1);
    EXPECT_EQ(Saved().purse.gold, 0);
    // Ends the running battle and also opens battle 2, which the steps below need.
    Win();

    drain(0);
    EXPECT_EQ(Try(RefillEnergyByAdvRequest{"Zone1", 2}), "OK");
    EXPECT_EQ(Try(RefillEnergyByAdvRequest{"Zone1", 2}), "REFILL_ENERGY_BY_ADVERTISEMENT_UNAVAILABLE");
    EXPECT_EQ(Try(StartBattleRequest{"Zone1", 2}), "OK");
    // Waits as long as the server itself said, after which the video has to be on offer again.
    Pass(Duration(Ask(CheckAvailabilityRefillEnergyByAdvRequest{"Zone1", 2}).availableTimeout));
    EXPECT_EQ(Try(CheckAvailabilityRefillEnergyByAdvRequest{"Zone1", 2}), "OK");
    // A full refill period later the paid refill is no longer counted.
    Pass(content.account.refillPeriod);
    EXPECT_EQ(Ask(AdventureInfoRequest{}).refillEnergyCount, 0);
}

TEST_F(Battles, ExpressBattlesCostWhatTheClientWorksOut) {
    // Battle 1 is open to play but has not been won, and express battles need a win first.
    EXPECT_EQ(Try(StartAutoBattleRequest{"Zone1", 1, 1}), "START_BATTLE_FAILED");
    PassBattles(1);
    const auto& prices = content.adventure.refillPrices;
    ASSERT_EQ(prices[0].refills, 1);
    const int one = zone.battles[0].expressGold, cheap = prices[0].gold, dear = prices[1].gold;
    const int most = prices.back().refills;
    // Ten energy carries one battle, and a further one takes a refill. With 1 refill used, 10
    // energy and 3 battles, two refills are due: the first is cheap, the second dear, so the sum
    // is 3 * one + cheap + dear. Running out of refills partway refuses the whole request, as with
    // most - 1 used.
    const struct {
        int used, energy, battles, gold;  // 0 gold: refused
    } cases[] = {
        {0, 10, 1, one},
        {1, 10, 3, 3 * one + cheap + dear},
        {0, 0, 3, 3 * one + 2 * cheap + dear},
        {most, 10, 1, one},
        {most, 0, 1, 0},
        {most - 1, 10, 3, 0},
        {0, 10, -1, 0},
    };
    for (const auto& [used, energy, battles, gold] : cases) {
        Arrange([&](Player& player) {
            player.adventure.refills = used;
            // A reset an hour ahead keeps the used count in force; a moment already past could set
            // it back before the price is worked out.
            player.adventure.refillsResetAt = now + 1h;
            player.energy.points = energy;
            player.purse.gold = 1000;
        });
        const auto answer = Ask(StartAutoBattleRequest{"Zone1", 1, battles});
        EXPECT_EQ(1000 - Saved().purse.gold, gold) << used << " used, " << battles << " battles";
        EXPECT_EQ(answer.silverAward, gold ? battles * zone.battles[0].win.silver : 0);
    }
}

TEST_F(Battles, ATableNamesItsModeItsTurnLengthAndItsPlace) {
    server->Arrange([&](Call& call) {
        StartBattle(call, AdventureMatch(zone, zone.battles[0], content.catalogue.Starter().deck));
    });
    const Profile profile = *Take<ComeUpSpectatorResponse>().table->tableProfile;
    // Text parameters are read from strVal and the rest from longVal, so this fits lists of these
    // two kinds.
    const auto named = [](const auto& list) {
        Lines lines;
        for (const auto& each : list) {
            const auto& value = *each.value;
            const bool isText = each.type == protocol::parameter::ParamType::STRING;
            lines.push_back(fmt::format("{} {} {}", each.name, NameOf(each.type),
                                        isText ? value.strVal : std::to_string(value.longVal)));
        }
        return lines;
    };
    EXPECT_EQ(profile.gameType->value->strVal, "ADVENTURE");
    EXPECT_THAT(named(profile.constraints), ElementsAre("movetime LONG 60000"));
    EXPECT_THAT(named(profile.conventions),
                ElementsAre(testing::StartsWith("tablealias STRING "), "zoneName STRING " + zone.name));
}

TEST_F(Battles, AComeUpNamesBothPlacesWithTheirSwitchesAndOffersMovesOnlyOnTheHumansTurn) {
    Begin();
    Wake(2);  // the round, then the human's turn
    Send(SetPlayerSessionParameterRequest{tableId, FlagParameter("bot_speed", true)});
    // Empties the inbox before and after the request, so the events that come with a come-up do
    // not pile up between the steps.
    const auto comeUp = [&] {
        Events();
        const auto answer = Ask(ComeUpSpectatorRequest{tableId});
        Events();
        return answer;
    };
    const auto stateOf = [](const ComeUpSpectatorResponse& answer) {
        return ProtoHelper::Deserialize<battle::GameState>(answer.gameState->partyState.value());
    };

    const ComeUpSpectatorResponse onTurn = comeUp();
    Lines flags;
    for (const PlaceInfo& place : onTurn.table->places) {
        for (const auto& flag : place.playerSessionParameters)
            flags.push_back(fmt::format("{} {} {}", place.placeNumber, flag.name, flag.value->boolVal));
    }
    EXPECT_THAT(flags, ElementsAre("1 player_automove false", "1 bot_speed true", "2 player_automove false",
                                   "2 bot_speed false"));
    EXPECT_TRUE(stateOf(onTurn).possibleMoves);

    Pass(kTurnTime);  // the turn runs out, and the computer's is next
    // The same request now falls into the computer's turn, and the list of moves has to be gone.
    EXPECT_FALSE(stateOf(comeUp()).possibleMoves);
}

TEST_F(Battles, TheTutorialHasNoTimerAndItsPrizeIsGivenOnce) {
    // The number of cards expected from two wins in a row: one new unit the first time, none the
    // second.
    for (const std::size_t cards : {1u, 0u}) {
        Ask(StartTutorialRequest{});
        const auto table = *Take<ComeUpSpectatorResponse>().table;
        EXPECT_EQ(table.tableProfile->gameType->value->strVal, "TUTORIAL");
        // Table ids have to rise from battle to battle; the first is compared with the fixture's
        // 0.
        EXPECT_GT(table.tableId, tableId);
        tableId = table.tableId;
        Wake(2);
        // Two wakes have reached the human's turn, and nothing is due any more: without a timer
        // the battle waits for the client however long it takes.
        EXPECT_EQ(server->TimeUntilDue(), std::nullopt);
        Win();
        const auto result = Take<TutorialResultNotify>();
        EXPECT_GT(result.silverAward, 0);
        EXPECT_EQ(result.cards.size(), cards);
    }
}

TEST_F(Battles, TheTutorialDealsTheSameHandsAndLetsTheLessonsAttackUseTheHeroAndThenASpell) {
    using enum battle::GameActionType;
    // Places of the units on the board, as the moves below use them for actor and target.
    constexpr int knight = 1, golem = 2, capling = 5, bonereaver = 6;
    std::vector<std::vector<std::string>> boards;
    for (int game = 0; game < 2; ++game) {
        // The first game is ended as a loss before the second starts, so both begin without a
        // running battle.
        if (game > 0) server->Arrange([](Call& call) { DecideBattle(call, false); });
        Ask(StartTutorialRequest{});
        const auto comeUp = Take<ComeUpSpectatorResponse>();
        tableId = comeUp.table->tableId;
        const auto state = ProtoHelper::Deserialize<battle::GameState>(comeUp.gameState->partyState.value());
        EXPECT_TRUE(state.gameConsts->isTutorialEnabled);
        EXPECT_EQ(Board().firstSeat, 1);
        auto& board = boards.emplace_back();
        // Writes the round, the seat on turn, the names in the hand and the health of all units
        // into one line. The two games are compared by these lines, so a different deal or a
        // different amount of damage shows.
        const auto note = [&] {
            const rules::BattleState state = Board();
            std::string line = fmt::format("round {} turn of {}:", state.round, state.turnSeat);
            for (const rules::Spell& spell : state.SideOf(1).hand) line += ' ' + spell.card->name;
            for (const rules::Unit& unit : state.units) line += fmt::format(" {}", unit.health);
            board.push_back(line);
        };

        // The human comes on turn three times within round 1, and the lesson makes its moves on
        // these turns.
        EXPECT_EQ(ToMyTurn(), 1);
        note();
        Move(UNIT_ATTACK, knight, {capling});
        Move(END_TURN, 0, {});
        EXPECT_EQ(ToMyTurn(), 1);
        note();
        Move(HERO_ABILITY, 0, {golem});
        Move(UNIT_ATTACK, golem, {bonereaver});
        Move(END_TURN, 0, {});
        EXPECT_EQ(ToMyTurn(), 1);
        note();
        const auto hand = Board().SideOf(1).hand;
        ASSERT_FALSE(hand.empty());
        EXPECT_EQ(hand.front().card->name, "Cinder");
        // A spell is named by its number in the hand, not by its position, so the number is read
        // from the board.
        Move(USE_SPELL, hand.front().number, {capling});
        note();
        // Move itself does not check for a refusal, so this is where one of the moves above would
        // come to light.
        EXPECT_THAT(Waiting(), testing::Not(testing::Contains("GameMoveError")));
        EXPECT_NE(Board().phase, rules::Phase::Over);
    }
    EXPECT_EQ(boards[0], boards[1]);
}

TEST_F(Battles, ALostTutorialLeavesNoTableAndAWonOneBringsANewUnit) {
    // The loss comes first, so the win that follows also shows that a lost tutorial does not use
    // up the prize.
    for (const bool won : {false, true}) {
        Ask(StartTutorialRequest{});
        Take<ComeUpSpectatorResponse>();
        server->Arrange([&](Call& call) { DecideBattle(call, won); });
        const auto result = Take<TutorialResultNotify>();
        EXPECT_EQ(result.isWin, won);
        // Looked up right after the result, before any other request could have cleared the table
        // away.
        server->Arrange([](Call& call) { EXPECT_FALSE(call.store.FindTable(call.session.player)); });
        if (!won) continue;
        ASSERT_EQ(result.cards.size(), 1);
        EXPECT_TRUE(result.cards[0].isNewCard);
        EXPECT_EQ(result.cards[0].type, protocol::adventure::CardType::UNIT);
    }
}

// What the lessons after the tutorial battle lead a new player through.
TEST_F(Battles, TheFirstAdventureBattleLastsAndLeavesTheMusketeerToLevelUpAndATrainingToAfford) {
    Ask(StartBattleRequest{zone.name, 1});
    const rules::BattleState board = Board();
    EXPECT_EQ(board.firstSeat, 1);
    EXPECT_GE(board.Living(1).size(), 4u);
    EXPECT_GE(board.Living(2).size(), 4u);
    // Played out by the computer on both sides, it reaches the round in which automatic moves are explained.
    for (std::uint64_t seed = 0; seed < 8; ++seed) {
        // A seed gets a fresh copy of the board with its own dice, so the runs do not affect each
        // other or the battle on the server. The loop stops on reaching round 3 or when a side has
        // won; a battle that ended sooner would show a lower round.
        rules::BattleState state = board;
        state.dice = rules::Dice{seed};
        while (state.phase != rules::Phase::Over && state.round < 3) state = rules::PlayNext(state).state;
        EXPECT_EQ(state.round, 3) << seed;
    }
    server->Arrange([](Call& call) { DecideBattle(call, true); });
    EXPECT_TRUE(Take<BattleResultNotify>().isWin);

    // A copy from after the win and before the level-up. The references below point into it, so
    // they keep describing that moment.
    const Player player = Saved();
    const OwnedCard& musketeer = player.cards.at("RailGun");
    const UnitLevel& next = content.catalogue.CostOfLevel(musketeer.level + 1);
    EXPECT_THAT(ActiveTeam(player)->units, testing::Not(testing::Contains(testing::Field(&TeamCard::name, "RailGun"))));
    EXPECT_GE(musketeer.points, next.points);
    EXPECT_GE(player.purse.silver, next.silver);
    EXPECT_EQ(Try(protocol::cards::LevelUpCardRequest{"RailGun"}), "OK");

    const auto offers = Ask(protocol::shop::UserTrainingCardsRequest{}).trainingCards;
    // Looks for a training that costs silver, is not used up and can be paid for. The purse is
    // read anew here because the level-up has already taken its share.
    const auto paid = std::ranges::find_if(offers, [&](const auto& offer) {
        return !offer.isTrainingByAdv && !offer.maxTrainingReached && offer.cost <= Saved().purse.silver;
    });
    ASSERT_NE(paid, offers.end());
    EXPECT_EQ(Try(protocol::shop::TrainCardRequest{paid->trainingCardId, 1}), "OK");
}

}  // namespace
}  // namespace mg::server
