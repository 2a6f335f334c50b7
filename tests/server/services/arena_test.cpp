/*
 * Runs the arena rules against a server whose clock, stored player and inbox the tests control. A
 * test shapes the saved player with Arrange, moves time with Pass, sends requests with Ask, Try or
 * Send, and then compares answers, pushed messages and the saved player. Fights go through one
 * path: join, let the search time pass, take the table, have the server decide the battle, take
 * the result. Time and inbox are shared by all steps of a test, so a step that skips a wait or
 * leaves old messages behind changes what the next one sees.
 */
#include <gmock/gmock.h>

#include <fmt/format.h>

#include <set>

#include "protocol/account/money.hpp"
#include "protocol/account/payment.hpp"
#include "protocol/modes/arena.hpp"
#include "protocol/table/battle.hpp"
#include "protocol/table/table.hpp"
#include "server/server_test.hpp"
#include "server/services/adventure_service.hpp"
#include "server/services/arena_service.hpp"
#include "server/services/table_service.hpp"

namespace mg::server {
namespace {

using namespace protocol::arena;
using Code = OperationResult::ResultCode;
using protocol::payment::ConsumeOrderRequest;
using protocol::payment::ContentBuyRequest;
using protocol::payment::PurchaseEvent;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class LocalArena : public ServerTest {
protected:
    LocalArena() : id(LogIn()) { Send(protocol::money::UserCashSubscribe{id}); }

    // Expected values are mostly worked out from these terms, so a change of prices or league
    // sizes carries over to the tests. A few checks do lean on fixed content, such as the 13 award
    // types or the skin at level 3 of the pass.
    const ArenaTerms& terms = content.arena;
    PlayerId id;

    // Info and Rank dereference their part of the answer without a check, so they suit requests
    // that are bound to succeed. Refusals are tested through Try.
    GameArenaInfo Info() { return *Ask(GameArenaInfoRequest{}).arenaInfo; }
    UserRank Rank() { return *Ask(UserRankRequest{}).rank; }

    // Passes exactly what is left of the running season, so the clock stands on the first moment
    // of the next one wherever in the season the test was.
    void ToNextSeason() {
        const Time next = SeasonStart(terms, SeasonAt(terms, now) + 1);
        Pass(next - now);
    }

    // Joins, and comes up at the made-up opponent's table.
    protocol::table::ComeUpSpectatorResponse Meet() {
        // The join is merely acknowledged here. The table comes once the search time has run out,
        // so the wait has to stand between the join and the Take.
        EXPECT_EQ(Try(JoinGameArenaRequest{}), "OK");
        Pass(terms.opponentSearch);
        return Take<protocol::table::ComeUpSpectatorResponse>();
    }

    // The inbox is cleared after the table has come up and before the battle is decided. What a
    // caller finds there after the result, such as the pass notice, therefore belongs to this
    // fight and not to an earlier one.
    GameArenaResultNotify Fight(bool win) {
        Meet();
        Current().inbox.clear();
        // Settles the battle on the server without playing a move, so the outcome does not hang on
        // dice or on the computer's play.
        server->Arrange([&](Call& call) { DecideBattle(call, win); });
        return Take<GameArenaResultNotify>();
    }

    // Pays for the paid track through the store, and returns what came after the payment's own messages.
    Names BuyPass(const std::string& token) {
        const std::string product = fmt::format("googleplay.{}.1", terms.passContent);
        // The doubled braces are fmt's way to write single ones. With the token t-1 the text ends
        // in "purchaseToken":"t-1"}.
        const std::string data = fmt::format(R"({{"productId":"{}","purchaseToken":"{}"}})", product, token);
        Send(ContentBuyRequest{.contentName = terms.passContent,
                               .paymentSystemName = "googleplay",
                               .productId = product,
                               .payDataParams = {{.name = "INAPP_PURCHASE_DATA", .value = data}}});
        // The order of these steps counts. The first PurchaseEvent carries the order id that the
        // consume request needs, and a second one follows the consumption. With both taken, what
        // is still waiting is the effect of the purchase itself, and Waiting leaves it in the
        // inbox for the test to take.
        Take<protocol::payment::ContentBuyResponse>();
        Send(ConsumeOrderRequest{Take<PurchaseEvent>().orderId});
        Take<protocol::payment::ConsumeOrderResponse>();
        Take<PurchaseEvent>();
        return Waiting();
    }
};

TEST_F(LocalArena, ANewPlayerStartsInTheLowestLeagueOfTheSeasonThatTheClockIsIn) {
    const UserRank rank = Rank();
    EXPECT_EQ(rank.leagueNumber, terms.LowestLeague());
    EXPECT_EQ(rank.stars, 0);
    EXPECT_EQ(rank.maxStars, terms.League(terms.LowestLeague()).stars);

    const GameArenaInfo info = Info();
    const SeasonInfo& season = *info.seasonInfo;
    EXPECT_EQ(season.seasonNumber, SeasonAt(terms, now));
    // The timeout is in milliseconds, hence the conversion of the season's length. The upper bound
    // is inclusive because a whole season is left at its first moment.
    EXPECT_GT(season.seasonFinishTimeout, 0);
    EXPECT_LE(season.seasonFinishTimeout, std::chrono::milliseconds(terms.seasonLength).count());
    EXPECT_FALSE(season.isNewSeasonStarted);
    EXPECT_FALSE(info.isPrevSeasonAwardsPresent);
    EXPECT_EQ(season.leagueAwardInfos.size(), terms.leagues.size());
    EXPECT_EQ(info.userBattlePass->level, 0);
    EXPECT_FALSE(info.userBattlePass->isPaidAwardUnblocked);

    // A price list for what unblocks the paid track.
    const auto prices = Ask(protocol::payment::PricesRequest{.contentName = season.unblockBattlePassAwardContentName,
                                                             .paymentSystemName = "googleplay"});
    EXPECT_EQ(prices.prices.size(), 1u);
}

TEST_F(LocalArena, ThePassListsItsLevelsInOrderFromNoughtEachWithBothAwardsAndEveryTypeAlongIt) {
    const GameArenaInfo info = Info();
    std::set<BattlePassAwardType> types;
    // The counter is compared and then raised, so rows have to run 0, 1, 2 without a gap or a
    // repeat. The ASSERT stands before the awards are dereferenced.
    for (int level = 0; const UserBattlePassLevelInfo& row : info.battlePassLevels) {
        EXPECT_EQ(row.level, level++);
        ASSERT_TRUE(row.freeAward && row.paidAward);
        types.insert({row.freeAward->awardType, row.paidAward->awardType});
    }
    // The set drops repeats, so this counts the different award types over both tracks together.
    EXPECT_EQ(types.size(), 13u);
}

TEST_F(LocalArena, EveryAwardOfThePassGivesWhatItNamesOnceAndOnlyWhenItsLevelIsReached) {
    // Two refusals with different causes: level 1 is not reached yet, while level 0 is reached but
    // its paid award is still locked.
    EXPECT_EQ(Try(UserBattlePassAwardPickupRequest{.level = 1}), "USER_AWARD_NOT_READY");
    EXPECT_EQ(Try(UserBattlePassAwardPickupRequest{.level = 0, .awardType = PickUpBattlePassAwardType::PAID_AWARD}),
              "ACCESS_NOT_ALLOWED");
    // Opens the whole pass in one go, so that the loop below can pick up both awards of a level
    // without earning points or buying anything.
    Arrange([&](Player& player) {
        player.arena.passLevel = terms.MaxPassLevel();
        player.arena.paidUnblocked = true;
    });
    for (const PassLevel& level : terms.pass) {
        for (const auto track : {PickUpBattlePassAwardType::FREE_AWARD, PickUpBattlePassAwardType::PAID_AWARD}) {
            const PassAward& award = track == PickUpBattlePassAwardType::FREE_AWARD ? level.free : level.paid;
            const auto answer = Ask(UserBattlePassAwardPickupRequest{.level = level.level, .awardType = track});
            SCOPED_TRACE(fmt::format("level {} {}", level.level, NameOf(award.type)));
            ASSERT_EQ(NameOf(answer.result->resultCode), "OK");
            EXPECT_EQ(answer.level, level.level);
            EXPECT_EQ(answer.awardType, track);
            EXPECT_TRUE(answer.isAwardPickedUp);
            // A default award has no field filled in, so being different from it proves that the
            // answer names at least something, whatever the type.
            EXPECT_NE(*answer.award, UserBattlePassAward{}) << "it gave nothing";
            EXPECT_EQ(Try(UserBattlePassAwardPickupRequest{.level = level.level, .awardType = track}),
                      "USER_AWARD_ALREADY_TAKEN");
        }
    }
    // Asks for the list anew, since the pickups have to show there as well and not just in their
    // own answers.
    for (const UserBattlePassLevelInfo& row : Info().battlePassLevels)
        EXPECT_TRUE(row.freeAward->isAwardPickedUp && row.paidAward->isAwardPickedUp);
}

TEST_F(LocalArena, AnAwardLandsInThePlayersPurseAndCollection) {
    const Player before = Saved();
    Ask(UserBattlePassAwardPickupRequest{.level = 0});
    const PassAward& award = terms.pass[0].free;
    // The type is checked before the value is read: std::stoi needs a value that is a plain
    // number, as it is for silver, while the skin award further down holds a name and a number.
    ASSERT_EQ(award.type, BattlePassAwardType::SILVER);
    EXPECT_EQ(Saved().purse.silver, before.purse.silver + std::stoi(award.value));

    Arrange([&](Player& player) {
        player.arena.passLevel = 3;
        player.arena.paidUnblocked = true;
    });
    const auto skin = Ask(UserBattlePassAwardPickupRequest{.level = 3, .awardType = PickUpBattlePassAwardType::PAID_AWARD});
    // A skin award is written as unit and skin number joined by a semicolon, and the answer has to
    // carry them apart: "Knight" and 1. Index 3 into the pass is also level 3, because levels
    // start at 0 without gaps.
    ASSERT_EQ(terms.pass[3].paid.value, "Knight;1");
    EXPECT_EQ(skin.award->skinUnitName, "Knight");
    EXPECT_EQ(skin.award->skinNumber, 1);
    EXPECT_TRUE(Saved().cards.at("Knight").skins.contains(1));
}

TEST_F(LocalArena, TheNextLevelIsSoldForGoldUntilTheLast) {
    // One coin short of the price has to be refused with the purse untouched, and the exact price
    // has to be enough and leave 0.
    Arrange([&](Player& player) { player.purse.gold = terms.nextLevelGold - 1; });
    EXPECT_EQ(Try(BuyNextBattlePassLevelRequest{}), "NEXT_LEVEL_BUY_FAILED");
    EXPECT_EQ(Saved().purse.gold, terms.nextLevelGold - 1);

    Arrange([&](Player& player) { player.purse.gold = terms.nextLevelGold; });
    const auto bought = Ask(BuyNextBattlePassLevelRequest{});
    EXPECT_EQ(bought.battlePassInfo->level, 1);
    EXPECT_EQ(Saved().purse.gold, 0);

    // The refusal at the last level proves the limit as long as 1000 gold covers the price of a
    // level. Were the price higher, lack of gold would give the same code.
    Arrange([&](Player& player) {
        player.purse.gold = 1000;
        player.arena.passLevel = terms.MaxPassLevel();
    });
    EXPECT_EQ(Try(BuyNextBattlePassLevelRequest{}), "NEXT_LEVEL_BUY_FAILED");
}

TEST_F(LocalArena, ThePaidTrackIsUnblockedByItsPurchaseAndASecondOneIsPaidBackInGold) {
    EXPECT_THAT(BuyPass("t-1"), ElementsAre("BattlePassPaidAwardsUnblockNotify"));
    EXPECT_TRUE(Info().userBattlePass->isPaidAwardUnblocked);
    EXPECT_EQ(Try(UserBattlePassAwardPickupRequest{.level = 0, .awardType = PickUpBattlePassAwardType::PAID_AWARD}), "OK");

    // The track is already unblocked by now, so the second purchase, under a token of its own, can
    // bring nothing but gold. The purse is read before it to measure the gain.
    const std::int64_t gold = Saved().purse.gold;
    BuyPass("t-2");
    EXPECT_EQ(Take<BattlePassPaidAwardsUnblockNotify>().repurchaseGoldReward, terms.repurchaseGold);
    EXPECT_EQ(Saved().purse.gold, gold + terms.repurchaseGold);
}

TEST_F(LocalArena, AJoinFindsAMadeUpOpponentWithADeckOfTheSameSizeAndCanBeCalledOff) {
    EXPECT_EQ(Try(JoinGameArenaRequest{}), "OK");
    EXPECT_EQ(Try(CancelJoinGameArenaRequest{}), "OK");
    // Lets the full search time go by after the cancel, so an opponent that was still on its way
    // would have turned up.
    Pass(terms.opponentSearch);
    EXPECT_THAT(Waiting(), IsEmpty()) << "a cancelled search finds nobody";
    EXPECT_EQ(Try(CancelJoinGameArenaRequest{}), "ERROR_JOIN_TO_ARENA");

    const auto comeUp = Meet();
    const auto& places = comeUp.table->places;
    // Guards the two index reads that follow. The player sits in the first place and the opponent
    // in the second, where it needs a name.
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0].playerInfo->id, id);
    EXPECT_FALSE(places[1].playerInfo->name.empty());
    // The battle travels inside the table answer as a serialized string, so it has to be unpacked
    // before its sides can be counted.
    const auto state = protocol::ProtoHelper::Deserialize<protocol::battle::GameState>(comeUp.gameState->partyState.value_or(""));
    EXPECT_EQ(state.playerStates.size(), 2u);
    EXPECT_EQ(Try(JoinGameArenaRequest{}), "ERROR_JOIN_TO_ARENA") << "a battle is running";
}

