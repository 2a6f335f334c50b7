/*
 * Feeds shop responses to StoreService by hand and checks what it keeps and reports: when training
 * offers go stale, which offers it lists, and how the reward for a video training answers. The
 * fixture silences service 33 where the server has it, so a request stays open until the test
 * passes a response to Answer or waits past the timeout. Offers go in through AnswerOffers and are
 * read back through Units, the tutorial's memory and the video reward.
 */
#include "store/service/store_service.hpp"

#include "account/account_test.hpp"
#include "app/ads/ads_rewards_service.hpp"
#include "support/listening_tutorial.hpp"

namespace mg::store {
namespace {

using app::AdsRewardType;
using testing::ElementsAre;

// A negative videoWait makes a plain offer: the default -1 gives isTrainingByAdv false and a
// timeout clamped to 0. From 0 up it is a video offer with that wait, so 300 gives true and 300,
// and 0 gives a video with no wait left.
shop::UserTrainingCardInfo Offer(std::int64_t id, std::string unit, std::int64_t videoWait = -1) {
    return {.trainingCardId = id,
            .unitCardName = std::move(unit),
            .cost = 100,
            .points = 10,
            .isTrainingByAdv = videoWait >= 0,
            .trainingAvailableTimeout = std::max<std::int64_t>(videoWait, 0)};
}

shop::OperationResult Result(shop::OperationResult::ResultCode code = shop::OperationResult::ResultCode::OK) {
    return {.resultCode = code};
}

TEST(StoreTrainingCards, GoStaleAtTheSoonerOfTheRefreshAndTheVideosWait) {
    // A refresh of 0 or -5 with no video offer yields this value: a refresh that is not positive
    // means no timer, not a moment already past.
    constexpr std::int64_t never = StoreService::kNoRefreshTimeout;
    const struct {
        std::int64_t refresh;
        std::vector<shop::UserTrainingCardInfo> cards;
        std::int64_t expected;
    } cases[] = {
        {600, {Offer(1, "Knight"), Offer(2, "Golem", 300)}, 300},
        {600, {Offer(2, "Golem", 0)}, 0},  // a video that may be watched now: nothing is timed
        {0, {Offer(1, "Knight")}, never},
        {-5, {}, never},
        {600, {Offer(1, "Knight")}, 600},
        // The first video offer decides.
        {900, {Offer(2, "Golem", 700), Offer(3, "Bonebow", 100)}, 700},
    };
    // In the last row the answer is the smaller of 900 and 700. The third offer's wait of 100 must
    // not count, or the result would be 100.
    for (const auto& each : cases) {
        shop::UserTrainingCardsResponse response{.refreshTimout = each.refresh};
        for (const auto& card : each.cards) response.trainingCards.push_back(card);
        EXPECT_EQ(StoreService::TrainingCardsTimeout(response), each.expected) << each.refresh;
    }
}

// The test answers in place of the shop service.
class Store : public account::AccountTest {
protected:
    Store() : _tutorial(ui::ListeningTutorial::Register()) {
        bool served = false;
        driver.Game().Server().Reach([&](server::Server& server) { served = server.Served().services.contains(33); });
        // The silence comes before Enter, so that the server answers no shop request from the
        // login onwards.
        if (served) Do("server silence 33");
        Enter();
        // Without the shop on the server nobody loads the store's data.
        if (!Service().IsServiceDataInited()) Service().InitServiceData();
        Step(2);
    }

    static StoreService& Service() { return net::Service<StoreService>(); }
    static app::IAdsReward& VideoTraining() {
        return app::AllServices::Get<app::IAdsRewardsService>().GetAdsReward(AdsRewardType::TrainCard);
    }
    template <class Message>
    void Answer(Message message) {
        // The response takes the same wrapped form as one from the server, and the Step after it
        // lets the game act on it before the test looks.
        Receive<StoreService>(protocol::Wrap(std::move(message)));
        Step();
    }
    void AnswerOffers(std::vector<shop::UserTrainingCardInfo> cards) {
        Answer(shop::UserTrainingCardsResponse{.result = Result(), .trainingCards = std::move(cards)});
    }
    static std::vector<std::string> Units() {
        std::vector<std::string> names;
        for (const auto& card : Service().TrainingCards()) names.push_back(card.unitCardName);
        return names;
    }

