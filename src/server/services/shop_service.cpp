// The shop (its other goods are in shop_service_*.cpp) and its training: every owned unit may be trained for silver until it is ready for its next level, and the
// weakest of them once in a while for a watched video. Only the pushed card tells the client that it has grown.
#include <algorithm>

#include "protocol/cards/shop.hpp"
#include "server/catalogue/data_node.hpp"
#include "server/frame/routes.hpp"
#include "server/player/account.hpp"
#include "server/services/services.hpp"
#include "server/services/shop_service.hpp"

namespace mg::server {
namespace {

using namespace protocol::shop;
namespace texts = shop_texts;

// An offer's id stands for its unit, so that it stays the same after a training.
constexpr std::int64_t kVideoOffers = 1'000;

struct Offer {
    std::int64_t id = 0;
    const UnitEntry* unit = nullptr;
    bool byVideo = false;
};

bool IsTrainable(const Catalogue& catalogue, const OwnedCard& card) {
    return card.level < kMaxCardLevel && card.points < catalogue.CostOfLevel(card.level + 1).points;
}

// The unit that a video trains: the one furthest behind, the first of the catalogue among equals.
const UnitEntry* VideoUnit(const Catalogue& catalogue, const Player& player) {
    const UnitEntry* weakest = nullptr;
    const auto standing = [&](const UnitEntry& unit) {
        const OwnedCard& card = player.cards.at(unit.name);
        return std::pair(card.level, card.points);
    };
    for (const UnitEntry& unit : catalogue.Units()) {
        const auto owned = player.cards.find(unit.name);
        if (owned == player.cards.end() || !IsTrainable(catalogue, owned->second)) continue;
        if (!weakest || standing(unit) < standing(*weakest)) weakest = &unit;
    }
    return weakest;
}

// The video's offer first, then one for each owned unit in the catalogue's order.
std::vector<Offer> OffersOf(const Catalogue& catalogue, const Player& player) {
    std::vector<Offer> offers;
    const auto& units = catalogue.Units();
    if (const UnitEntry* unit = VideoUnit(catalogue, player))
        offers.push_back({kVideoOffers + (unit - units.data()) + 1, unit, true});
    for (const UnitEntry& unit : units) {
        if (player.cards.contains(unit.name)) offers.push_back({&unit - units.data() + 1, &unit, false});
    }
    return offers;
}

int PointsOf(const TrainingTerms& terms, int trainings) {
    return terms.points * trainings;
}

UserTrainingCardInfo RecordOf(const Offer& offer, const Player& player, Call& call) {
    const TrainingTerms& terms = call.content.training;
    UserTrainingCardInfo record{.trainingCardId = offer.id,
                                .unitCardName = offer.unit->name,
                                .maxTrainingReached = !IsTrainable(call.content.catalogue, player.cards.at(offer.unit->name))};
    if (offer.byVideo) {
        record.points = PointsOf(terms, terms.videoTrainings);
        record.trainCostInfos.push_back({.trainNumber = 1, .points = record.points});
        record.isTrainingByAdv = true;
        record.trainingAvailableTimeout = TimeUntil(player.nextTrainingVideoAt, call.now).count();
        return record;
    }
    record.cost = terms.silver;
    record.money = "silver";
    record.points = terms.points;
    for (const TrainingBatch& batch : terms.batches) {
        record.trainCostInfos.push_back(
            {.trainNumber = batch.trainings, .cost = batch.silver, .points = PointsOf(terms, batch.trainings)});
    }
    return record;
}

protocol::List<UserTrainingCardInfo> RecordsOf(Call& call) {
    const Player& player = call.Me();
    protocol::List<UserTrainingCardInfo> records;
    for (const Offer& offer : OffersOf(call.content.catalogue, player)) records.push_back(RecordOf(offer, player, call));
    return records;
}

void Train(Player& player, const UnitEntry& unit, int points) {
    int& total = player.cards.at(unit.name).points;
    total = std::min(total + points, DataNode::kLargest);
}

UserTrainingCardsResponse Offers(Call& call, const UserTrainingCardsRequest&) {
    return {.trainingCards = RecordsOf(call)};
}

// The answer comes first; the unit and the balance follow in pushes of their own.
void TrainForSilver(Call& call, const TrainCardRequest& request) {
    const Catalogue& catalogue = call.content.catalogue;
    const TrainingTerms& terms = call.content.training;
    Player& player = call.Me();
    const auto offers = OffersOf(catalogue, player);
    const auto offer = std::ranges::find(offers, request.trainingCardId, &Offer::id);
    if (offer == offers.end()) Refuse(ResultCode::CARD_NOT_FOUND, texts::kNoSuchTraining);
    if (offer->byVideo) Refuse(ResultCode::ACCESS_NOT_ALLOWED, texts::kTrainingForVideo);
    if (!IsTrainable(catalogue, player.cards.at(offer->unit->name)))
        Refuse(ResultCode::TRAININIG_CARD_FAILED, texts::kLevelUpFirst);
    const auto batch = terms.BatchOf(request.trainNumber);
    if (!batch) Refuse(ResultCode::TRAININIG_CARD_FAILED, texts::kNoSuchBatch);
    if (!Spend(player.purse.silver, batch->silver))
        Refuse(ResultCode::TRAININIG_CARD_FAILED, texts::kNotEnoughSilver);
    Train(player, *offer->unit, PointsOf(terms, batch->trainings));
    call.Answer(TrainCardResponse{.trainingCards = RecordsOf(call)});
}

void TrainForVideo(Call& call, const TrainAdvertisimentCardRequest&) {
    const TrainingTerms& terms = call.content.training;
    Player& player = call.Me();
    const UnitEntry* unit = VideoUnit(call.content.catalogue, player);
    if (!unit) Refuse(ResultCode::ADV_TRAINING_NOT_AVAILABLE, texts::kNothingToTrain);
    if (call.now < player.nextTrainingVideoAt)
        Refuse(ResultCode::ADV_TRAINING_NOT_AVAILABLE, texts::kTrainingVideoNotReady);
    Train(player, *unit, PointsOf(terms, terms.videoTrainings));
    player.nextTrainingVideoAt = call.now + terms.videoInterval;
    call.Answer(TrainAdvertisimentCardResponse{.trainingCards = RecordsOf(call)});
}

}  // namespace

void AddShopService(Routes& routes) {
    routes.Serve<GameShopServiceMessage>("shop");
    routes.Add(Offers);
    routes.Add<TrainCardResponse>(TrainForSilver);
    routes.Add<TrainAdvertisimentCardResponse>(TrainForVideo);
    AddShopSafes(routes);
    AddShopBoosts(routes);
    AddShopCollectibles(routes);
}

}  // namespace mg::server
