/*
 * Trains units for silver and for a watched video, and compares the offers, the answers and the
 * saved player with content.training. Tests first arrange the cards so that Golem is the only unit
 * with room to train, which makes the video's choice predictable. They then read the offers for
 * the id to send back, train, and check the messages in order. Here the answer comes before the
 * pushes, the reverse of a purchase in the shop.
 */
#include <set>

#include <gmock/gmock.h>

#include "protocol/account/money.hpp"
#include "protocol/cards/cards.hpp"
#include "protocol/cards/shop.hpp"
#include "server/server_test.hpp"

namespace mg::server {
namespace {

using namespace protocol::shop;
using protocol::cards::UpdateCardCollectionNotify;
using testing::ElementsAre;

class Training : public ServerTest {
protected:
    const PlayerId id = LogIn();
    const TrainingTerms& terms = content.training;

    // Every owned unit but one is ready for its next level, so only that one can be trained.
    void LeaveOnlyGolemToTrain(int points) {
        // Units get exactly the points level 2 costs, which counts as ready; cards that are not
        // units are left alone. Golem is written after the loop, which would otherwise overwrite
        // its points, and is added if the player lacks it.
        Arrange([&](Player& player) {
            for (auto& [name, card] : player.cards) {
                if (content.catalogue.FindUnit(name)) card.points = content.catalogue.CostOfLevel(2).points;
            }
            player.cards["Golem"] = {.level = 1, .points = points};
        });
    }
    // A unit can stand in the list twice, once for silver and once for the video, so the name
    // alone does not settle it. The result refers into the list passed in: with a temporary list,
    // read the field in the same expression.
    const UserTrainingCardInfo& OfferFor(const protocol::List<UserTrainingCardInfo>& offers, std::string_view unit,
                                         bool byVideo = false) {
        const auto found = std::ranges::find_if(offers, [&](const UserTrainingCardInfo& offer) {
            return offer.unitCardName == unit && offer.isTrainingByAdv == byVideo;
        });
        if (found == offers.end()) throw std::runtime_error("no such offer");
        return *found;
    }
};

TEST_F(Training, EveryOwnedUnitIsOfferedInTheBatchesOfTheDataAndTheVideoOfferComesFirst) {
    const auto offers = Ask(UserTrainingCardsRequest{}).trainingCards;
    const Player player = Saved();
    const auto owned = std::ranges::count_if(content.catalogue.Units(),
                                             [&](const UnitEntry& unit) { return player.cards.contains(unit.name); });
    // One silver offer for each owned unit, plus the video offer.
    ASSERT_EQ(std::ssize(offers), owned + 1);
    EXPECT_TRUE(offers[0].isTrainingByAdv);
    EXPECT_EQ(offers[0].trainingAvailableTimeout, 0);
    EXPECT_EQ(offers[0].trainCostInfos.size(), 1u);

    const UserTrainingCardInfo& golem = OfferFor(offers, "Golem");
    EXPECT_EQ(golem.cost, terms.silver);
    ASSERT_EQ(golem.trainCostInfos.size(), terms.batches.size());
    for (std::size_t i = 0; i < terms.batches.size(); ++i) {
        EXPECT_EQ(golem.trainCostInfos[i].trainNumber, terms.batches[i].trainings);
        EXPECT_EQ(golem.trainCostInfos[i].cost, terms.batches[i].silver);
        // A batch gives its number of trainings times the points of one: 5 trainings at 10 points
        // would show 50.
        EXPECT_EQ(golem.trainCostInfos[i].points, terms.batches[i].trainings * terms.points);
    }
    // insert reports false for an id already seen, so this also keeps the video offer's id apart
    // from the silver offer for the same unit.
    std::set<std::int64_t> ids;
    for (const auto& offer : offers) EXPECT_TRUE(ids.insert(offer.trainingCardId).second);
}

TEST_F(Training, ABatchForSilverIsAnsweredFirstAndTheUnitAndTheBalanceFollow) {
    const TrainingBatch batch = terms.batches.back();
    LeaveOnlyGolemToTrain(0);
    // Three silver over the price, so that the balance pushed afterwards shows the exact charge.
    Arrange([&](Player& player) { player.purse.silver = batch.silver + 3; });
    Send(protocol::money::UserCashSubscribe{id});
    const std::int64_t golem = OfferFor(Ask(UserTrainingCardsRequest{}).trainingCards, "Golem").trainingCardId;

    Send(TrainCardRequest{golem, batch.trainings});
    ASSERT_THAT(Waiting(), ElementsAre("TrainCardResponse", "UserCashNotification", "UpdateCardCollectionNotify"));
    const auto answer = Take<TrainCardResponse>();
    // The id must survive the training, as the client goes on using it with the new list.
    EXPECT_EQ(OfferFor(answer.trainingCards, "Golem").trainingCardId, golem);
    EXPECT_EQ(Take<protocol::money::UserCashNotification>().accountRecord->cashAvailable, 3);
    const auto unit = *Take<UpdateCardCollectionNotify>().unitCardInfo;
    EXPECT_EQ(unit.unitCard->name, "Golem");
    EXPECT_EQ(unit.points, batch.trainings * terms.points);

    // Whether the largest batch fills the level depends on the data, so the flag is compared with
    // the points and not with a fixed answer.
    EXPECT_EQ(OfferFor(answer.trainingCards, "Golem").maxTrainingReached,
              unit.points >= content.catalogue.CostOfLevel(2).points);
}

TEST_F(Training, WhatCannotBeTrainedOrPaidForIsRefusedAndChangesNothing) {
    const int ready = content.catalogue.CostOfLevel(2).points;
    // One point short of the next level still leaves room to train, while the Knight, exactly at
    // the cost, has none.
    LeaveOnlyGolemToTrain(ready - 1);
    Arrange([&](Player& player) { player.purse.silver = 100'000; });
    const auto offers = Ask(UserTrainingCardsRequest{}).trainingCards;
    const std::int64_t golem = OfferFor(offers, "Golem").trainingCardId;
    const UserTrainingCardInfo& knight = OfferFor(offers, "Knight");
    EXPECT_TRUE(knight.maxTrainingReached);
    EXPECT_FALSE(OfferFor(offers, "Golem").maxTrainingReached);

    const Player before = Saved();
    // In order: a unit that is ready, a batch size not on offer, a batch of zero, an unknown id,
    // and the video offer's id sent as a silver training. There is plenty of silver, so lack of
    // money cannot be the cause.
    const std::pair<TrainCardRequest, std::string_view> refusals[] = {
        {{knight.trainingCardId, 1}, "TRAININIG_CARD_FAILED"},
        {{golem, terms.batches.back().trainings + 1}, "TRAININIG_CARD_FAILED"},
        {{golem, 0}, "TRAININIG_CARD_FAILED"},
        {{-5, 1}, "CARD_NOT_FOUND"},
        {{OfferFor(offers, "Golem", true).trainingCardId, 1}, "ACCESS_NOT_ALLOWED"},
    };
    for (const auto& [request, code] : refusals) EXPECT_EQ(Try(request), code) << request.trainingCardId;
    Arrange([&](Player& player) { player.purse.silver = terms.batches[0].silver - 1; });
    EXPECT_EQ(Try(TrainCardRequest{golem, terms.batches[0].trainings}), "TRAININIG_CARD_FAILED");
    // Puts back the silver the test itself took away, so that the whole player can be compared
    // with the earlier copy.
    Arrange([&](Player& player) { player.purse.silver = before.purse.silver; });
    EXPECT_EQ(Saved(), before);
}

TEST_F(Training, AVideoTrainsTheUnitFurthestBehindOnceInEachIntervalAndItsOfferSaysHowLongToWait) {
    LeaveOnlyGolemToTrain(3);
    Send(TrainAdvertisimentCardRequest{});
    ASSERT_THAT(Waiting(), ElementsAre("TrainAdvertisimentCardResponse", "UpdateCardCollectionNotify"));
    const auto answer = Take<TrainAdvertisimentCardResponse>();
    const auto interval = std::chrono::milliseconds(terms.videoInterval).count();
    EXPECT_EQ(OfferFor(answer.trainingCards, "Golem", true).trainingAvailableTimeout, interval);
    // Golem began with 3 points, so the video's gain has to be added to them and not replace them.
    EXPECT_EQ(Take<UpdateCardCollectionNotify>().unitCardInfo->points, 3 + terms.videoTrainings * terms.points);

    Pass(terms.videoInterval - 1s);
    EXPECT_EQ(OfferFor(Ask(UserTrainingCardsRequest{}).trainingCards, "Golem", true).trainingAvailableTimeout, 1000);
    EXPECT_EQ(Try(TrainAdvertisimentCardRequest{}), "ADV_TRAINING_NOT_AVAILABLE");
    // The restart falls within the last second of the wait, which shows that the time of the next
    // video is stored and not lost with the server.
    Restart();
    LogIn();
    Pass(1s);
    EXPECT_EQ(Try(TrainAdvertisimentCardRequest{}), "OK");

    // With every unit ready for its next level there is nothing to train, and no video offer.
    LeaveOnlyGolemToTrain(content.catalogue.CostOfLevel(2).points);
    // The interval is over by now, so the refusal below can only come from having no unit to
    // train.
    Pass(terms.videoInterval);
    // Without a video offer the list begins with a silver one.
    EXPECT_FALSE(Ask(UserTrainingCardsRequest{}).trainingCards[0].isTrainingByAdv);
    EXPECT_EQ(Try(TrainAdvertisimentCardRequest{}), "ADV_TRAINING_NOT_AVAILABLE");
}

}  // namespace
}  // namespace mg::server
