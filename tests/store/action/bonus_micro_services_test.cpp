/*
 * Checks the parts of the action service that hand out bonuses: login awards, the everyday bonus,
 * doubled battle silver and the money video. The test plays the server: Receive delivers an
 * answer, TakeSent returns the names of the requests sent since it was last called and forgets
 * them, and Wait lets time-outs run. Many tests call TakeSent inside a callback, which shows what
 * had been sent by the time the caller was told. The fixture has already loaded the service, so
 * the first answer of a kind settles the request sent at loading.
 */
#include "game/rewards/reward.hpp"
#include "store/action/action_ads_micro_service.hpp"
#include "store/action/action_test.hpp"
#include "store/action/daily_bonus_micro_service.hpp"
#include "store/action/double_battle_awards_micro_service.hpp"
#include "store/action/everyday_bonus_micro_service.hpp"

namespace mg::store {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using DailyBonus = ActionDailyBonusNetworkMicroService;
using EverydayBonus = ActionEverydayBonusNetworkMicroService;

TEST_F(ActionTest, TheLoginAwardsKeepTheLastOfferedWeekButFollowEveryAnswersTimeOut) {
    auto& daily = Micro<DailyBonus>();
    std::vector<int> weeks;
    daily.DailyBonusInfoUpdated.Subscribe(&Actions(), [&](const auto& info) { weeks.push_back(info.weekNumber); });
    // A zone change makes the service ask again, which gives the next Receive a request to answer.
    const auto askAgain = [] { net::Service<Adventure>().OnAdventureZoneChanged.Raise({.zoneName = "Marsh"}); };
    Receive(action::UserLoginAwardsResponse{.result = Result(), .nextAwardTimeout = 3600000, .weekNumber = 1});
    askAgain();
    Receive(action::UserLoginAwardsResponse{
        .result = Result(action::ResultCode::LOGIN_AWARD_UNAVAILABLE), .nextAwardTimeout = 60000, .weekNumber = 2});
    askAgain();
    Receive(action::UserLoginAwardsResponse{.nextAwardTimeout = 2000, .weekNumber = 3});  // no result: refused
    // Both refusals carried a later week and neither replaced the one that was held.
    EXPECT_EQ(daily.DailyBonusInfo()->weekNumber, 1);
    // The time-out is that of the last answer, 2000 ms, although that answer was refused. The
    // lower bound leaves room for the time the steps take.
    EXPECT_LE(daily.NextAwardTimeout(), 2000);
    EXPECT_GT(daily.NextAwardTimeout(), 1000);
    // Forgets the requests that the zone changes caused, so that the one found after the wait is
    // due to the time-out alone.
    TakeSent();
    Wait(2.1);
    EXPECT_THAT(TakeSent(), ElementsAre("UserLoginAwardsRequest"));
    // Subscribers heard of the accepted week only, not of the refusals.
    EXPECT_THAT(weeks, ElementsAre(1));
}

TEST_F(ActionTest, TheLoginAwardsFollowTheZoneAndAPickUp) {
    auto& daily = Micro<DailyBonus>();
    auto& zone = net::Service<Adventure>().OnAdventureZoneChanged;
    // While the first request waits, another is refused as busy and dropped.
    ExpectError("Request error (CHANNEL_BUSY)");
    zone.Raise(protocol::adventure::UserProgress{.zoneName = "Marsh"});
    EXPECT_THAT(TakeSent(), IsEmpty());
    EXPECT_TRUE(Logged("Adventure zone changed to Marsh - refreshing user login awards info"));
    // Settles the request from loading, so the next zone change finds the channel free.
    Receive(action::UserLoginAwardsResponse{.result = Result()});
    zone.Raise(protocol::adventure::UserProgress{.zoneName = "Gate"});
    EXPECT_THAT(TakeSent(), ElementsAre("UserLoginAwardsRequest"));
    Receive(action::UserLoginAwardsResponse{.result = Result()});

    Words sentBeforeCallback;
    // The callback runs after the refresh has gone out: first the pick-up, then the new question,
    // then the caller.
    daily.UserLoginAwardPickupRequest([&] { sentBeforeCallback = TakeSent(); });
    Receive(action::UserLoginAwardPickupResponse{.result = Result()});
    EXPECT_THAT(sentBeforeCallback, ElementsAre("UserLoginAwardPickupRequest", "UserLoginAwardsRequest"));
    daily.UserLoginAwardPickupRequest([&] { sentBeforeCallback = TakeSent(); });
    Receive(action::UserLoginAwardPickupResponse{.result = Result(action::ResultCode::LOGIN_AWARD_UNAVAILABLE)});
    // A refused pick-up changed nothing, so no refresh follows, but the caller is still called
    // back.
    EXPECT_THAT(sentBeforeCallback, ElementsAre("UserLoginAwardPickupRequest"));
}

TEST_F(ActionTest, TheEverydayBonusRipensByItselfAndIsAskedForWhenItDoes) {
    auto& bonus = Micro<EverydayBonus>();
    EXPECT_FALSE(bonus.IsBonusReady());  // nothing held
    Receive(action::EverydayBonusInfoResponse{
        .result = Result(), .bonusInfo = action::EverydayBonusInfo{.bonusValue = 30, .readyTimeout = 2000}});
    EXPECT_FALSE(bonus.IsBonusReady());
    // Clears the record before the wait, so that the question below can only come from the bonus
    // ripening.
    TakeSent();
    // The bonus is due after 2000 ms, and 2.1 seconds pass just beyond that.
    Wait(2.1);
    EXPECT_TRUE(bonus.IsBonusReady());
    EXPECT_THAT(TakeSent(), ElementsAre("EverydayBonusInfoRequest"));
    Receive(
        action::EverydayBonusInfoResponse{.result = Result(), .bonusInfo = action::EverydayBonusInfo{.bonusValue = 0}});
    // A bonus worth 0 is not ready, even with no waiting time given.
    EXPECT_FALSE(bonus.IsBonusReady());

    // A take that is OK asks again before its taker hears.
    Words sentBeforeCallback;
    // The same order as with the login awards: the new question is sent before the callback runs.
    bonus.EverydayBonusTakeRequest([&] { sentBeforeCallback = TakeSent(); });
    Receive(action::EverydayBonusTakeResponse{.result = Result()});
    EXPECT_THAT(sentBeforeCallback, ElementsAre("EverydayBonusTakeRequest", "EverydayBonusInfoRequest"));

    // Without a bonus the answer is raised, and nothing is asked for again: its time-out means never.
    int raised = 0;
    bonus.OnEverydayBonusInfoUpdated.Subscribe(&Actions(), [&] { ++raised; });
    // Answers the question that the take has just sent.
    Receive(action::EverydayBonusInfoResponse{.result = Result(action::ResultCode::EVERYDAY_BONUS_UNAVAILABLE)});
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(bonus.EverydayBonusInfo(), nullptr);
    // Two to the power of 60 milliseconds is some 36 million years, so no timer set from it comes
    // due.
    EXPECT_GT(bonus.NextEverydayBonusTimeout(), std::int64_t(1) << 60);
    // The time-outs come from the other requests of the loading, which this test leaves
    // unanswered.
    ExpectError("Request error (TIMEOUT)");
    Wait(120);
    EXPECT_THAT(TakeSent(), IsEmpty());
}

TEST_F(ActionTest, TheDoublingIsAllowedOnlyByAnOkAnswerAndTakesOnlyTheAmount) {
    auto& doubling = Micro<ActionDoubleBattleAwardsNetworkMicroService>();
    std::vector<int> heard;
    // Yes or no and amounts go into one list of numbers, a yes as 1 and a no as 0, so their order
    // can be checked together.
    const auto ask = [&] {
        doubling.CheckDoubleBattleAwardsAvailabilityRequest([&](bool allowed) { heard.push_back(allowed); });
    };
    const auto take = [&] { doubling.DoubleBattleAwardsTakeRequest([&](int award) { heard.push_back(award); }); };
    ask();
    Receive(action::DoubleBattleAwardsPresentResponse{.result = Result()});
    ask();
    Receive(action::DoubleBattleAwardsPresentResponse{});
    ask();
    Receive(action::DoubleBattleAwardsPresentResponse{.result = Result(action::ResultCode::OPERATION_ERROR)});
    take();
    Receive(action::DoubleBattleAwardsTakeResponse{.result = Result(action::ResultCode::OPERATION_ERROR)});
    take();
    // The code is an error but the amount is there, and the caller gets the 40: a take passes on
    // the amount without looking at the result. The take before it had no amount and gave 0.
    Receive(action::DoubleBattleAwardsTakeResponse{.result = Result(action::ResultCode::OPERATION_ERROR),
                                                   .awardValue = 40});
    EXPECT_THAT(heard, ElementsAre(1, 0, 0, 0, 40));
}

class MoneyVideo : public ActionTest {
protected:
    // Reached through the rewards service that the fixture gave to the action service, the same
    // way as other code would find it.
    app::IAdsReward& Money() { return rewards.GetAdsReward(app::AdsRewardType::Money); }
    // Init is not part of the general interface. The unchecked cast holds as long as the action
    // service registers a MoneyAdsReward under Money.
    MoneyAdsReward& Reward() { return static_cast<MoneyAdsReward&>(Money()); }
};

TEST_F(MoneyVideo, IsRegisteredUnavailableAndAsksTheServerOnlyOnceNamed) {
    EXPECT_FALSE(Money().Available());
    EXPECT_EQ(Money().NextVideoTimeoutInMillis(), 0);
    std::vector<std::string> heard;
    Money().AvailableChanged.Subscribe(&Actions(), [&](bool available) { heard.push_back(available ? "yes" : "no"); });
    Reward().Init("silver", [&] { heard.emplace_back("done"); });
    // The only request since loading, so registering the reward asked nothing by itself.
    EXPECT_THAT(TakeSent(), ElementsAre("AdsViewingAwardInfoRequest"));
    // Init reports the video as unavailable at once, before the server has answered.
    EXPECT_THAT(heard, ElementsAre("no"));
    Receive(action::AdsViewingAwardInfoResponse{.result = Result(), .viewTimout = 60000});
    EXPECT_TRUE(Money().Available());
    EXPECT_GT(Money().NextVideoTimeoutInMillis(), 59000);

    // A refusal, and a question without an answer, leave no video to earn.
    Reward().Init("silver");
    // The refusal carries a waiting time as well, which must not be kept.
    Receive(action::AdsViewingAwardInfoResponse{
        .result = Result(action::ResultCode::ADS_VIEWING_REWARD_ACTION_UNAVAILABLE), .viewTimout = 60000});
    EXPECT_EQ(Money().NextVideoTimeoutInMillis(), 0);
    Reward().Init("silver", [&] { heard.emplace_back("done"); });
    ExpectError("Request error (TIMEOUT)");
    Wait(net::DEFAULT_TIMEOUT + 1);
    EXPECT_FALSE(Money().Available());
    // The first Init gives "no", and its answer "yes" and "done". The second gives "no", and its
    // refusal "no", without "done" as it had no callback. The third gives "no", and its time-out
    // "no" and "done". Availability is announced even when it stays the same, and before the
    // callback.
    EXPECT_THAT(heard, ElementsAre("no", "yes", "done", "no", "no", "no", "no", "done"));
}

TEST_F(MoneyVideo, AClaimCallsBackOnceWhateverComesOfIt) {
    Reward().Init("silver");
    Receive(action::AdsViewingAwardInfoResponse{.result = Result()});
    std::vector<std::string> claims;
    const auto claim = [&] {
        Money().Consume([&](bool isOk, const app::IAdsReward::Rewards& rewards) {
            // A failed claim may bring an empty list, so its first entry is read only after this
            // check. A reward of another kind counts as 0 silver.
            const auto* account =
                rewards.empty() ? nullptr : dynamic_cast<const game::AccountReward*>(rewards[0].get());
            claims.push_back(fmt::format("{} {}", isOk, account ? account->SilverReward : 0));
        });
    };
    claim();
    EXPECT_THAT(TakeSent(), ElementsAre("AdsViewingAwardInfoRequest", "CollectAdsViewingAwardRequest"));
    Receive(action::CollectAdsViewingAwardResponse{
        .result = Result(), .award = 25, .moneyName = "silver", .nextViewTimeout = 30000});
    // An accepted claim leaves the video available and takes over the waiting time for the next
    // one.
    EXPECT_TRUE(Money().Available());
    EXPECT_GT(Money().NextVideoTimeoutInMillis(), 29000);
    claim();
    // The award is filled in but the result is missing, so this is a refusal: the claimer hears 0,
    // and the video is withdrawn.
    Receive(action::CollectAdsViewingAwardResponse{.award = 25, .moneyName = "silver"});
    EXPECT_FALSE(Money().Available());
    EXPECT_EQ(Money().NextVideoTimeoutInMillis(), 0);
    claim();
    ExpectError("Request error (TIMEOUT)");
    // The third claim gets no answer, and its time-out still calls back with a failure.
    Wait(net::DEFAULT_TIMEOUT + 1);
    EXPECT_THAT(claims, ElementsAre("true 25", "false 0", "false 0"));
}

}  // namespace
}  // namespace mg::store
