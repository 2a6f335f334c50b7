#include "store/service/store_ads_micro_service.hpp"

#include "store/service/store_test.hpp"

namespace mg::store {
namespace {

using testing::ElementsAre;
using enum shop::SafeType;

class VideoSafe : public StoreTest {
protected:
    static app::IAdsReward& Reward() { return VideoReward(app::AdsRewardType::Safe); }
    // Claims the safe, answers with this or not at all, and tells what the callback heard, once for each call.
    std::vector<std::string> Claim(std::optional<shop::OpenAdvertisimentSafeResponse> answer) {
        std::vector<std::string> heard;
        Reward().Consume([&](bool isOk, const app::IAdsReward::Rewards& rewards) {
            heard.push_back(fmt::format("{} {}", isOk, rewards.size()));
        });
        if (answer) {
            Answer(*answer);
        } else {
            AwaitTimeOut();
        }
        return heard;
    }
};

TEST_F(VideoSafe, FollowsTheFirstVideoSafeAndItsWaitIsSetBeforeItsAvailability) {
    EXPECT_FALSE(Reward().Available());
    std::vector<std::int64_t> waitWhenAvailable;
    Reward().AvailableChanged.Subscribe(&Service(), [&](bool available) {
        if (available) waitWhenAvailable.push_back(Reward().NextVideoTimeoutInMillis());
    });

    AnswerSafes({Safe(COMMON), Safe(ADVERTISEMENT, 120000), Safe(ADVERTISEMENT, 5)});
    EXPECT_TRUE(Reward().Available());
    ASSERT_EQ(waitWhenAvailable.size(), 1u);
    EXPECT_GT(waitWhenAvailable.front(), 119000);

    Service().RefreshSafes();
    AnswerSafes({Safe(COMMON)});
    EXPECT_FALSE(Reward().Available());
    EXPECT_EQ(Reward().NextVideoTimeoutInMillis(), 0);
}

// Whatever comes of the claim, the callback comes once; after an answer the safes are asked for again.
TEST_F(VideoSafe, ClaimingCallsBackOnceWithTheSafesRewardsOrNothing) {
    AnswerSafes({Safe(ADVERTISEMENT)});
    const int asked = Asked("SafeRequest");
    shop::SafeInfo opened = Safe(ADVERTISEMENT);
    opened.gemBonus = 5;

    EXPECT_THAT(Claim(shop::OpenAdvertisimentSafeResponse{.result = Result(), .openedSafe = opened}),
                ElementsAre("true 1"));
    EXPECT_EQ(Asked("SafeRequest"), asked + 1);
    AnswerSafes({Safe(ADVERTISEMENT, 60000)});

    using Code = shop::OperationResult::ResultCode;
    EXPECT_THAT(Claim(shop::OpenAdvertisimentSafeResponse{.result = Result(Code::ADV_SAFE_NOT_AVAILABLE),
                                                          .openedSafe = opened}),
                ElementsAre("false 0"));
    AnswerSafes({Safe(ADVERTISEMENT)});
    // A success that holds no safe gives nothing to show, and is logged.
    EXPECT_THAT(Claim(shop::OpenAdvertisimentSafeResponse{.result = Result()}), ElementsAre("true 0"));
    EXPECT_TRUE(Logged("The video safe was opened without its contents"));
    AnswerSafes({Safe(ADVERTISEMENT)});
    EXPECT_THAT(Claim(std::nullopt), ElementsAre("false 0"));
}

}  // namespace
}  // namespace mg::store