    ui::ListeningTutorial& _tutorial;
};

TEST_F(Store, AnEmptyListKeepsTheOffersAndOnlyANewOneReplacesThemInPlace) {
    EXPECT_EQ(_tutorial.memory["IsTrainCardsAvailable"], "False");
    int updates = 0;
    Service().TrainingCardsUpdated.Subscribe(&Service(), [&] { ++updates; });
    // The address is compared at the end: new offers must fill the same list object, so a
    // reference taken earlier still shows the current ones.
    const auto* list = &Service().TrainingCards();

    AnswerOffers({Offer(1, "Knight"), Offer(2, "Golem")});
    EXPECT_THAT(Units(), ElementsAre("Knight", "Golem"));
    EXPECT_EQ(_tutorial.memory["IsTrainCardsAvailable"], "True");

    Service().RefreshTrainingCards();
    AnswerOffers({});
    EXPECT_THAT(Units(), ElementsAre("Knight", "Golem"));
    // The flag follows the last answer, not the list: it turns False although two offers are still
    // kept.
    EXPECT_EQ(_tutorial.memory["IsTrainCardsAvailable"], "False");

    // A training's answer brings the offers too, whatever its result.
    std::vector<bool> answered;
    // The callback takes a pointer. A response arrives as non-null even when its result is a
    // failure; null is left for a request that got no answer.
    Service().TrainCardRequest(
        1, 5, [&](const shop::TrainCardResponse* response) { answered.push_back(response != nullptr); });
    Answer(shop::TrainCardResponse{.result = Result(shop::OperationResult::ResultCode::TRAININIG_CARD_FAILED),
                                   .trainingCards = {Offer(1, "Knight"), Offer(7, "Bonebow")}});
    EXPECT_THAT(answered, ElementsAre(true));
    EXPECT_THAT(Units(), ElementsAre("Knight", "Bonebow"));
    // Three answers came but only two updates: the first list and the one inside the training's
    // answer notify, the empty one does not.
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(&Service().TrainingCards(), list);
}

TEST_F(Store, ATrainingThatGoesUnansweredCallsBackWithNothing) {
    AnswerOffers({Offer(1, "Knight")});
    std::vector<bool> answered;
    Service().TrainCardRequest(
        1, 1, [&](const shop::TrainCardResponse* response) { answered.push_back(response != nullptr); });
    ExpectError("Request error (TIMEOUT)");
    Wait(net::DEFAULT_TIMEOUT + 1);
    EXPECT_THAT(answered, ElementsAre(false));
    EXPECT_THAT(Units(), ElementsAre("Knight"));
}

TEST_F(Store, TheVideoTrainingFollowsTheFirstVideoOfferAndItsWait) {
    EXPECT_FALSE(VideoTraining().Available());
    AnswerOffers({Offer(1, "Knight"), Offer(2, "Golem", 120000), Offer(3, "Bonebow", 0)});
    EXPECT_TRUE(VideoTraining().Available());
    // The first video offer waits 120000 ms and the later one 0, so a value above 119000 shows
    // that the first decides. The margin of 1000 leaves room for the time that passes in the
    // steps.
    EXPECT_GT(VideoTraining().NextVideoTimeoutInMillis(), 119000);

    Service().RefreshTrainingCards();
    AnswerOffers({Offer(1, "Knight")});
    EXPECT_FALSE(VideoTraining().Available());
    EXPECT_LE(VideoTraining().NextVideoTimeoutInMillis(), 0);
}

// Whatever comes of the claim, the reward calls back once, and the offers are asked for again after an answer.
TEST_F(Store, ClaimingTheVideoTrainingCallsBackOnceWhateverComesOfIt) {
    AnswerOffers({Offer(2, "Golem", 0)});
    std::vector<bool> results;
    const auto claim = [&] { VideoTraining().Consume([&](bool isOk, const auto&) { results.push_back(isOk); }); };

    claim();
    Answer(shop::TrainAdvertisimentCardResponse{.result = Result()});
    AnswerOffers({Offer(2, "Golem", 60000)});
    EXPECT_GT(VideoTraining().NextVideoTimeoutInMillis(), 0);

    claim();
    Answer(shop::TrainAdvertisimentCardResponse{
        .result = Result(shop::OperationResult::ResultCode::ADV_TRAINING_NOT_AVAILABLE)});
    AnswerOffers({Offer(2, "Golem", 30000)});

    claim();
    ExpectError("Request error (TIMEOUT)");
    Wait(net::DEFAULT_TIMEOUT + 1);
    // One entry for each claim, in order: the OK gives true, the refusal and the timeout give
    // false. A second callback for the same claim would make the list longer.
    EXPECT_THAT(results, ElementsAre(true, false, false));
}

}  // namespace
}  // namespace mg::store
