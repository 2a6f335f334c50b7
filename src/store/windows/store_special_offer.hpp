// What the store's offers section asks of an offer's entry: whether the offer can be taken now, and word when that
// changes. The entries of the beginner set and of the adventure progress offer implement it.
#pragma once

#include "engine/scene/event.hpp"

namespace mg::store {

class IStoreSpecialOffer {
public:
    virtual ~IStoreSpecialOffer() = default;

    // Raised with the new availability, also when it is the first word the entry has.
    virtual Event<bool>& OnOfferAvailableChanged() = 0;
    virtual bool IsOfferAvailable() const = 0;
};

}  // namespace mg::store