TEST_F(LocalArena, AJoinIsRefusedWithAnIncompleteDeck) {
    // One empty unit slot in the active deck is enough to make it incomplete.
    Arrange([](Player& player) { player.decks.at(player.activeDeck).units[0].clear(); });
    EXPECT_EQ(Try(JoinGameArenaRequest{}), "USER_ACTIVE_DECK_NOT_FULL");
}

TEST_F(LocalArena, AWinGainsAStarSilverAndPassPointsAndIsPushedWithTheNewRankAndPass) {
    const Player before = Saved();
    const GameArenaResultNotify result = Fight(true);
    EXPECT_EQ(result.result, GameArenaResult::WIN);
    EXPECT_EQ(result.newRank->stars, 1);
    EXPECT_EQ(result.winBattleSilverAward, terms.winSilver);
    EXPECT_EQ(result.battlePassWinPoints, terms.arenaWinPoints);
    EXPECT_EQ(result.arenaWinAwardCurrProgress, 1);
    EXPECT_FALSE(result.leagueAward);
    // This notice was pushed along with the result and is still in the inbox, because Fight clears
    // it before the decision and not after.
    EXPECT_EQ(Take<UserBattlePassChangedNotify>().battlePassInfo->currentPoints, terms.arenaWinPoints);
    EXPECT_EQ(Saved().purse.silver, before.purse.silver + terms.winSilver);
}

