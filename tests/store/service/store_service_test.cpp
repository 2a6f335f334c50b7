/*
 * Tests the store service's lists of training cards, safes and amplifications: what replaces them,
 * when they are asked for again and what callers hear. Most tests play a server answer with Answer
 * or let the open requests run out with AwaitTimeOut, then look at the lists, the profile or the
 * count of requests sent. Callbacks get a pointer to the answer, or null when none came. The two
 * timeout functions are tested on their own, without a connection.
 */
#include "store/service/store_service.hpp"

#include <limits>

#include "game/events/adventure_zone_events.hpp"
#include "protocol/modes/adventure.hpp"
#include "store/service/store_test.hpp"

namespace mg::store {
namespace {

using app::AdsRewardType;
using testing::ElementsAre;

// A negative videoWait means an offer without a video, and zero a video that can be watched now.
// Offer(1, "Knight") has isTrainingByAdv false and a timeout of 0; Offer(2, "Golem", 300) has it
// true and 300.
shop::UserTrainingCardInfo Offer(std::int64_t id, std::string unit, std::int64_t videoWait = -1) {
    return {.trainingCardId = id,
            .unitCardName = std::move(unit),
            .cost = 100,
            .points = 10,
            .isTrainingByAdv = videoWait >= 0,
            .trainingAvailableTimeout = std::max<std::int64_t>(videoWait, 0)};
}

// A refresh of zero or less counts as none and gives kNoRefreshTimeout if there is no video
// either. With both, the smaller wins: 600 and 300 give 300. Only the first video offer is looked
// at, so 900 with videos at 700 and 100 gives 700, not 100.
TEST(StoreTrainingCards, GoStaleAtTheSoonerOfTheRefreshAndTheVideosWait) {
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
    for (const auto& each : cases) {
        shop::UserTrainingCardsResponse response{.refreshTimout = each.refresh};
        for (const auto& card : each.cards) response.trainingCards.push_back(card);
        EXPECT_EQ(StoreService::TrainingCardsTimeout(response), each.expected) << each.refresh;
    }
}

// A test starts after the login has asked for offers and safes, so its first AnswerOffers or
// AnswerSafes needs no refresh before it.
class Store : public StoreTest {
protected:
    static app::IAdsReward& VideoTraining() { return VideoReward(AdsRewardType::TrainCard); }
    void AnswerOffers(std::vector<shop::UserTrainingCardInfo> cards) {
        Answer(shop::UserTrainingCardsResponse{.result = Result(), .trainingCards = std::move(cards)});
    }
    // Gives the held offers by unit name, in the order of the list.
    static std::vector<std::string> Units() {
        std::vector<std::string> names;
        for (const auto& card : Service().TrainingCards()) names.push_back(card.unitCardName);
        return names;
    }
};

TEST_F(Store, AnEmptyListKeepsTheOffersAndOnlyANewOneReplacesThemInPlace) {
    // The tutorial's memory holds text, so the flag is compared as "False" and "True".
    EXPECT_EQ(_tutorial.memory["IsTrainCardsAvailable"], "False");
    int updates = 0;
    Service().TrainingCardsUpdated.Subscribe(&Service(), [&] { ++updates; });
    // Kept to show at the end that the list was refilled and not exchanged for another object.
    const auto* list = &Service().TrainingCards();

    AnswerOffers({Offer(1, "Knight"), Offer(2, "Golem")});
    EXPECT_THAT(Units(), ElementsAre("Knight", "Golem"));
    EXPECT_EQ(_tutorial.memory["IsTrainCardsAvailable"], "True");

    Service().RefreshTrainingCards();
    AnswerOffers({});
    EXPECT_THAT(Units(), ElementsAre("Knight", "Golem"));
    // The flag follows the latest answer, not the held list: it turns to "False" while two offers
    // are still there.
    EXPECT_EQ(_tutorial.memory["IsTrainCardsAvailable"], "False");

    // A training's answer brings the offers too, whatever its result.
    std::vector<bool> answered;
    Service().TrainCardRequest(
        1, 5, [&](const shop::TrainCardResponse* response) { answered.push_back(response != nullptr); });
    // The training failed, yet its list is taken over: Golem goes and Bonebow comes. The caller
    // gets the answer itself and has to look at the result.
    Answer(shop::TrainCardResponse{.result = Result(shop::OperationResult::ResultCode::TRAININIG_CARD_FAILED),
                                   .trainingCards = {Offer(1, "Knight"), Offer(7, "Bonebow")}});
    EXPECT_THAT(answered, ElementsAre(true));
    EXPECT_THAT(Units(), ElementsAre("Knight", "Bonebow"));
    // The first offers and the training's answer count; the empty list in between raised nothing.
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(&Service().TrainingCards(), list);
}

TEST_F(Store, ATrainingThatGoesUnansweredCallsBackWithNothing) {
    AnswerOffers({Offer(1, "Knight")});
    std::vector<bool> answered;
    Service().TrainCardRequest(
        1, 1, [&](const shop::TrainCardResponse* response) { answered.push_back(response != nullptr); });
    // With no answer the callback is still called, once and with null, and the held offers stay as
    // they were.
    AwaitTimeOut();
    EXPECT_THAT(answered, ElementsAre(false));
    EXPECT_THAT(Units(), ElementsAre("Knight"));
}

TEST_F(Store, TheVideoTrainingFollowsTheFirstVideoOfferAndItsWait) {
    EXPECT_FALSE(VideoTraining().Available());
    // Knight has no video and is passed over. Golem is the first with one, so its wait of 120000
    // counts, although Bonebow's video could be watched at once.
    AnswerOffers({Offer(1, "Knight"), Offer(2, "Golem", 120000), Offer(3, "Bonebow", 0)});
    EXPECT_TRUE(VideoTraining().Available());
    // The wait runs down as time passes, so the check leaves a margin of 1000 below the 120000.
    EXPECT_GT(VideoTraining().NextVideoTimeoutInMillis(), 119000);

    Service().RefreshTrainingCards();
    AnswerOffers({Offer(1, "Knight")});
    EXPECT_FALSE(VideoTraining().Available());
    // When the last video offer goes, its old wait must go with it.
    EXPECT_LE(VideoTraining().NextVideoTimeoutInMillis(), 0);
}

// Whatever comes of the claim, the reward calls back once, and the offers are asked for again after an answer.
TEST_F(Store, ClaimingTheVideoTrainingCallsBackOnceWhateverComesOfIt) {
    AnswerOffers({Offer(2, "Golem", 0)});
    std::vector<bool> results;
    // Each claim adds one entry to results, so a callback that came twice or not at all would show
    // in the final comparison.
    const auto claim = [&] { VideoTraining().Consume([&](bool isOk, const auto&) { results.push_back(isOk); }); };

    claim();
    Answer(shop::TrainAdvertisimentCardResponse{.result = Result()});
    // This answers the request for offers that followed the claim's answer, with no refresh called
    // by the test. The new wait shows that it was taken over.
    AnswerOffers({Offer(2, "Golem", 60000)});
    EXPECT_GT(VideoTraining().NextVideoTimeoutInMillis(), 0);

    claim();
    // A refusal gives false to the callback and has the offers asked for again as well.
    Answer(shop::TrainAdvertisimentCardResponse{
        .result = Result(shop::OperationResult::ResultCode::ADV_TRAINING_NOT_AVAILABLE)});
    AnswerOffers({Offer(2, "Golem", 30000)});

    claim();
    // Nothing arrives for the third claim, and the time-out alone makes it end with false.
    AwaitTimeOut();
    EXPECT_THAT(results, ElementsAre(true, false, false));
}


// A wait of zero or less gives kNoRefreshTimeout here, whereas a training video with a wait of 0
// gives 0. Again the first video safe decides: 500 and 90 give 500. Safes of other types do not
// count.
TEST(StoreSafes, AreAskedForAgainWhenTheFirstVideoSafeOpens) {
    using enum shop::SafeType;
    constexpr std::int64_t never = StoreService::kNoRefreshTimeout;
    const struct {
        std::vector<shop::SafeInfo> safes;
        std::int64_t expected;
    } cases[] = {
        {{Safe(COMMON), Safe(RARE)}, never},
        {{Safe(COMMON), Safe(ADVERTISEMENT, 120000)}, 120000},
        {{Safe(ADVERTISEMENT, 0)}, never},
        {{Safe(ADVERTISEMENT, -40)}, never},
        {{Safe(ADVERTISEMENT, 500), Safe(ADVERTISEMENT, 90)}, 500},
        {{}, never},
    };
    for (const auto& each : cases) {
        const shop::SafeResponse response{.safes = each.safes};
        EXPECT_EQ(StoreService::SafesTimeout(response), each.expected) << each.safes.size();
    }
}

// Takes both the service's own list and the copy from NonAdsSafes, and keeps the order.
std::vector<shop::SafeType> Types(const auto& safes) {
    std::vector<shop::SafeType> types;
    for (const auto& safe : safes) types.push_back(safe.type);
    return types;
}

TEST_F(Store, TheLoginWaitedForTheAmplificationsAndOnlyThenWereTheCollectiblesAskedFor) {
    std::vector<std::string> shop;
    // Other requests can be among those heard, so only names with one of the four shop words are
    // kept. Their order matters below: the collectibles come after the amplifications.
    for (const auto& name : Heard("Request")) {
        if (name.find("Training") != name.npos || name.find("Safe") != name.npos ||
            name.find("Amplification") != name.npos || name.find("Collectible") != name.npos)
            shop.push_back(name);
    }
    EXPECT_THAT(shop, ElementsAre("UserTrainingCardsRequest", "SafeRequest", "GameAmplificationRequest",
                                  "CollectibleStoreItemsRequest"));
    // The service counts as ready although this test has answered neither the offers nor the
    // safes.
    EXPECT_TRUE(Service().IsServiceDataInited());
    // Both rewards for videos are registered by now.
    EXPECT_EQ(VideoReward(AdsRewardType::Safe).Type(), AdsRewardType::Safe);
    EXPECT_EQ(VideoTraining().Type(), AdsRewardType::TrainCard);
}

// Any answer is the offer, also a refusal and an empty one; the list stays the same object.
TEST_F(Store, EverySafesAnswerRefillsTheSameList) {
    using enum shop::SafeType;
    int updates = 0;
    Service().SafesUpdated.Subscribe(&Service(), [&] { ++updates; });
    const auto* list = &Service().Safes();

    AnswerSafes({Safe(COMMON), Safe(ADVERTISEMENT), Safe(RARE)});
    EXPECT_THAT(Types(Service().Safes()), ElementsAre(COMMON, ADVERTISEMENT, RARE));
    // This is a copy without the video safes: clearing it below leaves all three safes in the
    // service's list.
    auto nonAds = Service().NonAdsSafes();
    EXPECT_THAT(Types(nonAds), ElementsAre(COMMON, RARE));
    nonAds.clear();
    EXPECT_EQ(Service().Safes().size(), 3u);

    Service().RefreshSafes();
    // The error does not matter: the safe that came with it replaces the three held ones.
    AnswerSafes({Safe(EPIC)}, shop::OperationResult::ResultCode::INTERNAL_ERROR);
    EXPECT_THAT(Types(Service().Safes()), ElementsAre(EPIC));
    Service().RefreshSafes();
    // An empty answer clears the safes, unlike an empty answer for training cards, which keeps the
    // old offers.
    AnswerSafes({});
    EXPECT_TRUE(Service().Safes().empty());
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(&Service().Safes(), list);
}

// Left unanswered, a safes request gives way after its time-out, so that the next one is sent and heard.
TEST_F(Store, AnUnansweredSafesRequestDoesNotBlockTheNext) {
    const int before = Asked("SafeRequest");
    // The login's own safes request is still open here and runs out, which frees the way for the
    // refresh.
    AwaitTimeOut();
    Service().RefreshSafes();
    EXPECT_EQ(Asked("SafeRequest"), before + 1);
    AnswerSafes({Safe(shop::SafeType::BONUS)});
    EXPECT_THAT(Types(Service().Safes()), ElementsAre(shop::SafeType::BONUS));
}

TEST_F(Store, AmplificationsRefillWhateverTheResultAndAFailureChangesNothingButStillCompletes) {
    int updates = 0;
    int completed = 0;
    Service().AmplificationsUpdated.Subscribe(&Service(), [&] { ++updates; });
    const auto offer = [](shop::AmplificationType type) {
        return shop::AmplificationInfo{.type = type, .prices = {{.priceId = 1, .goldCost = 90, .durationTime = 24}}};
    };

    // The argument is called when the update is over, with an answer or without one, so nobody who
    // waits for it is left hanging.
    Service().UpdateAmplificationsInfo([&] { ++completed; });
    // The result is an error, but both the offer and the user's running amplification are taken
    // from it.
    Answer(shop::GameAmplificationResponse{
        .result = Result(shop::OperationResult::ResultCode::INTERNAL_ERROR),
        .amplifications = {offer(shop::AmplificationType::WEAK), offer(shop::AmplificationType::STRONG)},
        .userAmplification = shop::UserAmplificationInfo{.type = shop::AmplificationType::STRONG,
                                                         .finishedTime = 3'600'000}});
    EXPECT_EQ(Service().Amplifications().size(), 2u);
    EXPECT_TRUE(Profile().Amplification.HasActive());
    EXPECT_EQ(Profile().Amplification.Value(), shop::AmplificationType::STRONG);

    Service().UpdateAmplificationsInfo([&] { ++completed; });
    AwaitTimeOut();
    EXPECT_EQ(Service().Amplifications().size(), 2u);
    EXPECT_TRUE(Profile().Amplification.HasActive());
    // Only the answer raised the event, while both updates completed: one update, two completions.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(completed, 2);
}

TEST_F(Store, ABoughtAmplificationRunsOnlyAfterSuccessAndItsEndIsPushed) {
    std::vector<bool> answered;
    const auto buy = [&] {
        Service().BuyGameAmplificationRequest(
            2, [&](const shop::BuyGameAmplificationResponse* response) { answered.push_back(response != nullptr); });
    };
    // The finishedTime is the time left in milliseconds, not a point in time: 7'200'000 is two
    // hours, and the check below finds more than 7'100'000 still to run.
    const shop::UserAmplificationInfo weak{.type = shop::AmplificationType::WEAK, .finishedTime = 7'200'000};

    buy();
    // The refusal carries the amplification too, but here the result decides, unlike in
    // GameAmplificationResponse, where it is ignored.
    Answer(shop::BuyGameAmplificationResponse{.result = Result(shop::OperationResult::ResultCode::PURCHASE_GAME_AMP_FAILED),
                                              .userAmplification = weak});
    EXPECT_FALSE(Profile().Amplification.HasActive());

    buy();
    Answer(shop::BuyGameAmplificationResponse{.result = Result(), .userAmplification = weak});
    EXPECT_TRUE(Profile().Amplification.HasActive());
    EXPECT_GT(Profile().Amplification.DurationInMillis(), 7'100'000);

    int heard = 0;
    // Subscribed after the purchase, so the one change counted is the end of the amplification.
    Profile().Amplification.OnValueChanged.Subscribe(&Service(), [&](auto&&...) { ++heard; });
    // No request stands behind this message. It ends the amplification at once, long before its
    // two hours are over.
    Answer(shop::UserGameAmplificationFinishedNotification{});
    EXPECT_FALSE(Profile().Amplification.HasActive());
    EXPECT_EQ(heard, 1);

    buy();
    AwaitTimeOut();
    // The refused purchase also counts as answered; only the time-out gives null.
    EXPECT_THAT(answered, ElementsAre(true, true, false));
}

// The server's largest number means for ever: it must not wrap round into an amplification that has ended.
TEST_F(Store, AnAmplificationWithoutEndStaysActive) {
    // The callback may be left empty; the answer still sets the profile.
    Service().BuyGameAmplificationRequest(1, {});
    Answer(shop::BuyGameAmplificationResponse{
        .result = Result(),
        .userAmplification = shop::UserAmplificationInfo{.type = shop::AmplificationType::STRONG,
                                                         .finishedTime = std::numeric_limits<std::int64_t>::max()}});
    Wait(5);
    EXPECT_TRUE(Profile().Amplification.HasActive());
    // This is about half of the largest number, so the seconds that passed do not matter, while a
    // sum that wrapped round would be negative and fail. The 1 is widened first because an int
    // cannot be shifted by 62.
    EXPECT_GT(Profile().Amplification.DurationInMillis(), std::int64_t{1} << 62);
}

// The one that waited has its answer first; then only the first video answer in the container refreshes its list.
TEST_F(Store, AVideoAnswerRefreshesItsListAfterItsCallerHadIt) {
    // The login's requests are answered first, so that none is open and whatever is counted from
    // here on is new.
    AnswerOffers({});
    AnswerSafes({});
    const int offers = Asked("UserTrainingCardsRequest");
    const int safes = Asked("SafeRequest");
    // One container holds both video answers. The training's is taken first and the safe's then
    // causes no refresh, so offers rise by one and safes stay.
    shop::GameShopServiceMessage both;
    both.trainAdvertisimentCardResponse = shop::TrainAdvertisimentCardResponse{.result = Result()};
    both.openAdvertisimentSafeResponse = shop::OpenAdvertisimentSafeResponse{.result = Result()};
    Answer(both);
    EXPECT_EQ(Asked("UserTrainingCardsRequest"), offers + 1);
    EXPECT_EQ(Asked("SafeRequest"), safes);

    AnswerSafes({});
    // Alone in its container the safe's answer does refresh the safes, even though no claim is
    // waiting for it.
    Answer(shop::OpenAdvertisimentSafeResponse{.result = Result()});
    EXPECT_EQ(Asked("SafeRequest"), safes + 1);
}

TEST_F(Store, AnotherAdventureZoneRefreshesTheSafes) {
    // Closes the login's request, since one that is still open would hold back the refresh.
    AnswerSafes({});
    const int before = Asked("SafeRequest");
    protocol::adventure::UserProgress progress;
    progress.zoneName = "zone2";
    // The service hears of the zone through the shared event, and the request is looked for only
    // after a step has run.
    net::AppService::Current().Get<game::IAdventureZoneEvents>().OnAdventureZoneChanged.Raise(progress);
    Step();
    EXPECT_EQ(Asked("SafeRequest"), before + 1);
    EXPECT_TRUE(Logged("Adventure zone changed to zone2 - refreshing safes list"));
}

TEST_F(Store, PurchasesCallBackWithTheAnswerOrWithNothing) {
    std::vector<std::string> heard;
    Service().BuySafeRequest(shop::SafeType::RARE, [&](const shop::BuySafeResponse* response) {
        // The callback goes through openedSafe unchecked, so the answer played below has to carry
        // one. Its silverBonus of 50 is set by the Safe helper.
        heard.push_back(response ? "safe " + std::to_string(response->openedSafe->silverBonus) : "no safe");
    });
    Answer(shop::BuySafeResponse{.result = Result(), .openedSafe = Safe(shop::SafeType::RARE)});
    Service().SilverPriceListRequest([&](const shop::SilverPricesResponse* response) {
        heard.push_back(response ? "prices " + std::to_string(response->prices.size()) : "no prices");
    });
    Answer(shop::SilverPricesResponse{.result = Result(), .prices = {{.id = 1, .silverAmount = 500, .goldCost = 10}}});
    // This and the two requests after it are left open together. One time-out ends all three, and
    // their callbacks come in the order of sending: silver, safe, prices.
    Service().BuySilverRequest(1, [&](const shop::SilverPurchaseResponse* response) {
        heard.push_back(response ? "silver" : "no silver");
    });
    Service().BuySafeRequest(shop::SafeType::EPIC, [&](const shop::BuySafeResponse* response) {
        heard.push_back(response ? "safe" : "no safe");
    });
    Service().SilverPriceListRequest([&](const shop::SilverPricesResponse* response) {
        heard.push_back(response ? "prices" : "no prices");
    });
    AwaitTimeOut();
    EXPECT_THAT(heard, ElementsAre("safe 50", "prices 1", "no silver", "no safe", "no prices"));
    // The bought safe went to the caller only and was not put into the list of safes on offer.
    EXPECT_TRUE(Service().Safes().empty());
}

}  // namespace
}  // namespace mg::store
