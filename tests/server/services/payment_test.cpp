/*
 * Takes purchases through their whole life: a buy request with the store's proof creates an order,
 * a PurchaseEvent reports it processed, and a consume request credits the content and reports it
 * consumed. The helpers build a Google Play purchase whose product and token can be varied, and
 * Order hands back the id that consumption needs. Tests compare the purse before and after, which
 * shows when the credit is made and that it is made once.
 */
#include <gmock/gmock.h>

#include "protocol/account/money.hpp"
#include "protocol/account/payment.hpp"
#include "server/server_test.hpp"

namespace mg::server {
namespace {

using namespace protocol::payment;
using testing::ElementsAre;
using testing::IsEmpty;

class Payments : public ServerTest {
protected:
    const PlayerId id = LogIn();

    static std::string PurchaseData(std::string_view productId, std::string_view token) {
        // Doubled braces come out of the formatter as single ones, so the result is a JSON object
        // in which only the product and the token vary.
        return fmt::format(R"({{"orderId":"GPA.1","productId":"{}","purchaseToken":"{}","obfuscatedAccountId":"2"}})",
                           productId, token);
    }
    // The product goes into both the request and the purchase data, so the two agree until a test
    // changes one of them. Two calls with the defaults describe the same purchase.
    static ContentBuyRequest GooglePlayBuy(std::string productId = "googleplay.gold.550", std::string token = "t-1") {
        return {.contentName = "gold",
                .paymentSystemName = "googleplay",
                .priceId = 2,
                .productId = productId,
                .payDataParams = {{.name = "INAPP_PURCHASE_DATA", .value = PurchaseData(productId, token)},
                                  {.name = "INAPP_DATA_SIGNATURE", .value = "signed"}}};
    }
    // The order's id, from the event that follows the answer.
    std::int64_t Order(ContentBuyRequest request = GooglePlayBuy()) {
        // A plain expectation is used because gtest's fatal assertions need a function that
        // returns void. The event comes behind the answer, so the request has to be made first.
        EXPECT_EQ(Try(std::move(request)), "ORDER_CREATED_SUCCESSFUL");
        return Take<PurchaseEvent>().orderId;
    }
};

TEST_F(Payments, TheClientIsToldItsPaymentSystemAndAWebShopOnlyWhenOneIsSet) {
    auto answer = Ask(PaymentSystemAvailabilityRequest{.platformName = "android"});
    EXPECT_EQ(answer.paymentSystemName, "googleplay");
    EXPECT_FALSE(answer.isBypassBlockedGooglePlay);

    // Switches are changed while the player stays logged in, and the next answer already follows
    // them.
    switches.payments = {.system = "appstore", .bypassUrl = "https://shop.example/gold"};
    answer = Ask(PaymentSystemAvailabilityRequest{});
    EXPECT_EQ(answer.paymentSystemName, "appstore");
    EXPECT_TRUE(answer.isBypassBlockedGooglePlay);
    EXPECT_EQ(answer.xsollaUrlToBypassBlocking, "https://shop.example/gold");
}

TEST_F(Payments, EachContentHasItsPricesInEverySystemThatSellsIt) {
    const auto gold = Ask(PricesRequest{.contentName = "gold", .paymentSystemName = "googleplay"});
    // Fatal, because the checks below index up to the fifth price.
    ASSERT_EQ(gold.prices.size(), 5u);
    EXPECT_EQ(gold.prices[1].productId, "googleplay.gold.550");
    EXPECT_EQ(gold.prices[1].priceValue, 499);
    EXPECT_EQ(gold.prices[1].totalContenQuantity, 550);
    EXPECT_EQ(gold.prices[1].priceCurrency, "USD");
    EXPECT_EQ(gold.prices[4].productId, "googleplay.gold.6500");
    EXPECT_EQ(gold.prices[4].priceValue, 4999);

    const auto gems = Ask(PricesRequest{.contentName = "gem", .paymentSystemName = "appstore"});
    ASSERT_EQ(gems.prices.size(), 2u);
    EXPECT_EQ(gems.prices[0].productId, "appstore.gem.50");
    EXPECT_EQ(gems.prices[1].priceValue, 999);

    // Unknown content and an unknown payment system are told apart by their codes.
    EXPECT_EQ(Try(PricesRequest{.contentName = "silver", .paymentSystemName = "googleplay"}), "CONTENT_NOT_FOUND");
    EXPECT_EQ(Try(PricesRequest{.contentName = "gold", .paymentSystemName = "yoomoney"}),
              "PAYMENT_SYSTEM_NOT_FOUND_OR_INACTIVE");
}

TEST_F(Payments, AnOrderIsProcessedAtOnceAndItsConsumptionCreditsTheGoldBeforeItIsReported) {
    // Subscribed so that the credit shows up later as a balance push; its absence from the first
    // list of messages shows that processing alone credits nothing.
    Send(protocol::money::UserCashSubscribe{id});
    const std::int64_t gold = Saved().purse.gold;
    Send(GooglePlayBuy());
    ASSERT_THAT(Waiting(), ElementsAre("ContentBuyResponse", "PurchaseEvent"));
    const auto answer = Take<ContentBuyResponse>();
    EXPECT_EQ(NameOf(answer.result->resultCode), "ORDER_CREATED_SUCCESSFUL");
    // The answer still says CREATED, while the event right behind it reports the same order as
    // PROCESSED.
    EXPECT_EQ(answer.status, OrderStatus::CREATED);
    EXPECT_THAT(answer.payUrl, IsEmpty());
    const auto processed = Take<PurchaseEvent>();
    EXPECT_EQ(processed.orderId, answer.orderId);
    EXPECT_EQ(processed.status, OrderStatus::PROCESSED);
    EXPECT_EQ(processed.paymentSystemName, "googleplay");
    EXPECT_EQ(processed.contentName, "gold");
    EXPECT_EQ(processed.contentQuantity, 550);
    // Two parameters were sent, but only the purchase data comes back; the signature is not
    // repeated.
    ASSERT_EQ(processed.payDataParams.size(), 1u);
    EXPECT_EQ(processed.payDataParams[0].name, "INAPP_PURCHASE_DATA");
    EXPECT_EQ(processed.payDataParams[0].value, PurchaseData("googleplay.gold.550", "t-1"));
    EXPECT_EQ(Saved().purse.gold, gold);

    Send(ConsumeOrderRequest{answer.orderId});
    // The balance comes before the event, so a client that hears of the consumption already has
    // the new amount.
    ASSERT_THAT(Waiting(), ElementsAre("ConsumeOrderResponse", "UserCashNotification", "PurchaseEvent"));
    EXPECT_EQ(NameOf(Take<ConsumeOrderResponse>().result->resultCode), "OK");
    EXPECT_EQ(Take<protocol::money::UserCashNotification>().accountRecord->cashAvailable, gold + 550);
    const auto consumed = Take<PurchaseEvent>();
    EXPECT_EQ(consumed.status, OrderStatus::CONSUMED);
    EXPECT_EQ(consumed.payDataParams, processed.payDataParams);
    EXPECT_EQ(Saved().purse.gold, gold + 550);
}

TEST_F(Payments, APurchaseDeliveredAgainMakesNoNewOrderAndIsCreditedOnceAlsoAfterARestart) {
    const std::int64_t gems = Saved().purse.gems;
    // The same request is sent three times in this test: before the restart, after it, and once
    // the order is consumed.
    const ContentBuyRequest buy{.contentName = "gem",
                                .paymentSystemName = "appstore",
                                .productId = "appstore.gem.300",
                                .payDataParams = {{.name = "receipt", .value = "r"},
                                                  {.name = "transactionId", .value = "1000"}}};
    const std::int64_t order = Order(buy);

    // Killed before it asked for delivery: the store hands the same purchase over again.
    Restart();
    LogIn();
    Send(buy);
    ASSERT_THAT(Waiting(), ElementsAre("ContentBuyResponse", "PurchaseEvent"));
    auto again = Take<ContentBuyResponse>();
    EXPECT_EQ(NameOf(again.result->resultCode), "ORDER_CREATED_SUCCESSFUL");
    EXPECT_EQ(again.orderId, order);
    // A repeated purchase gets the old order with its present status, not CREATED, and the event
    // is sent again so that delivery can go on.
    EXPECT_EQ(again.status, OrderStatus::PROCESSED);
    EXPECT_EQ(Take<PurchaseEvent>().orderId, order);

    EXPECT_EQ(Try(ConsumeOrderRequest{order}), "OK");
    EXPECT_EQ(Take<PurchaseEvent>().status, OrderStatus::CONSUMED);
    // Consuming twice is answered with OK, but brings neither a second event nor a second credit.
    EXPECT_EQ(Try(ConsumeOrderRequest{order}), "OK");
    EXPECT_THAT(Waiting(), IsEmpty());

    again = Ask(buy);
    EXPECT_EQ(NameOf(again.result->resultCode), "ORDER_CREATED_SUCCESSFUL");
    EXPECT_EQ(again.orderId, order);
    // Once consumed, the order is only named in the answer; no event follows.
    EXPECT_EQ(again.status, OrderStatus::CONSUMED);
    EXPECT_THAT(Waiting(), IsEmpty());
    // Three buy requests and two consumptions add 300 gems once.
    EXPECT_EQ(Saved().purse.gems, gems + 300);
}

TEST_F(Payments, AnOrderIsRefusedWithoutAProofOfItsOwnProduct) {
    // Each request below spoils one thing. Here the purchase data is whole but its token is empty.
    ContentBuyRequest noToken = GooglePlayBuy("googleplay.gold.550", "");
    ContentBuyRequest otherProduct = GooglePlayBuy();
    // The request now asks for 6500 while its purchase data still names the 550 product.
    otherProduct.productId = "googleplay.gold.6500";
    ContentBuyRequest noReceipt{.paymentSystemName = "appstore",
                                .productId = "appstore.gold.100",
                                .payDataParams = {{.name = "transactionId", .value = "7"}}};
    // Request and purchase data agree here, but no price has this product, hence a code of its
    // own.
    ContentBuyRequest unknownPrice = GooglePlayBuy("googleplay.gold.555");
    ContentBuyRequest otherSystem = GooglePlayBuy();
    otherSystem.paymentSystemName = "yoomoney";
    ContentBuyRequest garbled = GooglePlayBuy();
    // An opening brace alone does not parse as JSON.
    garbled.payDataParams[0].value = "{";
    const struct {
        ContentBuyRequest request;
        const char* code;
    } cases[] = {
        {noToken, "ORDER_CREATED_ERROR"},       {otherProduct, "ORDER_CREATED_ERROR"},
        {noReceipt, "ORDER_CREATED_ERROR"},     {garbled, "ORDER_CREATED_ERROR"},
        {unknownPrice, "PRICE_NOT_FOUND"},      {otherSystem, "PAYMENT_SYSTEM_NOT_FOUND_OR_INACTIVE"},
    };
    for (const auto& each : cases) EXPECT_EQ(Try(each.request), each.code) << each.request.productId;
    // None of the refused requests leaves a PurchaseEvent behind.
    EXPECT_THAT(Waiting(), IsEmpty());
    EXPECT_EQ(Try(ConsumeOrderRequest{12345}), "ORDER_NOT_FOUND");
}

TEST_F(Payments, NobodyTakesDeliveryOfAnotherPlayersPurchase) {
    const std::int64_t order = Order();
    LogIn("another device");
    // The default arguments repeat the first player's purchase, token included. The second player
    // is refused and is not given the existing order.
    EXPECT_EQ(Try(GooglePlayBuy()), "ORDER_CREATED_ERROR");
    // The same code as for an order that does not exist.
    EXPECT_EQ(Try(ConsumeOrderRequest{order}), "ORDER_NOT_FOUND");
    EXPECT_THAT(Waiting(), IsEmpty());
}

TEST_F(Payments, ANewOrderNamesThePageToPayOnWhileOneIsSet) {
    switches.payments.payUrl = "https://pay.example/order";
    EXPECT_EQ(Ask(GooglePlayBuy()).payUrl, "https://pay.example/order");
}

TEST_F(Payments, ARequestBeforeTheLoginIsRefused) {
    // The fixture has already logged in, so a new connection is opened to get one without a
    // player.
    Connect();
    EXPECT_EQ(Try(PaymentSystemAvailabilityRequest{}), "USER_NOT_AUTHENTICATED");
}

}  // namespace
}  // namespace mg::server
