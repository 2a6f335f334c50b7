/*
 * Drives trials the way a client does, from joining through battles and lives to the safes that
 * points earn, against the server that ServerTest sets up. The fixture chooses the phase by
 * writing an offset into `switches`, and the tests move the clock `now` by hand, so nothing waits
 * for real time. Messages that come later are read from the inbox with Take, while Ask and Try
 * deal with a request and its answer in one step. What a client can't bring about, such as the
 * outcome of a battle, is put into the server through Arrange.
 */
#include <gmock/gmock.h>

#include "protocol/modes/trial.hpp"
#include "protocol/table/table.hpp"
#include "server/server_test.hpp"
#include "server/services/table_service.hpp"
#include "server/services/trial_service.hpp"

namespace mg::server {
namespace {

using namespace protocol::trial;
using testing::ElementsAre;
using Status = TrialStatus;

class Trials : public ServerTest {
protected:
    Trials() {
        LogIn();
        MoveTo(Status::RUNNING, 1h);
    }

    // A reference into the content, so the expected numbers follow a change of the terms instead
    // of repeating them.
    const TrialTerms& terms = content.trials;

    // Into the phase, with this much of it left.
    void MoveTo(Status status, Duration left) {
        // Where the phase ends, counted from the start of a cycle, which goes through RUNNING,
        // CLOSED and FINISHED in that order.
        const Duration ends = status == Status::RUNNING  ? terms.running
                              : status == Status::CLOSED ? terms.running + terms.closed
                                                         : terms.Cycle();
        const Duration cycle = terms.Cycle();
        const Duration at{UnixMillis(now) % cycle.count()};
        // Clock plus offset must stand at `ends - left` within the cycle. The remainder keeps the
        // sign of a negative difference, so the cycle is added and the remainder taken again.
        // Suppose RUNNING lasts 10h of a 14h cycle and the clock is at 12h: one hour left gives 10
        // - 1 - 12 = -3, which becomes 11, and 12 + 11 = 23 is 9h into the next cycle, an hour
        // before the close.
        switches.trialsAhead = ((ends - left - at) % cycle + cycle) % cycle;
    }
    TrialPhase Phase() const { return PhaseAt(content, switches, now); }
    UserTrialInfo Standing() { return *Ask(TrialInfoRequest{}).userTrialInfo; }

