// The safes that the store sells, as the rest of the game reads them: what each brings. The store service is one; the
// hub finds it by this interface.
#pragma once

#include "protocol/cards/shop.hpp"

namespace mg::game {

class ISafeOffers {
public:
    virtual ~ISafeOffers() = default;
    // In the server's order; empty before the store has heard them.
    virtual const protocol::List<protocol::shop::SafeInfo>& Safes() const = 0;
};

}  // namespace mg::game
