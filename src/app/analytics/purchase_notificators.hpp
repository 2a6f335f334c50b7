// Report a completed purchase's revenue. Either may throw, so the payments guard each call.
#pragma once

#include <string_view>

#include "engine/sdk/store_product.hpp"

namespace mg::app {

// To the analytics SDK.
namespace MetricsPurchaseNotificator {

void ProcessPurchase(const StoreProduct& product);

}  // namespace MetricsPurchaseNotificator

namespace RevenuePurchaseNotificator = MetricsPurchaseNotificator;

// To the advertising SDK, if the receipt proves the purchase.
namespace AdsPurchaseNotificator {

// Does nothing without a validator.
void ProcessPurchase(const StoreProduct& product, const IReceiptValidator* validator);
void ValidateInAppPurchase(const StoreProduct& product, const IReceiptValidator& validator);

}  // namespace AdsPurchaseNotificator

}  // namespace mg::app