TEST_F(LocalArena, AGiveUpIsALossThatSaysSo) {
    const std::int64_t table = Meet().table->tableId;
    // The loss comes from the player's own move here, sent to the table as a client would, because
    // DecideBattle would not mark it as a give-up.
    const protocol::battle::GameMove move{
        .gameActions = {protocol::battle::GameAction{.actionType = protocol::battle::GameActionType::GIVE_UP}}};
    Send(protocol::table::GameMove{.tableId = table, .moveData = protocol::ProtoHelper::Serialize(move)});
    const auto result = Take<GameArenaResultNotify>();
    EXPECT_EQ(result.result, GameArenaResult::LOOSE);
    EXPECT_TRUE(result.isGiveUp);
}

TEST_F(LocalArena, WinsFillThePassOnlyUpToTheSeasonsCap) {
    // Ten points are left under the cap, so the first win gives 10 and not its full worth, and the
    // second gives 0.
    Arrange([&](Player& player) { player.arena.passWinPoints = terms.maxWinPoints - 10; });
    EXPECT_EQ(Fight(true).battlePassWinPoints, 10);
    EXPECT_EQ(Fight(true).battlePassWinPoints, 0);
    // The cap's counter goes back to 0 first, or the win would add nothing. With the level one
    // point short of full, the first point of the win completes it and the rest carries over:
    // level 1 with arenaWinPoints - 1.
    Arrange([&](Player& player) {
        player.arena.passWinPoints = 0;
        player.arena.passPoints = terms.pointsPerLevel - 1;
    });
    Fight(true);
    const UserBattlePassInfo pass = *Take<UserBattlePassChangedNotify>().battlePassInfo;
    EXPECT_EQ(pass.level, 1);
    EXPECT_EQ(pass.currentPoints, terms.arenaWinPoints - 1);
}

