// What the cards' windows need of the store, which is their peer: the training offers, a training, and the window that
// spends one.
#pragma once

#include <cstdint>

#include "engine/scene/event.hpp"
#include "net/service/callback.hpp"
#include "protocol/cards/shop.hpp"

namespace mg::game {

using protocol::shop::TrainCardResponse;
using protocol::shop::UserTrainingCardCostInfo;
using protocol::shop::UserTrainingCardInfo;

// What the training window is opened with.
struct TrainUnitWindowParameters {
    UserTrainingCardInfo TrainCardInfo;
};

// The store service is one; the hub finds it by this interface.
class ITrainingStore {
public:
    virtual ~ITrainingStore() = default;

    // After the offers were replaced by a list that is not empty.
    Event<> TrainingCardsUpdated;

    // In the server's order. The same list for the store's whole life.
    virtual const protocol::List<UserTrainingCardInfo>& TrainingCards() const = 0;
    // The first offer for this unit, for silver or for a video, or null.
    const UserTrainingCardInfo* FindTrainingCard(std::string_view unitCardName, bool isTrainingByAdv) const {
        for (const UserTrainingCardInfo& card : TrainingCards()) {
            if (card.isTrainingByAdv == isTrainingByAdv && card.unitCardName == unitCardName) return &card;
        }
        return nullptr;
    }
    // Calls back with null if the request failed or went unanswered.
    virtual void TrainCardRequest(std::int64_t trainingCardId, int trainsNumber,
                                  net::Callback<const TrainCardResponse*> callback) = 0;
};

}  // namespace mg::game
