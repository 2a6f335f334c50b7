/*
 * Checks the payment helpers on hand-made messages, with no server answers and no purchase in
 * progress. It covers the payload sent along with a purchase, the product that an event names,
 * cost labels and old prices, the parts of a store id, and the quantity delivered with a bonus.
 * Most cases are tables of input and expected result, and the tests share no state of their own.
 * The label tests run on the game fixture, the others on plain tests.
 */
#include <gmock/gmock.h>

#include "account/payment/payment_system.hpp"
#include "account/payment/payment_utils.hpp"
#include "account/payment/product_info_micro_service.hpp"
#include "core/logging/proto_extensions.hpp"
#include "support/game_test.hpp"

namespace mg::account {
namespace {

using namespace protocol::payment;
using testing::ElementsAre;
using testing::Optional;

// Without data no parameter is added at all, while an empty text adds a parameter with an empty
// value. The table below needs both.
PurchaseEvent Event(std::string system, std::string content, int quantity, std::optional<std::string> data = {}) {
    PurchaseEvent event{.contentName = std::move(content), .contentQuantity = quantity, .paymentSystemName = std::move(system)};
    if (data) event.payDataParams.push_back({.name = "INAPP_PURCHASE_DATA", .value = *data});
    return event;
}

// The price id is written in quotes, not as a number, and a missing content name stays in the
// payload as null. A quote inside the name is escaped, so the result remains valid JSON.
TEST(PaymentUtils, ThePayloadCarriesThePriceIdAsTextAndTheContentOrNull) {
    EXPECT_EQ(PaymentUtils::CreateProductPayload({.priceId = 12}, "gold"), R"({"priceId":"12","contentName":"gold"})");
    EXPECT_EQ(PaymentUtils::CreateProductPayload({.priceId = 0}, std::nullopt), R"({"priceId":"0","contentName":null})");
    EXPECT_EQ(PaymentUtils::CreateProductPayload({.priceId = 3}, "a\"b"), R"({"priceId":"3","contentName":"a\"b"})");
}

// A quantity of 0 or 1 adds no suffix, while 2 gives googleplay.gold.2. Empty purchase data counts
// as none, so the id is still built. An empty id and no id are different results here.
TEST(PaymentUtils, AnEventNamesItsProductByItsPurchaseDataElseByItsSystemContentAndQuantity) {
    const struct {
        PurchaseEvent event;
        std::optional<std::string> productId;
    } cases[] = {
        {Event("googleplay", "gold", 1), "googleplay.gold"},
        {Event("googleplay", "gold", 0), "googleplay.gold"},
        {Event("googleplay", "gold", 2), "googleplay.gold.2"},
        {Event("googleplay", "gold", 100), "googleplay.gold.100"},
        {Event("googleplay", "", 100), std::nullopt},
        {Event("", "gold", 100), std::nullopt},
        {Event("googleplay", "gold", 100, ""), "googleplay.gold.100"},
        {Event("googleplay", "gold", 100, R"({"productId":"googleplay.gem.50"})"), "googleplay.gem.50"},
        // Purchase data without a product id names none, and the built id is not tried.
        {Event("googleplay", "gold", 100, R"({"orderId":"1"})"), ""},
        // Nor is it for data that is not JSON: it could confirm the wrong purchase.
        {Event("googleplay", "gold", 100, "{broken"), std::nullopt},
    };
    for (const auto& [event, productId] : cases) {
        EXPECT_EQ(ProductInfoMicroService::GetProductId(event), productId) << core::ProtoToString(event);
    }
}

TEST(PaymentUtils, TheFirstOfTwoPurchaseDataParametersCounts) {
    auto event = Event("googleplay", "gold", 1, R"({"productId":"first","obfuscatedAccountId":"7"})");
    event.payDataParams.push_back({.name = "INAPP_PURCHASE_DATA", .value = R"({"productId":"second"})"});
    core::PurchaseData data;
    ASSERT_TRUE(PaymentUtils::TryGetPurchaseData(event, data));
    EXPECT_EQ(data.productId, "first");
    EXPECT_EQ(data.obfuscatedAccountId, "7");
    // Without the parameter the call reports false, which is how callers know to build the id
    // instead.
    EXPECT_FALSE(PaymentUtils::TryGetPurchaseData(Event("googleplay", "gold", 1), data));
}

using CostLabels = GameTest;

// An amount of 9900 hundredths shows as USD99 and 9950 as USD99.50. A product with an empty label
// is treated like no product, and the server's price is shown.
TEST_F(CostLabels, TheStoresLabelWinsAndTheServersPriceShowsWholeAmountsWithoutDecimals) {
    const StoreProduct labelled{.localizedPriceString = "4,99 €"}, unlabelled{};
    const PaymentSystemPrice whole{.priceValue = 9900, .priceCurrency = "USD"}, part{.priceValue = 9950, .priceCurrency = "USD"};
    EXPECT_EQ(PaymentUtils::CreateCostLabel(whole, &labelled), "4,99 €");
    EXPECT_EQ(PaymentUtils::CreateCostLabel(whole, &unlabelled), "USD99");
    EXPECT_EQ(PaymentUtils::CreateCostLabel(whole, nullptr), "USD99");
    EXPECT_EQ(PaymentUtils::CreateCostLabel(part, nullptr), "USD99.50");
    EXPECT_EQ(PaymentUtils::CreateCostLabel(&labelled), "4,99 €");
    // With neither a product nor a price there is nothing to show, so the result is empty rather
    // than a blank text.
    EXPECT_EQ(PaymentUtils::CreateCostLabel(nullptr), std::nullopt);
}

TEST_F(CostLabels, TheOldPriceIsWorkedBackFromADiscountInHundredthsOfAPercentAndRoundedToACent) {
    const PaymentSystemPrice price{.priceValue = 9900, .priceCurrency = "USD"}, odd{.priceValue = 4999, .priceCurrency = "USD"};
    // A discount of 3000 is 30 percent, so 9900 is 70 percent of the old price: 9900 / 0.7 =
    // 14142.86, rounded to 14143. Likewise 4999 / 0.6667 = 7498.13 gives 7498.
    EXPECT_THAT(PaymentUtils::CalculateOriginalPrice(price, 3000), Optional(Cents{14143}));
    EXPECT_THAT(PaymentUtils::CalculateOriginalPrice(odd, 3333), Optional(Cents{7498}));
    EXPECT_THAT(PaymentUtils::CalculateOriginalPrice(price, 0), Optional(Cents{9900}));
    EXPECT_EQ(PaymentUtils::CreateFakeCostLabel(price, nullptr, 3000), "USD141.43");
    // The whole price or more off has no old price at all.
    EXPECT_EQ(PaymentUtils::CalculateOriginalPrice(price, 10000), std::nullopt);
    // From 10000 on, the remaining share is zero or negative and cannot be divided by, so there is
    // no label either.
    EXPECT_EQ(PaymentUtils::CreateFakeCostLabel(price, nullptr, 12000), std::nullopt);
    // A fake product that the store knows gives its label as it is, even an empty one.
    const StoreProduct fake{.localizedPriceString = ""};
    // Unlike the normal label, an empty one does not fall back to the server's price here.
    EXPECT_EQ(PaymentUtils::CreateFakeCostLabel(price, &fake, 3000), "");
}

// An id without a number has the amount 0, and the ending "fake" sets the flag without disturbing
// the amount before it. Without a dot neither system nor content is found.
TEST(ProductStoreSpecificIdInfo, DecodesSystemContentAmountAndFake) {
    const struct {
        std::string id;
        std::optional<std::string> system, content;
        std::int64_t amount;
        bool fake;
    } cases[] = {
        {"googleplay.gold", "googleplay", "gold", 0, false},
        {"appstore.gem.500.fake", "appstore", "gem", 500, true},
        {"googleplay.gold.550", "googleplay", "gold", 550, false},
        {"nodots", std::nullopt, std::nullopt, 0, false},
    };
    for (const auto& [id, system, content, amount, fake] : cases) {
        const ProductStoreSpecificIdInfo info(id);
        EXPECT_EQ(info.PaymentSystemName(), system) << id;
        EXPECT_EQ(info.ContentName(), content) << id;
        EXPECT_EQ(info.ContentAmount(), amount) << id;
        EXPECT_EQ(info.IsFakePrice(), fake) << id;
    }
}

// 99 with 10 percent is 108.9 and gives 108. 100 with 15 percent must be exactly 115: multiplying
// by 1.15 in floating point falls just below that and would be cut to 114.
TEST(SimplePaymentSystem, DeliversTheQuantityWithItsBonusPercentTruncated) {
    XsollaPaymentSystem system;
    for (const auto& [quantity, bonus, total] : {std::tuple{500, 15, 575}, {99, 10, 108}, {100, 15, 115}, {0, 50, 0}}) {
        PurchaseEvent event{.contentQuantity = quantity, .bonus = bonus};
        std::optional<PurchasedContentInfo> info;
        // Needs neither a store product nor a price service, so both are null and the price index
        // stays 0. The callback runs before the call returns.
        system.ResolvePurchasedContentInfo(event, PurchasedContentInfo::PurchasedContentType::GOLD, nullptr,
                                           nullptr,
                                           [&](const auto& given) { info = given; });
        ASSERT_TRUE(info);
        EXPECT_EQ(info->TotalQuantity, total);
        EXPECT_EQ(info->PriceIndex, 0);
    }
}

}  // namespace
}  // namespace mg::account