TEST_F(LocalArena, AnAdventureWinGivesPassPointsToo) {
    // Starts and decides the adventure battle within one call, so no join and no waiting come into
    // it.
    server->Arrange([&](Call& call) {
        const AdventureZone& zone = content.adventure.zones[0];
        StartBattle(call, AdventureMatch(zone, zone.battles[0], content.catalogue.Starter().deck));
        DecideBattle(call, true);
    });
    EXPECT_EQ(Take<UserBattlePassChangedNotify>().battlePassInfo->currentPoints, terms.adventureWinPoints);
}

TEST_F(LocalArena, RanksMoveThroughTheLeaguesBothWays) {
    const int lowest = terms.LowestLeague();
    // A case reads from left to right: the rank before, whether the fight is won, and the rank
    // expected after it.
    struct Case {
        int league, stars, rating;
        bool win;
        int newLeague, newStars, newRating;
    };
    const int full = terms.League(lowest - 1).stars;
    // League numbers fall as the player climbs, and 0 is the top. A win with full stars moves up
    // and starts at 0 stars; a loss with none drops a league and leaves it one star short of full,
    // except in the lowest league, where nothing changes. Entering league 0 sets its starting
    // rating, and from there fights move the rating alone, so 1500 becomes 1500 + ratingPerWin or
    // 1500 - ratingPerLoss.
    for (const Case& c : {Case{lowest, terms.League(lowest).stars, 0, true, lowest - 1, 0, 0},
                          Case{lowest - 1, 0, 0, false, lowest, terms.League(lowest).stars - 1, 0},
                          Case{lowest - 1, full, 0, false, lowest - 1, full - 1, 0},
                          Case{lowest, 0, 0, false, lowest, 0, 0},
                          Case{1, terms.League(1).stars, 0, true, 0, 0, terms.League(0).rating},
                          Case{0, 0, 1500, true, 0, 0, 1500 + terms.ratingPerWin},
                          Case{0, 0, 1500, false, 0, 0, 1500 - terms.ratingPerLoss}}) {
        SCOPED_TRACE(fmt::format("league {} stars {} {}", c.league, c.stars, c.win ? "won" : "lost"));
        Arrange([&](Player& player) {
            // The same player goes through all the cases, so bestLeague is set as well. Otherwise
            // a case would inherit the best league of an earlier one.
            player.arena.league = player.arena.bestLeague = c.league;
            player.arena.stars = c.stars;
            player.arena.rating = c.rating;
        });
        const UserRank rank = *Fight(c.win).newRank;
        EXPECT_EQ(rank.leagueNumber, c.newLeague);
        EXPECT_EQ(rank.stars, c.newStars);
        EXPECT_EQ(rank.rating, c.newRating);
        EXPECT_EQ(rank.maxStars, terms.League(c.newLeague).stars);
        // The pushed rank and the one asked for afterwards have to be equal in full.
        EXPECT_EQ(Rank(), rank);
    }
}

