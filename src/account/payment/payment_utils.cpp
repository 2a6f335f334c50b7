/*
 * Turns purchase events and prices into what the payment code passes around: payloads, purchase
 * data, product ids, price labels and the store's starting configuration. The functions keep no
 * state between calls. Purchase data is looked up by name in an event's parameters, while an id
 * can also be built from the event's own system, content and quantity. Labels prefer the store's
 * localized text, and computed prices stay in whole hundredths until they are formatted.
 */
#include "account/payment/payment_utils.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "protocol/account/payment.hpp"
#include "engine/text/currency_format.hpp"

namespace mg::account {

using namespace protocol::payment;

namespace {

// Whole hundredths of a percent make the whole price.
constexpr std::int64_t kWholeDiscount = 10000;

// Half away from zero, as prices are written.
std::int64_t DivideRounded(std::int64_t numerator, std::int64_t denominator) {
    // Doubling both sides adds half a denominator without losing it to integer division: 5 / 2
    // gives (10 + 2) / 4 = 3, and -5 / 2 gives -3. The denominator must be positive, which
    // CalculateOriginalPrice checks before it calls.
    const std::int64_t magnitude = (2 * std::abs(numerator) + denominator) / (2 * denominator);
    return numerator < 0 ? -magnitude : magnitude;
}

}  // namespace

std::string PaymentUtils::CreateProductPayload(const PaymentSystemPrice& productPrice,
                                               const std::optional<std::string>& contentName) {
    // The ordered type keeps insertion order, so the price id comes first in the text; a plain
    // json object would sort contentName before it.
    nlohmann::ordered_json payload;
    payload[KEY_PRICE_ID] = std::to_string(productPrice.priceId);
    payload[KEY_CONTENT_NAME] = contentName ? nlohmann::ordered_json(*contentName) : nlohmann::ordered_json();
    // Compact output, with non-ASCII text left as it is. The replace handler turns invalid UTF-8
    // into U+FFFD, where the default one would throw.
    return payload.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<std::string> PaymentUtils::GetPaymentDataParameterValue(
    const protocol::List<PaymentDataParameters>& parameters, std::string_view parameterName) {
    // The first match wins when a name is repeated. A parameter with an empty value still counts
    // as found, so callers test for emptiness themselves.
    for (const auto& parameter : parameters) {
        if (parameter.name == parameterName) return std::string(parameter.value);
    }
    return std::nullopt;
}

bool PaymentUtils::TryGetPurchaseData(const PurchaseEvent& purchaseEvent, core::PurchaseData& purchaseData) {
    // Cleared before any check, so a failed call leaves nothing from the caller's earlier use.
    purchaseData = {};
    const auto text = GetPaymentDataParameterValue(purchaseEvent.payDataParams, INAPP_PURCHASE_DATA);
    if (!text || text->empty()) return false;
    // With exceptions off, bad text gives a discarded value, which is not an object. Valid JSON
    // such as 12 or [1] is turned away by the same test.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) return false;
    purchaseData = core::ParsePurchaseData(*text);
    return true;
}

// Missing and empty data both give false here, as in TryGetPurchaseData. That lets a caller tell
// an event without data, whose id may be built, from one whose data can't be used.
bool PaymentUtils::HasMalformedPurchaseData(const PurchaseEvent& purchaseEvent) {
    const auto text = GetPaymentDataParameterValue(purchaseEvent.payDataParams, INAPP_PURCHASE_DATA);
    return text && !text->empty() && !nlohmann::json::parse(*text, nullptr, false).is_object();
}

std::optional<std::string> PaymentUtils::BuildProductIdFromPurchaseEvent(const PurchaseEvent& purchaseEvent) {
    if (purchaseEvent.paymentSystemName.empty() || purchaseEvent.contentName.empty()) return std::nullopt;
    if (purchaseEvent.contentQuantity < 2) {
        return fmt::format("{}.{}", purchaseEvent.paymentSystemName, purchaseEvent.contentName);
    }
    return fmt::format("{}.{}.{}", purchaseEvent.paymentSystemName, purchaseEvent.contentName,
                       purchaseEvent.contentQuantity);
}

bool PaymentUtils::TryGetProductId(const PurchaseEvent& purchaseEvent, std::string& productId) {
    // Overwritten on failure too: no id becomes an empty string.
    productId = BuildProductIdFromPurchaseEvent(purchaseEvent).value_or("");
    return !productId.empty();
}

std::string PaymentUtils::CreateCostLabel(const PaymentSystemPrice& info, const StoreProduct* product) {
    if (product && !product->localizedPriceString.empty()) return product->localizedPriceString;
    return CreateCostLabel(Cents{info.priceValue}, info.priceCurrency);
}

std::optional<std::string> PaymentUtils::CreateCostLabel(const StoreProduct* product) {
    // Only a missing product gives nothing. A product with an empty label gives an empty string,
    // with no fall back to the server's price.
    if (!product) return std::nullopt;
    return product->localizedPriceString;
}

std::string PaymentUtils::CreateCostLabel(Cents priceValue, std::string_view priceCurrency) {
    // Cents convert to a double exactly enough for the formatter, which rounds to the cent again.
    return DecimalExtensions::ToCurrencyString(double(priceValue.value) / 100, 2, true, priceCurrency, false);
}

std::optional<std::string> PaymentUtils::CreateFakeCostLabel(const PaymentSystemPrice& paymentSystemPrice,
                                                             const StoreProduct* fakeProductWithOldPrice,
                                                             int fakeDiscountPercent) {
    // Once the fake product exists, its label is used even when empty, and the discount is not
    // looked at.
    if (fakeProductWithOldPrice) return fakeProductWithOldPrice->localizedPriceString;
    const auto originalPrice = CalculateOriginalPrice(paymentSystemPrice, fakeDiscountPercent);
    if (!originalPrice) return std::nullopt;
    return CreateCostLabel(*originalPrice, paymentSystemPrice.priceCurrency);
}

std::optional<Cents> PaymentUtils::CalculateOriginalPrice(const PaymentSystemPrice& price, int discountIntPercent) {
    return CalculateOriginalPrice(Cents{price.priceValue}, discountIntPercent);
}

std::optional<Cents> PaymentUtils::CalculateOriginalPrice(Cents newPrice, int discountIntPercent) {
    const std::int64_t rest = kWholeDiscount - discountIntPercent;
    // Also keeps the division below from a zero or negative denominator. For example, 750 at a
    // discount of 2500 leaves 7500, and 7500000 / 7500 gives 1000; 100 at 3000 gives 142.86,
    // rounded to 143.
    if (rest <= 0) return std::nullopt;
    return Cents{DivideRounded(newPrice.value * kWholeDiscount, rest)};
}

std::shared_ptr<ConfigurationBuilder> PaymentUtils::CreateStorePurchasingConfiguration(
    const ProductCatalog& catalog, StandardPurchasingModule& module) {
    auto configuration = std::make_shared<ConfigurationBuilder>(module);
    for (const auto& item : catalog.allProducts) {
        // An item without store ids is registered by its id and type alone.
        if (item.allStoreIDs.empty()) {
            configuration->AddProduct(item.id, item.type);
        } else {
            configuration->AddProduct(item.id, item.type, item.allStoreIDs);
        }
    }
    configuration->SetCatalog(catalog);
    return configuration;
}

}  // namespace mg::account
