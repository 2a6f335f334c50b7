/*
 * Plays the arena's server against GameArenaService and checks what the service stores, tells its
 * subscribers, hands to callbacks and asks for by itself. Answer() delivers a message and steps
 * the game, so its effects can be read on the next line. Arena information is taken only while a
 * request for it is pending, so a test either calls GameArenaInfoRequest() first or relies on the
 * service having asked. Events and callbacks push strings into a `heard` list, and one comparison
 * then checks both what came and in what order.
 */
#include "modes/arena/service/game_arena_service.hpp"

#include <chrono>

#include "engine/async/clock.hpp"
#include "engine/reflection/enum_names.hpp"
#include "modes/arena/arena_test.hpp"

namespace mg::modes {
namespace {

using testing::ElementsAre;
using namespace std::chrono;

class Arena : public ArenaTest {};

// Gives the login's answers one by one instead of through LogIn(), to see the state between them:
// the rank is already in the profile while the service still counts as not inited. The
// subscription is made before the information arrives, so it must hear exactly one update of the
// levels.
TEST_F(Arena, TheLoginWaitsForTheRankAndTheArenaInformationAndTakesBoth) {
    Answer(arena::UserRankResponse{.result = Result(), .rank = RankOf(12, 2)});
    EXPECT_EQ(Profile().UserRank.LeagueNumber.Value(), 12);
    EXPECT_FALSE(Service().IsServiceDataInited());

    int levelsUpdates = 0;
    Service().BattlePassLevelsUpdated.Subscribe(&Service(), [&] { ++levelsUpdates; });
    Answer(arena::GameArenaInfoResponse{.result = Result(), .arenaInfo = Info()});
    AwaitData();
    EXPECT_TRUE(Service().IsServiceDataInited());
    ASSERT_TRUE(Service().GameArenaInfo() && Service().UserBattlePassInfo() && Service().SeasonInfo());
    EXPECT_EQ(Service().SeasonInfo()->seasonNumber, 4);
    EXPECT_EQ(Service().UserBattlePassInfo()->currentPoints, 40);
    EXPECT_EQ(Service().UserBattlePassLevels().size(), 3u);
    EXPECT_EQ(levelsUpdates, 1);
}

// Absent records are logged and leave what is held; the rest is still taken, and the login goes on.
TEST_F(Arena, AbsentRecordsLeaveWhatIsHeldAndTheRestIsTaken) {
    Answer(arena::UserRankResponse{.result = Result()});
    EXPECT_EQ(Profile().UserRank.LeagueNumber.Value(), 0);
    arena::GameArenaInfo info = Info();
    info.seasonInfo = nullptr;
    info.userBattlePass = nullptr;
    // Level 1 names neither a paid nor a free award, so a row without awards has to be survived
    // too.
    info.battlePassLevels = {Level(0), {.level = 1}};
    Answer(arena::GameArenaInfoResponse{.result = Result(), .arenaInfo = info});
    AwaitData();
    EXPECT_TRUE(Service().GameArenaInfo());
    EXPECT_FALSE(Service().SeasonInfo());
    EXPECT_FALSE(Service().UserBattlePassInfo());
    // Levels are held but no pass, so there is no player level up to which awards could be
    // counted; with no season held, its time-out reads as 0.
    EXPECT_FALSE(Service().HasUnreceivedRewards());
    EXPECT_EQ(Service().FinishSeasonTimeout(), 0);

    // A result before a rank or a pass is known: the rest of it still counts.
    Answer(arena::GameArenaResultNotify{.result = arena::GameArenaResult::WIN, .arenaWinAwardCurrProgress = 3});
    EXPECT_EQ(Service().GameArenaInfo()->arenaWinAwardCurrProgress, 3);
    // Neither notification may create a pass: one would unblock the paid track of a pass that is
    // not held, the other carries no pass at all.
    Answer(arena::BattlePassPaidAwardsUnblockNotify{});
    Answer(arena::UserBattlePassChangedNotify{});
    EXPECT_FALSE(Service().UserBattlePassInfo());
}

// A listener of the result can still read the old rank from the profile, which lets it compare old
// and new. The result is heard while the league is 12; by the end of the same answer the league is
// 11.
TEST_F(Arena, ABattleResultIsToldBeforeTheRankAndTheWinAwardFollowIt) {
    LogIn();
    std::vector<std::string> heard;
    Service().ArenaResultNotify.Subscribe(&Service(), [&](const arena::GameArenaResultNotify&) {
        heard.push_back("result in league " + std::to_string(Profile().UserRank.LeagueNumber.Value()));
    });
    Service().GameArenaInfoChanged.Subscribe(&Service(), [&](const arena::GameArenaInfo& info) {
        heard.push_back("win award " + std::to_string(info.arenaWinAwardCurrProgress));
    });
    Answer(arena::GameArenaResultNotify{.result = arena::GameArenaResult::WIN,
                                        .newRank = RankOf(11, 0),
                                        .arenaWinAwardCurrProgress = 3,
                                        .arenaWinAwardSilver = 45,
                                        .arenaWinAwardMultiplier = 7});
    EXPECT_THAT(heard, ElementsAre("result in league 12", "win award 3"));
    EXPECT_EQ(Profile().UserRank.LeagueNumber.Value(), 11);
    EXPECT_EQ(Service().GameArenaInfo()->arenaWinAwardSilver, 45);
    // The multiplier of 7 in the notification is not carried over into the held information,
    // unlike the progress and the silver.
    EXPECT_EQ(Service().GameArenaInfo()->arenaWinAwardMultiplier, 0);

    // Without a new rank the rank stays.
    Answer(arena::GameArenaResultNotify{.result = arena::GameArenaResult::LOOSE, .arenaWinAwardCurrProgress = 3});
    EXPECT_EQ(Profile().UserRank.LeagueNumber.Value(), 11);
}

// The information is asked for again when a time-out runs out; a later time-out of 0 stops no wait, and a new positive
// one replaces the wait of its kind.
TEST_F(Arena, TimeOutsAskForTheInformationAgainOnceEach) {
    arena::GameArenaInfo info = Info();
    // Time-outs are in milliseconds while Wait() takes seconds: this one runs out after 90 s,
    // between the checks at 60 s and at 91 s.
    info.userBattlePass->nextLevelAvailableTimeout = 90'000;
    LogIn(info);
    Wait(60);
    // Each probe uses a season number of its own, so a match can only come from the answer just
    // sent and not from one taken earlier.
    EXPECT_TRUE(TakesArenaInfo(5) == false);  // nobody asked yet, and an answer unasked for is dropped
    Wait(31);
    EXPECT_TRUE(TakesArenaInfo(6));
    // The answer taken above carried no positive time-out, so nothing is due any more and even a
    // long wait brings no request.
    Wait(100);
    EXPECT_FALSE(TakesArenaInfo(7));

    // Two season time-outs: only the second wait is left.
    info = Info();
    info.seasonInfo->seasonFinishTimeout = 20'000;
    Service().GameArenaInfoRequest();
    Answer(arena::GameArenaInfoResponse{.result = Result(), .arenaInfo = info});
    // The second answer comes 10 s into the first wait of 20 s. After 15 s more the first wait
    // would have run out at 20 s, yet nothing was asked; after another 16 s the second wait of 30
    // s has run out at 31 s, and the request is there.
    Wait(10);
    info.seasonInfo->seasonFinishTimeout = 30'000;
    Service().GameArenaInfoRequest();
    Answer(arena::GameArenaInfoResponse{.result = Result(), .arenaInfo = info});
    Wait(15);
    EXPECT_FALSE(TakesArenaInfo(8));
    Wait(16);
    EXPECT_TRUE(TakesArenaInfo(9));
}

// The win brings the progress to 5 of 5. With a renewal time-out of 0 nothing else would start the
// award again, so the service asks for fresh information itself; with 600 s to go it does not ask
// yet.
TEST_F(Arena, AWinAwardThatIsFullAndHasNoRenewalIsAskedForAtOnce) {
    LogIn();
    for (const auto [renew, asks] : {std::pair{std::int64_t{0}, true}, {600'000, false}}) {
        arena::GameArenaInfo info = Info();
        info.arenaWinAwardRenewTimeout = renew;
        Service().GameArenaInfoRequest();
        Answer(arena::GameArenaInfoResponse{.result = Result(), .arenaInfo = info});
        Answer(arena::GameArenaResultNotify{.result = arena::GameArenaResult::WIN, .arenaWinAwardCurrProgress = 5});
        Step(2);
        // Adding the time-out gives seasons 20 and 600020, so the second case cannot pass or fail
        // on the season left by the first.
        EXPECT_EQ(TakesArenaInfo(20 + int(renew)), asks) << renew;
    }
}

// The gold in the notification tells the two apart. With 250 the purchase is a repeat: only the
// refund is told and the pass stays blocked. With 0 it is a first purchase, told before the update
// that shows the pass unblocked.
TEST_F(Arena, AFirstPurchaseUnblocksThePaidTrackAndARepurchaseOnlyRefunds) {
    LogIn();
    std::vector<std::string> heard;
    Service().OnPurchaseBattlePass.Subscribe(&Service(), [&] { heard.push_back("purchase"); });
    Service().BattlePassInfoUpdated.Subscribe(&Service(), [&](const arena::UserBattlePassInfo& pass) {
        heard.push_back(pass.isPaidAwardUnblocked ? "unblocked" : "blocked");
    });
    Service().OnRepurchaseBattlePass.Subscribe(&Service(), [&](int gold) { heard.push_back(std::to_string(gold)); });

    Answer(arena::BattlePassPaidAwardsUnblockNotify{.repurchaseGoldReward = 250});
    EXPECT_FALSE(Service().UserBattlePassInfo()->isPaidAwardUnblocked);
    Answer(arena::BattlePassPaidAwardsUnblockNotify{.repurchaseGoldReward = 0});
    EXPECT_THAT(heard, ElementsAre("250", "purchase", "unblocked"));
}

// An award counts when its level is not above the player's and its track is open; the paid track
// is open only once unblocked. In the first case the player is at level 1, so the free awards of
// levels 0 and 1 make 2, and level 2 is left out. In the third those two are taken, but the
// unblocked paid track adds 2 of its own. The last case has everything taken and is still not
// complete, because the paid track is blocked.
TEST_F(Arena, TheAwardsLeftToTakeAreThoseUpToThePlayersLevelOnTheTracksThatCount) {
    const struct {
        int level;
        bool paidUnblocked;
        std::vector<arena::UserBattlePassLevelInfo> levels;
        int firstUnreceived;  // -1: none
        int unreceived;
        bool isMax, isComplete, isFreeComplete;
    } cases[] = {
        {1, false, {Level(0), Level(1), Level(2)}, 0, 2, false, false, false},
        {1, false, {Level(0, true), Level(1, true), Level(2)}, -1, 0, false, false, false},
        {1, true, {Level(0, true), Level(1, true), Level(2)}, 0, 2, false, false, false},
        {2, true, {Level(0, true, true), Level(1, true), Level(2, true, true)}, 1, 1, true, false, true},
        {2, true, {Level(0, true, true), Level(1, true, true), Level(2, true, true)}, -1, 0, true, true, true},
        {2, false, {Level(0, true, true), Level(1, true, true), Level(2, true, true)}, -1, 0, true, false, true},
    };
    LogIn();
    for (const auto& each : cases) {
        arena::GameArenaInfo info = Info();
        info.userBattlePass->level = each.level;
        info.userBattlePass->isPaidAwardUnblocked = each.paidUnblocked;
        info.battlePassLevels = each.levels;
        // The request has to come first in each round, or the answer would be dropped and the
        // previous case's pass would be checked again.
        Service().GameArenaInfoRequest();
        Answer(arena::GameArenaInfoResponse{.result = Result(), .arenaInfo = info});
        const auto* first = Service().FirstUnreceivedReward();
        EXPECT_EQ(first ? first->level : -1, each.firstUnreceived) << each.level << " " << each.paidUnblocked;
        EXPECT_EQ(Service().UnreceivedRewardsCount(), each.unreceived);
        EXPECT_EQ(Service().HasUnreceivedRewards(), each.unreceived > 0);
        EXPECT_EQ(Service().MaxBattlePassLevel(), 2);
        EXPECT_EQ(Service().IsMaxBattlePassLevel(), each.isMax);
        EXPECT_EQ(Service().IsBattlePassComplete(), each.isComplete);
        EXPECT_EQ(Service().IsFreeBattlePassComplete(), each.isFreeComplete);
    }
    EXPECT_EQ(Service().GetBattlePassLevelInfo(1)->level, 1);
    // The levels run from 0 to 2, so 3 is past the last one and gives null instead of a
    // neighbouring level.
    EXPECT_EQ(Service().GetBattlePassLevelInfo(3), nullptr);
}

// A taken award is marked in the row that a window keeps; a refusal and no answer both end the caller's wait.
TEST_F(Arena, APickupMarksItsAwardAndEveryOtherOutcomeCallsBackWithNothing) {
    LogIn();
    const auto row = Service().UserBattlePassLevels().begin().Share();
    std::vector<std::string> heard;
    const auto pickUp = [&](bool free) {
        Service().UserBattlePassAwardPickupRequest(0, free, [&](const arena::UserBattlePassAward* award) {
            heard.push_back(award ? std::to_string(award->gold) : "none");
        });
    };
    // false picks up the paid award and true the free one, both on level 0. Only the award named
    // in the answer is marked; the other one in the same row stays untaken.
    pickUp(false);
    Answer(arena::UserBattlePassAwardPickupResponse{
        .result = Result(), .award = arena::UserBattlePassAward{.gold = 100}, .level = 0, .isAwardPickedUp = true,
        .awardType = arena::PickUpBattlePassAwardType::PAID_AWARD});
    EXPECT_TRUE(row->paidAward->isAwardPickedUp);
    EXPECT_FALSE(row->freeAward->isAwardPickedUp);

    pickUp(true);
    // The refusal also says that the award is picked up, and the award must stay unmarked all the
    // same: the result code decides.
    Answer(arena::UserBattlePassAwardPickupResponse{.result = Result(Code::USER_AWARD_NOT_READY), .level = 0,
                                                    .isAwardPickedUp = true});
    EXPECT_FALSE(row->freeAward->isAwardPickedUp);
    pickUp(true);
    AwaitTimeOut();
    EXPECT_THAT(heard, ElementsAre("100", "none", "none"));
}

// A refusal by the server is still an answer and goes to the first callback with its code, here 6;
// the second callback is for requests that got no answer. The second join fails at once because
// the first is still waiting, so CHANNEL_BUSY is heard before the first join's 6.
TEST_F(Arena, JoiningAndCancellingHandOnTheCodeOrTheFailure) {
    LogIn();
    std::vector<std::string> heard;
    const auto code = [&](Code result) { heard.push_back(std::to_string(int(result))); };
    const auto failed = [&](net::RequestErrorType error) { heard.push_back(std::string(EnumName(error))); };
    Service().JoinGameArenaRequest(code, failed);
    ExpectError("Request error (CHANNEL_BUSY)");
    Service().JoinGameArenaRequest(code, failed);
    Answer(arena::JoinGameArenaResponse{.result = Result(Code::USER_ACTIVE_DECK_NOT_FULL)});
    Service().CancelJoinGameArenaRequest(code, failed);
    AwaitTimeOut();
    EXPECT_THAT(heard, ElementsAre("CHANNEL_BUSY", "6", "TIMEOUT"));
}

// Neither a refusal nor a time-out is kept as a result, so the next call asks the server again.
// Once a table has come it is kept, and the fourth call is served without any answer from the
// test.
TEST_F(Arena, TheLastSeasonsTableIsAskedForUntilOneComes) {
    LogIn();
    std::vector<std::string> heard;
    const auto ask = [&] {
        Service().PrevSeasonTopRequest([&](const GameArenaService::TopList* top) {
            heard.push_back(top ? top->front().userNick : "none");
        });
    };
    ask();
    Answer(arena::PreviousSeasonRankTopResponse{.result = Result(Code::INTERNAL_ERROR)});
    ask();
    AwaitTimeOut();
    ask();
    Answer(arena::PreviousSeasonRankTopResponse{.result = Result(), .topResc = {{.place = 1, .userNick = "Mortlake"}}});
    ask();  // at once, from what came
    EXPECT_THAT(heard, ElementsAre("none", "none", "Mortlake", "Mortlake"));
}

// The callback gets the server's result both on success (1) and on refusal (10), and null only
// when no answer came. The pass changes on success alone, so the level is still 2 after the two
// failures.
TEST_F(Arena, ABoughtLevelIsStoredAndARefusalIsHandedOn) {
    LogIn();
    std::vector<std::string> heard;
    const auto buy = [&] {
        Service().BuyNextBattlePassLevelRequest([&](const arena::OperationResult* result) {
            heard.push_back(result ? std::to_string(int(result->resultCode)) : "none");
        });
    };
    buy();
    Answer(arena::BuyNextBattlePassLevelResponse{.result = Result(), .battlePassInfo = arena::UserBattlePassInfo{.level = 2}});
    EXPECT_EQ(Service().UserBattlePassInfo()->level, 2);
    buy();
    Answer(arena::BuyNextBattlePassLevelResponse{.result = arena::OperationResult{.resultCode = Code::NEXT_LEVEL_BUY_FAILED,
                                                                                  .errorText = "no gold"}});
    EXPECT_TRUE(Logged("Buy next battle pass level failed: no gold"));
    buy();
    AwaitTimeOut();
    EXPECT_THAT(heard, ElementsAre("1", "10", "none"));
    EXPECT_EQ(Service().UserBattlePassInfo()->level, 2);
}

// The next season's day counts from what is left of this one, however long ago the time-out came.
TEST_F(Arena, TheNextSeasonStartsOnTheDayHalfADayAfterThisOneEnds) {
    // A fixed offset keeps local midnight, from which the cases are counted, independent of the
    // machine's time zone.
    Clock::Current().SetUtcOffset(hours(0));
    const auto today = floor<days>(Clock::Current().LocalNow());
    const struct {
        hours endsAt;  // from today's midnight
        // Half a day is added to the end and the date is taken: 13 h gives 25 h, the next day; 11
        // h gives 23 h, still today; 35 h gives 47 h, the next day.
        int day;       // from today
    } cases[] = {{hours(13), 1}, {hours(11), 0}, {hours(35), 1}};
    LogIn();
    for (const auto& each : cases) {
        const auto untilEnd = duration_cast<milliseconds>(today + each.endsAt - Clock::Current().LocalNow());
        arena::GameArenaInfo info = Info();
        info.seasonInfo->seasonFinishTimeout = untilEnd.count();
        Service().GameArenaInfoRequest();
        Answer(arena::GameArenaInfoResponse{.result = Result(), .arenaInfo = info});
        EXPECT_EQ(Service().NextSeasonDate(), today + days(each.day)) << each.endsAt.count();
    }
    // Two hours on, the time-out as it came would reach past midnight.
    Wait(2 * 3600);
    EXPECT_EQ(Service().NextSeasonDate(), today + days(1));
    EXPECT_NEAR(double(Service().FinishSeasonTimeout()),
                double(duration_cast<milliseconds>(today + hours(35) - Clock::Current().LocalNow()).count()), 1000);
}

// A new season hands out what the last one left once, and only to a player who has the arena and is not in a tutorial.
struct SeasonCase {
    // The player's level, put into the profile before the arena's answers arrive; 0 stands for a
    // player who does not have the arena yet.
    int level;
    bool tutorial, awardsLeft, handedOut;
};
class ArenaNewSeason : public ArenaTest, public testing::WithParamInterface<SeasonCase> {};

TEST_P(ArenaNewSeason, IsHandedOutOnceItsAwardsAreTakenAndConfirmed) {
    const SeasonCase& each = GetParam();
    Profile().UserInfo.Update({.level = each.level});
    if (each.tutorial) _tutorial.step = ui::TutorialStep{};
    std::vector<std::string> heard;
    Service().SeasonFinishedAction.Subscribe(
        &Service(), [&](const arena::GameArenaInfo& info, const GameArenaService::AwardList* awards) {
            heard.push_back(fmt::format("season {} with {}", info.seasonInfo->seasonNumber,
                                        awards ? std::to_string(awards->size()) : "none"));
        });
    arena::GameArenaInfo info = Info();
    info.seasonInfo->isNewSeasonStarted = true;
    info.isPrevSeasonAwardsPresent = each.awardsLeft;
    Answer(arena::UserRankResponse{.result = Result(), .rank = RankOf(12, 1)});
    Answer(arena::GameArenaInfoResponse{.result = Result(), .arenaInfo = info});
    // Gives the service time to ask for the last season's awards before the test looks at its
    // state or answers.
    Step(3);
    if (each.handedOut && each.awardsLeft) {
        // The login waits for the awards.
        EXPECT_FALSE(Service().IsServiceDataInited());
        Answer(arena::UserPrevSeasonAwardsPickupResponse{.result = Result(), .awards = {{.gold = 500}, {.safeName = "Bone"}}});
    }
    AwaitData();
    // The second answer confirms the season to the service, which logs it. It is sent only where
    // the season was handed out.
    if (each.handedOut) {
        Answer(arena::UserAwardPickupResponse{.result = Result(), .goldAward = 300});
        EXPECT_TRUE(Logged("Arena season award consumed"));
    }
    EXPECT_EQ(heard, each.handedOut ? std::vector<std::string>{each.awardsLeft ? "season 4 with 2" : "season 4 with none"}
                                    : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, ArenaNewSeason,
                         testing::Values(SeasonCase{10, false, true, true}, SeasonCase{10, false, false, true},
                                         SeasonCase{0, false, true, false}, SeasonCase{10, true, true, false}),
                         [](const auto& info) {
                             const SeasonCase& each = info.param;
                             // The order of the checks keeps the names unique, as GoogleTest
                             // requires: the cases of level 0 and of the tutorial also have awards
                             // left and would otherwise both be called WithAwardsLeft.
                             return std::string(each.level < 3 ? "BeforeTheArenaOpens"
                                                : each.tutorial ? "InATutorial"
                                                : each.awardsLeft ? "WithAwardsLeft"
                                                                  : "WithNoAwardsLeft");
                         });

}  // namespace
}  // namespace mg::modes