TEST_F(LocalArena, ANewLeagueIsAwardedOnceASeason) {
    const int league = terms.LowestLeague() - 1;
    // With the lowest league's stars full, a single win is enough to enter the league above it.
    Arrange([&](Player& player) { player.arena.stars = terms.League(terms.LowestLeague()).stars; });
    const std::int64_t gold = Saved().purse.gold;
    const auto result = Fight(true);
    ASSERT_TRUE(result.leagueAward);
    EXPECT_EQ(result.leagueAward->leagueNumber, league);
    EXPECT_EQ(result.leagueAward->leagueSilverAward, terms.League(league).silver);
    EXPECT_EQ(Saved().purse.gold, gold + terms.League(league).gold);

    // Puts the player back to the brink of the same league but leaves bestLeague alone, so the
    // next win enters a league that already counts as reached.
    Arrange([&](Player& player) {
        player.arena.league = terms.LowestLeague();
        player.arena.stars = terms.League(terms.LowestLeague()).stars;
    });
    EXPECT_FALSE(Fight(true).leagueAward) << "reached before this season";
}

TEST_F(LocalArena, ARunOfWinsPaysItsSilverAndRenewsAfterItsWait) {
    Arrange([&](Player& player) { player.arena.winAwardProgress = terms.winAwardWins - 1; });
    const std::int64_t silver = Saved().purse.silver;
    EXPECT_EQ(Fight(true).arenaWinAwardCurrProgress, terms.winAwardWins);
    // The win that completes the run pays twice: the silver of an ordinary win and the award for
    // the run.
    EXPECT_EQ(Saved().purse.silver, silver + terms.winSilver + terms.winAwardSilver);
    // No time has passed since the run was completed, so the whole wait is still ahead.
    EXPECT_EQ(Info().arenaWinAwardRenewTimeout, std::chrono::milliseconds(terms.winAwardRenewal).count());

    EXPECT_EQ(Fight(true).arenaWinAwardCurrProgress, terms.winAwardWins) << "full until it renews";
    Pass(terms.winAwardRenewal);
    // The win after the renewal is itself counted, so the new run stands at 1 and not at 0.
    EXPECT_EQ(Fight(true).arenaWinAwardCurrProgress, 1);
}

