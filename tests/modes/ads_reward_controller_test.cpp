/*
 * Checks how an ads reward controller built from markup finds its reward by the type named there,
 * and how it hands on what that reward grants. One test leaves the type unregistered; the other
 * registers a stub first, then reads both the callback and the log.
 */
#include "modes/ads/ads_reward_controller.hpp"

#include <gmock/gmock.h>

#include "game/rewards/reward.hpp"
#include "support/game_test.hpp"

namespace mg::modes {
namespace {

using State = AdsRewardController::State;

class AdsRewards : public GameTest {};

// Nothing is registered for Money here, so the controller has no reward to hold: its state can
// still be read, but asking for the reward itself throws.
TEST_F(AdsRewards, AControllerWhoseRewardIsNotRegisteredIsUnavailableAndShowsNoVideo) {
    auto& controller = Spawn(R"(<Object><AdsRewardController adsRewardType="Money"/></Object>)")
                           .Get<AdsRewardController>();
    Step();
    EXPECT_EQ(controller.CurrentState(), State::Unavailable);
    EXPECT_FALSE(controller.CanShowVideoClip());
    EXPECT_THROW(controller.Reward(), std::out_of_range);
}

// A training for a video, which the server grants at once with two rewards.
struct Training : app::IAdsReward {
    app::AdsRewardType Type() const override { return app::AdsRewardType::TrainCard; }
    bool Available() const override { return true; }
    std::int64_t NextVideoTimeoutInMillis() const override { return 0; }
    // The answer comes before Consume returns, so the test can check what was heard right after
    // the call, without a step.
    void Consume(ConsumeCallback callback) override {
        callback(true, {std::make_shared<game::RewardOfType<game::RewardType::UnitExperience>>(),
                        std::make_shared<game::RewardOfType<game::RewardType::Account>>()});
    }
};

TEST_F(AdsRewards, TheStateShownAndTheRewardsTakenAreLoggedOnceUnderTheirPrefix) {
    Training training;
    // Registration comes before the spawn, so that the type named in the markup is already known
    // to the service.
    app::AllServices::Get<app::IAdsRewardsService>().RegisterAdsReward(training);
    auto& controller = Spawn(R"(<Object><AdsRewardController adsRewardType="TrainCard"/>
                                  <AdsRewardPresenter adsRewardController="."/></Object>)")
                           .Get<AdsRewardController>();
    Step();
    EXPECT_THAT(LoggedLines("themesList"),
                testing::Contains("[ADS_REWARDS]: TrainCard themesList: WaitingForVideoClip Available=True "
                                  "NextVideoTimeoutInMillis=0"));

    std::vector<std::string> heard;
    controller.TakeRewardOnServer([&](bool isOk, const app::IAdsReward::Rewards& rewards) {
        heard.push_back(fmt::format("{} {}", isOk, rewards.size()));
    });
    EXPECT_THAT(heard, testing::ElementsAre("true 2"));
    // ElementsAre admits this one line and no other, with the rewards named in the order they were
    // granted.
    EXPECT_THAT(LoggedLines("consume result"),
                testing::ElementsAre(
                    "[ADS_REWARDS]: trainCardsAdsReward consume result: isOk=True rewards=UnitExperience,Account"));
}

}  // namespace
}  // namespace mg::modes
