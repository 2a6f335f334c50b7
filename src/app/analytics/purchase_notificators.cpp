/*
 * Reports a purchase along two separate paths. The metrics path sends price, currency and any
 * receipt straight to the analytics SDK. The advertising path first has the receipt validated,
 * looks for the bought product in the result, and only then calls the SDK, whose answer arrives in
 * LogValidation.
 */
#include "app/analytics/purchase_notificators.hpp"

#include <algorithm>

#include "app/build_constants.hpp"
#include "core/product_purchase_info.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/device/log.hpp"
#include "engine/sdk/sdks.hpp"

namespace mg::app {
namespace {

constexpr int kLogPieceLength = 500;

void Log(std::string_view message) {
    LogInfo("[PURCHASENOTIFICATOR] {}", message);
}

// An empty answer logs nothing, whether it succeeded or failed.
void LogValidation(bool isValid, std::string_view text) {
    if (text.empty()) return;
    if (isValid) return Log(fmt::format("OnInAppPurchaseValidationSucceeded - {}", text));

    Log(fmt::format("OnInAppPurchaseValidationFailed - {}", text));
    // The failure is logged again in numbered pieces, counted from 0, so the full text can be read
    // even where a long log line is cut.
    for (int number = 0; const std::string& piece : core::Split(text, kLogPieceLength)) {
        Log(fmt::format("Line #{}: OnInAppPurchaseValidationFailed: {}", number++, piece));
    }
}

}  // namespace

void MetricsPurchaseNotificator::ProcessPurchase(const StoreProduct& product) {
    Revenue revenue{.price = product.localizedPrice, .currency = product.isoCurrencyCode};
    // Without a receipt there is nothing to unpack, and the revenue is reported with price and
    // currency alone.
    if (product.receipt) {
        const core::ProductPurchaseInfo info(product);
        revenue.receipt = {.data = info.PayloadAndroid.json, .signature = info.PayloadAndroid.signature};
    }
    if (const auto& analytics = Sdks::Current().analytics) analytics->ReportRevenue(revenue);
}

void AdsPurchaseNotificator::ProcessPurchase(const StoreProduct& product, const IReceiptValidator* validator) {
    if (validator) ValidateInAppPurchase(product, *validator);
}

void AdsPurchaseNotificator::ValidateInAppPurchase(const StoreProduct& product, const IReceiptValidator& validator) {
    // A missing receipt is validated as empty text.
    const auto receipts = validator.Validate(product.receipt.value_or(""));
    // The receipt may list several products, so the entry is matched by the store's id. If none
    // matches, nothing is sent.
    const auto receipt = std::ranges::find(receipts, product.storeSpecificId, &ValidatedReceipt::productId);
    if (receipt == receipts.end()) return;

    const core::ProductPurchaseInfo info(product);
    // Order id and purchase token come from the validated entry, price and currency from the
    // product, and the rest of the purchase data from its unpacked receipt.
    Sdks::Current().ads->ValidateInAppPurchase({.sku = product.storeSpecificId,
                                                .orderId = receipt->orderId,
                                                .price = core::ToText(product.localizedPrice),
                                                .currency = product.isoCurrencyCode,
                                                .purchaseTimestamp = info.PurchaseData.purchaseTime,
                                                .developerPayload = "payload",
                                                .purchaseToken = receipt->purchaseToken,
                                                .purchaseData = info.PayloadAndroid.json,
                                                .signature = info.Signature,
                                                .publicKey = std::string(BuildConstants::StorePublicKey)},
                                               LogValidation);
}

}  // namespace mg::app