TEST_F(LocalArena, TheRunningSeasonsTopHoldsAThousandPlayersWithThePlayerInItsPlace) {
    // Asks for twice as many rows as the table holds, to show that the size is capped at 1000.
    auto top = Ask(CurrentSeasonRankTopRequest{.startPlace = 1, .topSize = 2000});
    ASSERT_EQ(top.topResc.size(), 1000u);
    std::set<std::int64_t> ids;
    for (int place = 1; const UserRankTopRec& row : top.topResc) {
        EXPECT_EQ(row.place, place++);
        ids.insert(row.userId);
    }
    EXPECT_EQ(ids.size(), 1000u);
    const auto rival = std::ranges::find(top.topResc, content.rivals[0].nick, &UserRankTopRec::userNick);
    ASSERT_NE(rival, top.topResc.end());
    EXPECT_EQ(Try(UserRankRequest{.userId = rival->userId}), "OK") << "a rival is somebody to look at";
    const int newcomer = top.userTopPlace;
    // Places count from 1 and the rows from 0, hence the minus one.
    EXPECT_EQ(top.topResc[newcomer - 1].userId, id);
    EXPECT_EQ(top.topResc[0].leagueNumber, 0);

    Arrange([&](Player& player) { player.arena.league = 10; });
    top = Ask(CurrentSeasonRankTopRequest{.startPlace = 500, .topSize = 100});
    // A higher league has to bring a better place, which is a smaller number. The player's own
    // place is given even though the rows asked for start at 500.
    EXPECT_LT(top.userTopPlace, newcomer);
    EXPECT_EQ(top.topResc.front().place, 500);
    EXPECT_EQ(top.topResc.size(), 100u);
}

