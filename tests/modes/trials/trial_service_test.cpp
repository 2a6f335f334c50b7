/*
 * Checks how the trial service keeps the server's trial and the player's standing, and when it
 * signals that they have grown stale. The base fixture silences the local server and feeds answers
 * and notices in its place, while this one counts the signals and records the order of the events.
 * Most checks turn on time, so the waits are chosen to fall just before and just after a time-out.
 */
#include "modes/trials/service/trial_service.hpp"

#include "trial_test.hpp"

namespace mg::modes {
namespace {

using Result = trial::GameTrialResult;

class TrialServiceTest : public TrialTest {
protected:
    // Subscribes after the base constructor has entered the game, so what the login raised is not
    // counted.
    TrialServiceTest() {
        Service().NeedUpdateTrial.Subscribe(&Service(), [this] { ++runOuts; });
        Service().TrialUpdated.Subscribe(&Service(), [this] { heard.push_back("updated"); });
        Service().TrialBattleResultNotify.Subscribe(
            &Service(), [this](Result result) { heard.push_back(std::string(protocol::NameOf(result))); });
    }
    int runOuts = 0;
    std::vector<std::string> heard;
};

TEST_F(TrialServiceTest, LoginHearsTheServersTrialAndTheStatusTimerAsksAgainOnceWhenItRunsOut) {
    ASSERT_TRUE(Service().TrialInfo());
    EXPECT_EQ(Service().TrialInfo()->status, trial::TrialStatus::RUNNING) << "the local server's trial runs";
    ASSERT_TRUE(Service().UserTrialInfo());
    EXPECT_EQ(Service().UserTrialInfo()->numberLives, 3);

    Inform(Running(5000));
    Wait(1);
    // Without the replacement the first timer would run out at 5 s. The check at 5.5 s finds
    // nothing, the second timer ends at 6 s, and the check at 6.5 s finds one signal.
    Inform(Running(5000));  // the second answer replaces the first one's timer
    Wait(4.5);
    EXPECT_EQ(runOuts, 0);
    EXPECT_FALSE(Service().NeedUpdate());
    Wait(1);
    EXPECT_EQ(runOuts, 1);
    EXPECT_TRUE(Service().NeedUpdate());
    Wait(10);
    EXPECT_EQ(runOuts, 1);
}

// The time-out under test is 4 s and the other two are 60 s, so a timer bound to the wrong field
// would not run out here.
TEST_F(TrialServiceTest, EachStatusWaitsForItsOwnTimeOutInGameTime) {
    const struct {
        trial::TrialStatus status;
        std::int64_t trial::TrialInfo::*timeout;
    } cases[] = {{trial::TrialStatus::RUNNING, &trial::TrialInfo::closeTimeout},
                 {trial::TrialStatus::CLOSED, &trial::TrialInfo::finishTimeout},
                 {trial::TrialStatus::FINISHED, &trial::TrialInfo::startTimeout}};
    for (const auto& each : cases) {
        trial::TrialInfo info{.status = each.status, .startTimeout = 60'000, .finishTimeout = 60'000, .closeTimeout = 60'000};
        info.*each.timeout = 4000;
        Inform(info);
        const int before = runOuts;
        Clock::Current().SetTimeScale(2);  // as a sped-up battle does
        // At double speed 1.9 s make 3.8 s of game time, just short of the 4 s; the next 0.3 s
        // bring it to 4.4 s.
        Wait(1.9);
        EXPECT_EQ(runOuts, before) << protocol::NameOf(each.status);
        Wait(0.3);
        EXPECT_EQ(runOuts, before + 1) << protocol::NameOf(each.status);
        Clock::Current().SetTimeScale(1);
    }
}

TEST_F(TrialServiceTest, AnAnswerIsStoredWhateverItsResultAndWithoutATrialNothingWaits) {
    Inform(Running(2000), Standing(2, 10), trial::OperationResult::ResultCode::INTERNAL_ERROR);
    EXPECT_EQ(Service().UserTrialInfo()->points, 10);
    // An answer without a trial clears what was stored and also stops the 2 s timer still running
    // from the answer before.
    Inform(nullptr, nullptr);
    EXPECT_FALSE(Service().TrialInfo());
    EXPECT_FALSE(Service().UserTrialInfo());
    Wait(5);
    EXPECT_EQ(runOuts, 0) << "no trial is held";
}

TEST_F(TrialServiceTest, ABattleResultUpdatesTheStandingButTheTimeOutsCountOnFromTheirOwnAnswer) {
    Inform(Running(5000), Standing(3, 0));
    Wait(2);
    Hear(trial::GameTrialResultNotify{.result = Result::WIN, .userTrialInfo = Standing(3, 10)});
    EXPECT_EQ(Service().UserTrialInfo()->points, 10);
    Hear(trial::GameTrialResultNotify{.result = Result::LOOSE});
    EXPECT_EQ(Service().UserTrialInfo()->points, 10) << "a result without the standing keeps it";
    // The update comes before the result, so a listener to the result already finds the new
    // standing. The trial answer itself raises no TrialUpdated.
    EXPECT_EQ(heard, (std::vector<std::string>{"updated", "WIN", "updated", "LOOSE"}));
    EXPECT_NEAR(double(Service().TimerDelta()), 2000, 200);
    // Makes 5.2 s since the trial's answer. Had a result restarted the 5 s, nothing would have run
    // out yet.
    Wait(3.2);
    EXPECT_EQ(runOuts, 1) << "the status timer was not restarted";
}

// The notice carries no standing of its own: with none held there is nothing to mark, and
// listeners are not told.
TEST_F(TrialServiceTest, AnAwardReadyNeedsAStandingToMark) {
    int notified = 0;
    Service().UserAwardNotify.Subscribe(&Service(), [&] { ++notified; });
    Inform(Running(60'000), nullptr);
    Hear(trial::UserAwardReadyNotify{});
    EXPECT_EQ(notified, 0);
    EXPECT_FALSE(Service().UserTrialInfo());

    Inform(Running(60'000), Standing());
    Hear(trial::UserAwardReadyNotify{});
    EXPECT_EQ(notified, 1);
    EXPECT_TRUE(Service().UserTrialInfo()->isAwardReady);
}

// Both requests end in a null answer, but at different times: the second at once, as the first
// still occupies the channel, and the first when its time runs out.
TEST_F(TrialServiceTest, ARequestWithoutAnAnswerCallsBackWithNothing) {
    Do("server silence 35");
    ExpectError("Request error (CHANNEL_BUSY)");
    std::vector<std::string> answers;
    Service().JoinGameTrialRequest([&](const trial::JoinGameTrialResponse* answer) { answers.push_back(answer ? "answer" : "none"); }, false);
    Service().JoinGameTrialRequest([&](const trial::JoinGameTrialResponse* answer) { answers.push_back(answer ? "answer" : "none"); }, false);
    EXPECT_EQ(answers, std::vector<std::string>{"none"}) << "the second is refused as busy at once";
    AwaitTimeOut();
    EXPECT_EQ(answers, (std::vector<std::string>{"none", "none"}));
}

}  // namespace
}  // namespace mg::modes
