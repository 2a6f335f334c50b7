// What the payment classes share: what a purchase gave, how a purchase starts, the payload that travels through the
// store, product ids built from purchase events, and price labels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/product_purchase_info.hpp"
#include "engine/sdk/store_sdk.hpp"
#include "protocol/account/payment.hpp"

namespace mg::account {

using engine::PurchaseFailureReason;

// What a completed purchase gave, for the congratulations window.
struct PurchasedContentInfo {
    enum class PurchasedContentType { UNKNOWN, GOLD, GEM, BEGINNER_SET, BATTLE_PASS };

    PurchasedContentType ContentType = PurchasedContentType::UNKNOWN;
    // The bought price's place in its content's price list; 0 where there is no store.
    std::int32_t PriceIndex = 0;
    // Bonus included.
    std::int32_t TotalQuantity = 0;
};

// How a payment system answers a request to start a purchase.
struct InitiatePurchaseResult {
    enum class ResultCodeEnum {
        OK,                  // the store has taken the purchase over
        DIRECT_CONTENT_BUY,  // the client asks the server for the content itself, with PayDataParams
        CANCEL,              // the player declined
        ERROR,               // the purchase cannot start: ErrorMessage says why
    };

    ResultCodeEnum ResultCode = ResultCodeEnum::OK;
    protocol::List<protocol::payment::PaymentDataParameters> PayDataParams;
    std::string ErrorMessage;
};

// An amount of money in hundredths of its unit. Prices are never held in floating point.
struct Cents {
    std::int64_t value = 0;

    auto operator<=>(const Cents&) const = default;
};

namespace PaymentUtils {

inline constexpr std::string_view INAPP_PURCHASE_DATA = "INAPP_PURCHASE_DATA";
inline constexpr std::string_view INAPP_DATA_SIGNATURE = "INAPP_DATA_SIGNATURE";
inline constexpr std::string_view KEY_PRICE_ID = "priceId";
inline constexpr std::string_view KEY_CONTENT_NAME = "contentName";

// {"priceId":"12","contentName":"gold"}: the price id as text, the content name null when absent.
std::string CreateProductPayload(const protocol::payment::PaymentSystemPrice& productPrice,
                                 const std::optional<std::string>& contentName);

std::optional<std::string> GetPaymentDataParameterValue(
    const protocol::List<protocol::payment::PaymentDataParameters>& parameters, std::string_view parameterName);

// False, with every field empty, without purchase data or with data that is not a JSON object.
bool TryGetPurchaseData(const protocol::payment::PurchaseEvent& purchaseEvent, core::PurchaseData& purchaseData);
// Whether the event carries purchase data that is not JSON, which names no product at all.
bool HasMalformedPurchaseData(const protocol::payment::PurchaseEvent& purchaseEvent);

// googleplay.gold for a quantity below 2, googleplay.gold.550 otherwise; nothing without a system or a content.
std::optional<std::string> BuildProductIdFromPurchaseEvent(const protocol::payment::PurchaseEvent& purchaseEvent);
bool TryGetProductId(const protocol::payment::PurchaseEvent& purchaseEvent, std::string& productId);

// The store's own label when it has one, otherwise the server's price in its currency.
std::string CreateCostLabel(const protocol::payment::PaymentSystemPrice& info, const StoreProduct* product);
std::optional<std::string> CreateCostLabel(const StoreProduct* product);
std::string CreateCostLabel(Cents priceValue, std::string_view priceCurrency);

// The old price shown beside a discounted one: the fake product's label when the store knows it, else the price
// worked back from the discount, which is in hundredths of a percent. A discount of the whole price or more has
// no old price.
std::optional<std::string> CreateFakeCostLabel(const protocol::payment::PaymentSystemPrice& paymentSystemPrice,
                                               const StoreProduct* fakeProductWithOldPrice, int fakeDiscountPercent);
// newPrice * 10000 / (10000 - discount), rounded half away from zero to a cent; nothing for a discount of 10000 or
// more.
std::optional<Cents> CalculateOriginalPrice(const protocol::payment::PaymentSystemPrice& price, int discountIntPercent);
std::optional<Cents> CalculateOriginalPrice(Cents newPrice, int discountIntPercent);

// One product for each item of the catalogue, in its order.
std::shared_ptr<ConfigurationBuilder> CreateStorePurchasingConfiguration(const ProductCatalog& catalog,
                                                                         StandardPurchasingModule& module);

template <class T>
T& GetStoreConfiguration(ConfigurationBuilder& configuration) {
    return configuration.Configure<T>();
}

}  // namespace PaymentUtils
}  // namespace mg::account
