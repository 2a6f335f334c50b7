#include "modes/ads/ads_reward_controller.hpp"

#include "support/game_test.hpp"

namespace mg::modes {
namespace {

using State = AdsRewardController::State;

class AdsRewards : public GameTest {};

TEST_F(AdsRewards, AControllerWhoseRewardIsNotRegisteredIsUnavailableAndShowsNoVideo) {
    auto& controller = Spawn(R"(<Object><AdsRewardController adsRewardType="Money"/></Object>)")
                           .Get<AdsRewardController>();
    Step();
    EXPECT_EQ(controller.CurrentState(), State::Unavailable);
    EXPECT_FALSE(controller.CanShowVideoClip());
    EXPECT_THROW(controller.Reward(), std::out_of_range);
}

}  // namespace
}  // namespace mg::modes
