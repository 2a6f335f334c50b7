// For developers: opens the congratulations of a purchase for real money as if one had been made, to look at each pack.
#pragma once

#include <cstdint>

#include "account/payment/payment_utils.hpp"
#include "engine/scene/component.hpp"

namespace mg::store {

class TestPurchaseCongratulationsWindow : public Component {
public:
    void OpenCongratulationsWindow();

    account::PurchasedContentInfo::PurchasedContentType PurchasedContentType =
        account::PurchasedContentInfo::PurchasedContentType::GOLD;
    std::int32_t TotalContentQuantity = 0;
    std::int32_t PriceIndex = 0;
};

}  // namespace mg::store
