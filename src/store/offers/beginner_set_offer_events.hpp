// What the beginner set's offer tells the rest of the game. The action service implements it when it comes; until then
// the hub has nothing of the kind, and no repurchase is ever announced.
#pragma once

#include "engine/scene/event.hpp"

namespace mg::store {

class IBeginnerSetOfferEvents {
public:
    virtual ~IBeginnerSetOfferEvents() = default;

    // A purchase of a set that was bought already, refunded with this much gold.
    Event<int> OnRepurchaseBeginnerSetOffer;
};

}  // namespace mg::store
