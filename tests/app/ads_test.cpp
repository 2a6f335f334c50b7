/*
 * Follows a rewarded video from the ads SDK to the reward, using the sandbox player, a listener
 * called from a foreign thread, and a reward whose server check answers at once. Time moves
 * through Step, Wait or a script, since SDK events reach the game when its loop runs.
 */
#include <gmock/gmock.h>

#include <thread>

#include "app/ads/ads_rewards_service.hpp"
#include "app/ads/rewarded_video_service.hpp"
#include "engine/sdk/sandbox_ads.hpp"
#include "engine/sdk/sdks.hpp"
#include "support/game_test.hpp"

namespace mg::app {
namespace {

using Ads = GameTest;

TEST_F(Ads, OnlyAVideoWatchedToItsEndGivesTheReward) {
    auto& player =
        Spawn(R"(<Object><SdkRewardedVideoPlayer placementName="safe"/></Object>)").Get<RewardedVideoPlayer>();
    int rewards = 0;
    player.OnRewardedVideoFinished.Subscribe(&player, [&] { ++rewards; });
    // The SDK is not initialised yet, so there is no video and the call must open nothing.
    player.ShowRewardedVideo();
    EXPECT_FALSE(player.IsVideoAvailable() || IsVisible("SandboxVideo"));

    Sdks::Current().ads->Initialize({}, [](const auto&) {});
    // The counter is not reset between rounds, so the numbers are running totals: closing and
    // failing add nothing, and collecting adds the one reward.
    for (const auto& [script, earned] : {std::pair{"wait 4\ntap SandboxVideo/Close", 0},
                                         {"expect-fit\ntap SandboxVideo/Fail", 0},
                                         {"await SandboxVideo/Collect\nexpect-fit\ntap SandboxVideo/Collect", 1}}) {
        // A step is needed before each round for a video to be available again.
        Step();
        ASSERT_TRUE(player.IsVideoAvailable());
        player.ShowRewardedVideo();
        Do(script);
        Step();
        EXPECT_EQ(rewards, earned) << script;
        EXPECT_FALSE(IsVisible("SandboxVideo"));
    }
}

TEST_F(Ads, CallbacksFromAnotherThreadArriveOnTheLoopWithoutRepeats) {
    struct Threaded : SandboxAds {
        // Keeps the listener that the service registers, so the test can call it as an SDK would
        // from its own thread.
        void SetRewardedVideoListener(std::shared_ptr<IRewardedVideoAdListener> given) override { listener = given; }
        std::shared_ptr<IRewardedVideoAdListener> listener;
    };
    const auto sdk = std::make_shared<Threaded>();
    Sdks::Current().ads = sdk;
    SdkRewardedVideoService service;
    service.Init();
    std::vector<bool> heard;
    service.RewardedVideoAvailableChanged.Subscribe(&service, [&](bool available) { heard.push_back(available); });

    // The join makes sure that the three calls are over before heard is checked, so an empty list
    // means that they wait for the loop. The failed load repeats the false before it and is
    // dropped, which leaves true, false.
    std::thread([&] {
        sdk->listener->OnRewardedVideoLoaded(true);
        sdk->listener->OnRewardedVideoLoaded(false);
        sdk->listener->OnRewardedVideoFailedToLoad();
    }).join();
    EXPECT_THAT(heard, testing::IsEmpty());
    Step();
    EXPECT_THAT(heard, testing::ElementsAre(true, false));
}

TEST_F(Ads, ARewardFollowsTheServerAndIsRegisteredOnce) {
    struct Reward : SimpleAdsReward {
        AdsRewardType Type() const override { return AdsRewardType::Money; }
        void Consume(ConsumeCallback) override {}
        void CheckAvailable(std::function<void()>) override {
            ChangeNextVideoTimeout(1500);
            ChangeAvailable(true);
        }
    } reward;
    std::vector<bool> heard;
    reward.AvailableChanged.Subscribe(&reward, [&](bool available) { heard.push_back(available); });
    reward.RefreshAvailableFromServer();
    EXPECT_THAT(heard, testing::ElementsAre(false, true));
    Wait(1);
    // Of the 1500 ms set by the check, one second has gone, which leaves 500 give or take a frame.
    // The next second would bring it to -500, but it stops at 0.
    EXPECT_NEAR(double(reward.NextVideoTimeoutInMillis()), 500, 20);
    Wait(1);
    EXPECT_EQ(reward.NextVideoTimeoutInMillis(), 0);

    auto& registry = AllServices::Get<IAdsRewardsService>();
    // The registry hands back the very object it was given, and reward lives on this test's stack,
    // so CleanUp has to come before the test ends.
    registry.RegisterAdsReward(reward);
    EXPECT_THROW(registry.RegisterAdsReward(reward), std::logic_error);
    EXPECT_EQ(&registry.GetAdsReward(AdsRewardType::Money), &reward);
    registry.CleanUp();
    EXPECT_THROW(registry.GetAdsReward(AdsRewardType::Money), std::out_of_range);
}

}  // namespace

}  // namespace mg::app