TEST_F(LocalArena, ANewSeasonLeavesItsResultsAwardsAndTableUntilTheyAreTakenAndConfirmed) {
    // A fight in the season is what earns a place in its table; the test below, where the player
    // sits the season out, gets none.
    Fight(true);
    // Pass level 2 with the award of level 0 already taken leaves the free awards of levels 1 and
    // 2. The paid track stays locked and adds none.
    Arrange([&](Player& player) {
        player.arena.league = player.arena.bestLeague = 3;
        player.arena.passLevel = 2;
        player.arena.freeTaken = {0};
    });
    EXPECT_EQ(Try(UserPrevSeasonAwardsPickupRequest{}), "PREV_SEASON_AWARDS_ABSENT");
    ToNextSeason();

    const GameArenaInfo info = Info();
    EXPECT_TRUE(info.seasonInfo->isNewSeasonStarted);
    EXPECT_EQ(info.seasonInfo->prevSeasonMaxLeague, 3);
    EXPECT_TRUE(info.isPrevSeasonAwardsPresent);
    const int place = info.userSeasonTopAward->seasonTopPlace;
    EXPECT_GT(place, 0);
    // Going down means a larger number: from league 3 the player lands in 3 +
    // leaguesDownAtNewSeason.
    EXPECT_EQ(Rank().leagueNumber, 3 + terms.leaguesDownAtNewSeason);
    EXPECT_EQ(info.userBattlePass->level, 0);

    const auto previous = Ask(PreviousSeasonRankTopRequest{.topSize = 1000});
    // Keeps the index below within the rows, as the place comes from another answer.
    ASSERT_GE(int(previous.topResc.size()), place);
    EXPECT_EQ(previous.topResc[place - 1].userId, id);
    EXPECT_EQ(previous.topResc[place - 1].leagueNumber, 3);

    EXPECT_EQ(Ask(UserPrevSeasonAwardsPickupRequest{}).awards.size(), 2u) << "the free awards of levels 1 and 2";
    EXPECT_EQ(Try(UserPrevSeasonAwardsPickupRequest{}), "PREV_SEASON_AWARDS_ABSENT");
    // Read after the pass awards have been picked up, so the difference below is the season award
    // alone.
    const std::int64_t gold = Saved().purse.gold;
    const auto award = Ask(UserAwardPickupRequest{});
    EXPECT_EQ(award.goldAward, info.userSeasonTopAward->seasonTopGoldAward);
    EXPECT_EQ(Saved().purse.gold, gold + award.goldAward);
    EXPECT_EQ(Try(UserAwardPickupRequest{}), "USER_AWARD_ALREADY_TAKEN");

    Send(ConfirmShowNewSeasonRequest{});
    EXPECT_FALSE(Info().seasonInfo->isNewSeasonStarted);
}

TEST_F(LocalArena, APlayerWhoSatASeasonOutHasNoPlaceInItsTable) {
    ToNextSeason();
    const GameArenaInfo info = Info();
    EXPECT_EQ(info.userSeasonTopAward->seasonTopPlace, 0);
    EXPECT_EQ(Try(UserAwardPickupRequest{}), "USER_AWARD_NOT_READY");
    const auto previous = Ask(PreviousSeasonRankTopRequest{.topSize = 1000});
    // One row fewer than the 1000 of a table that has the player in it: nobody fills the gap.
    EXPECT_EQ(previous.topResc.size(), 999u);
    for (const UserRankTopRec& row : previous.topResc) EXPECT_NE(row.userId, id);
}

}  // namespace
}  // namespace mg::server