    // Joins, and waits for the opponent.
    void Fight() {
        Send(JoinGameTrialRequest{});
        Pass(terms.search);
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_EQ(Take<JoinGameTrialResponse>().result->resultCode, OperationResult::ResultCode::OK);
        Take<protocol::table::ComeUpSpectatorResponse>();
    }
    void SetLives(int lives) {
        server->Arrange([lives](Call& call) { TrialStanding(call).lives = lives; });
    }
    void End(bool won) {
        server->Arrange([won](Call& call) { DecideBattle(call, won); });
    }
};

TEST_F(Trials, EachPhaseLastsItsTimeOutAndEveryTimeOutIsPositive) {
    const struct {
        Status status;
        Status next;
        Duration TrialPhase::*until;
    } cases[] = {{Status::RUNNING, Status::CLOSED, &TrialPhase::untilClose},
                 {Status::CLOSED, Status::FINISHED, &TrialPhase::untilFinish},
                 {Status::FINISHED, Status::RUNNING, &TrialPhase::untilStart}};
    for (const auto& each : cases) {
        // MoveTo counts back from the end of the phase, so the longest of these lands in the
        // wanted phase only while that phase lasts at least 50 minutes.
        for (const Duration left : {Duration(1), Duration(1min), Duration(50min)}) {
            MoveTo(each.status, left);
            const TrialPhase phase = Phase();
            EXPECT_EQ(phase.status, each.status);
            EXPECT_EQ(phase.*each.until, left);
            // The three are checked in every phase, also for a moment that this cycle has already
            // passed: in CLOSED the close is over, so untilClose has to point to a later one.
            EXPECT_GT(phase.untilClose.count(), 0);
            EXPECT_GT(phase.untilFinish.count(), 0);
            EXPECT_GT(phase.untilStart.count(), 0);
            // Exactly at its time-out a phase is over, and that instant already belongs to the
            // next.
            now += left;
            EXPECT_EQ(Phase().status, each.next) << protocol::NameOf(each.status) << " with " << left.count() << " ms left";
            now -= left;
        }
    }
    MoveTo(Status::FINISHED, 1min);
    const std::int64_t number = Phase().number;
    now += 1min;
    EXPECT_EQ(Phase().number, number + 1) << "a new start is a new trial";
}

TEST_F(Trials, TheInformationTellsTheRulesTheTimeOutsAndAFreshStanding) {
    const auto answer = Ask(TrialInfoRequest{});
    ASSERT_TRUE(answer.trialInfo);
    EXPECT_EQ(answer.trialInfo->status, Status::RUNNING);
    EXPECT_EQ(answer.trialInfo->closeTimeout, Duration(1h).count());
    // The finish lies behind the hour still left of RUNNING and the whole CLOSED phase after it.
    EXPECT_EQ(answer.trialInfo->finishTimeout, Duration(terms.closed + 1h).count());
    EXPECT_EQ(answer.trialInfo->rule, terms.rule);
    EXPECT_THAT(answer.trialInfo->safeTierPoints, ElementsAre(10, 30, 60));
    EXPECT_EQ(answer.userTrialInfo->numberLives, terms.lives);
    EXPECT_EQ(answer.userTrialInfo->points, 0);
    EXPECT_FALSE(answer.userTrialInfo->isAwardReady);
}

TEST_F(Trials, AJoinIsAnsweredWhenTheOpponentIsFoundAndACancelBeforeThatCallsItOff) {
    Send(JoinGameTrialRequest{});
    // One millisecond short of the search time, the last moment at which the join must still be
    // unanswered.
    Pass(terms.search - 1ms);
    EXPECT_THAT(Waiting(), ElementsAre()) << "still searching";
    EXPECT_EQ(Try(JoinGameTrialRequest{}), "ERROR_JOIN_TO_TRIAL");

    Send(CancelJoinGameTrialRequest{});
    ASSERT_THAT(Waiting(), ElementsAre("JoinGameTrialResponse", "CancelJoinGameTrialResponse"))
        << "the join is answered, or the client would wait for it";
    EXPECT_EQ(Take<JoinGameTrialResponse>().result->resultCode, OperationResult::ResultCode::ERROR_JOIN_TO_TRIAL);
    EXPECT_EQ(Take<CancelJoinGameTrialResponse>().result->resultCode, OperationResult::ResultCode::OK);
    // Gives a search that went on in spite of the cancel the time to answer.
    Pass(1min);
    EXPECT_THAT(Waiting(), ElementsAre());
    EXPECT_EQ(Try(CancelJoinGameTrialRequest{}), "ERROR_JOIN_TO_TRIAL") << "nothing to call off";

    // A join that was called off must not block the next one.
    Fight();
    EXPECT_EQ(Try(CancelJoinGameTrialRequest{}), "ERROR_JOIN_TO_TRIAL") << "too late: the battle is on";
    EXPECT_EQ(Try(JoinGameTrialRequest{}), "ERROR_JOIN_TO_TRIAL") << "one battle at a time";
}

TEST_F(Trials, AJoinIsRefusedOutsideTheRunningTrialAndWithoutLives) {
    for (const Status status : {Status::CLOSED, Status::FINISHED}) {
        MoveTo(status, 1min);
        EXPECT_EQ(Try(JoinGameTrialRequest{}), "TRIAL_IS_FINISHED");
    }
    // Back in the running phase, so that the refusal below can come from the missing lives alone.
    MoveTo(Status::RUNNING, 1h);
    SetLives(0);
    EXPECT_EQ(Try(JoinGameTrialRequest{}), "USER_DECK_NOT_FULL_OR_LIVES_END");

    // A trial that closes during the search finds nobody.
    SetLives(terms.lives);
    // Half the search time is left, so the join is accepted while RUNNING and its search ends in
    // CLOSED.
    MoveTo(Status::RUNNING, terms.search / 2);
    Send(JoinGameTrialRequest{});
    Pass(terms.search);
    EXPECT_EQ(Take<JoinGameTrialResponse>().result->resultCode, OperationResult::ResultCode::TRIAL_IS_FINISHED);
    // The refusal comes alone, without the spectator message that Fight takes after a join that
    // succeeds.
    EXPECT_THAT(Waiting(), ElementsAre());
}

TEST_F(Trials, ALossCostsALifeAndAWinEarnsPointsThatMakeASafeReady) {
    Fight();
    // Drops what the battle has sent so far, so that what waits next comes from its end.
    Current().inbox.clear();
    End(false);
    auto result = Take<GameTrialResultNotify>();
    EXPECT_EQ(result.result, GameTrialResult::LOOSE);
    EXPECT_EQ(result.userTrialInfo->numberLives, terms.lives - 1);
    EXPECT_THAT(Waiting(), testing::Not(testing::Contains("UserAwardReadyNotify")));

    Fight();
    Current().inbox.clear();
    End(true);
    result = Take<GameTrialResultNotify>();
    EXPECT_EQ(result.result, GameTrialResult::WIN);
    // Exactly the points of one win, so the loss before it added none.
    EXPECT_EQ(result.userTrialInfo->points, terms.winPoints);
    EXPECT_FALSE(result.userTrialInfo->isAwardReady) << "the safe is told of next";
    Take<UserAwardReadyNotify>();
    EXPECT_TRUE(Standing().isAwardReady);
}

TEST_F(Trials, AnOpenedSafePaysAndOffersUpgradesOneChoiceAtATimeUntilItsPicksAreUsed) {
    EXPECT_EQ(Try(UserAwardPickupRequest{}), "USER_AWARD_NOT_READY");
    EXPECT_EQ(Try(SelectCardUpgradeRequest{.selectedCard = 1}), "ACCESS_NOT_ALLOWED");
    server->Arrange([](Call& call) { MakeTrialSafeReady(call, 1); });
    Take<UserAwardReadyNotify>();
    const Player before = Saved();

    const auto award = Ask(UserAwardPickupRequest{});
    // Tiers count from 1 and this list from 0, so tier 1 is the first entry.
    const TrialSafe& safe = terms.safes[0];
    EXPECT_EQ(award.safeTier, 1);
    EXPECT_EQ(Saved().purse.silver, before.purse.silver + safe.silver);
    ASSERT_EQ(std::ssize(award.cardNames), terms.offered);
    for (const std::string& name : award.cardNames) EXPECT_TRUE(before.cards.contains(name)) << name;
    // A set drops duplicates, so equal sizes mean that no card is offered twice.
    EXPECT_EQ(std::set(award.cardNames.begin(), award.cardNames.end()).size(), award.cardNames.size());
    EXPECT_EQ(Try(UserAwardPickupRequest{}), "USER_AWARD_NOT_READY") << "a safe opens once";

    // One past the last choice. The refusal uses up no pick, since the loop below still gets the
    // full number.
    EXPECT_EQ(Try(SelectCardUpgradeRequest{.selectedCard = terms.offered + 1}), "ACCESS_NOT_ALLOWED");
    std::vector<std::string> offered = award.cardNames;
    for (int pick = 1; pick <= safe.picks; ++pick) {
        const int points = Saved().cards.at(offered[1]).points;
        // Choices count from 1, so 2 names `offered[1]`. With two picks, the first answer brings
        // new names and the second brings none.
        const auto answer = Ask(SelectCardUpgradeRequest{.selectedCard = 2});
        EXPECT_EQ(answer.selectedCardName, offered[1]);
        EXPECT_EQ(answer.experiencePoints, safe.experience);
        EXPECT_EQ(Saved().cards.at(offered[1]).points, points + safe.experience);
        EXPECT_EQ(answer.nextCardNames.empty(), pick == safe.picks) << "pick " << pick;
        offered = answer.nextCardNames;
    }
    EXPECT_EQ(Try(SelectCardUpgradeRequest{.selectedCard = 1}), "ACCESS_NOT_ALLOWED");
}

TEST_F(Trials, ANewTrialGivesBackTheLivesButKeepsASafeThatWaits) {
    // A minute before the cycle ends, so that moving the clock by that minute starts the next
    // trial.
    MoveTo(Status::FINISHED, 1min);
    server->Arrange([](Call& call) {
        TrialStanding(call).lives = 1;
        TrialStanding(call).points = 12;
        MakeTrialSafeReady(call, 1);
    });
    EXPECT_EQ(Standing().numberLives, 1) << "the same trial until the next starts";
    now += 1min;
    const UserTrialInfo fresh = Standing();
    EXPECT_EQ(fresh.numberLives, terms.lives);
    EXPECT_EQ(fresh.points, 0);
    EXPECT_TRUE(fresh.isAwardReady);
}

}  // namespace
}  // namespace mg::server
