// The payment stack against a scripted server: the local server hears nothing of payments here, and each answer and
// push is handed to the client by the test.
#include <gmock/gmock.h>

#include "account/account_test.hpp"
#include "account/payment/active_payment_system_resolver_micro_service.hpp"
#include "account/payment/payment_service.hpp"
#include "account/payment/payment_system.hpp"
#include "account/payment/product_info_micro_service.hpp"
#include "account/payment/purchased_content_info_resolver_micro_service.hpp"
#include "account/payment/purchasing_micro_service.hpp"
#include "account/payment/purchasing_prices_micro_service.hpp"
#include "account/payment/store_purchasing_binder_micro_service.hpp"
#include "engine/device/data_directory.hpp"
#include "engine/sdk/sandbox_store.hpp"
#include "engine/sdk/sdks.hpp"
#include "net/hub/prompt_request_micro_service.hpp"

namespace mg::account {
namespace {

using namespace protocol::payment;
using testing::ElementsAre;
using testing::IsEmpty;

// Sets just the one member of the container that has the type T and leaves the others empty, so
// the client sees a message with a single answer or push in it.
template <class T>
PaymentMessage With(T message) {
    PaymentMessage container;
    protocol::Get<T>(container) = std::move(message);
    return container;
}

OperationResult Result(ResultCode code) {
    return {.resultCode = code};
}

// The price is in hundredths of the currency, so 499 is 4.99 USD. The total equals the plain
// quantity, which means a price without a bonus.
PaymentSystemPrice Price(int id, std::string productId, int quantity, int cents) {
    return {.priceId = id,
            .priceValue = cents,
            .contentQuantity = quantity,
            .totalContenQuantity = quantity,
            .productId = std::move(productId),
            .priceCurrency = "USD"};
}

// Carries no purchase data, so the client has to build the product id from the system, the content
// and the quantity: the defaults with 550 give googleplay.gold.550.
PurchaseEvent Event(std::int64_t orderId, OrderStatus status, int quantity, std::string content = "gold",
                    std::string system = "googleplay") {
    return {.orderId = orderId,
            .status = status,
            .contentName = std::move(content),
            .contentQuantity = quantity,
            .paymentSystemName = std::move(system)};
}

// Plays the server's part for one client. A test usually calls Start, then Listen, then Buy,
// passes each answer in with Hear and compares what Heard returns. The answers carry no request
// id, so they have to be given in the order in which the client asked.
class PaymentFlow : public AccountTest {
protected:
    // Runs before any login, so from the first request on the only payment answers are those that
    // the test hands over.
    PaymentFlow() {
        driver.Game().Server().ChangeSwitches([](server::Switches& switches) { switches.silentServices.insert(17); });
    }

    static PaymentService& Payments() { return net::Service<PaymentService>(); }
    template <class T>
    static T& Micro() {
        return *Payments().GetMicroService<T>();
    }
    static PurchasingMicroService& Purchasing() { return Micro<PurchasingMicroService>(); }
    // The cast is unchecked: it holds only while the current SDKs were set up with the sandbox
    // store.
    static SandboxStore& Store() { return static_cast<SandboxStore&>(*Sdks::Current().store); }
    // The steps after the message let the client act on it, and send what follows from it, before
    // the test's next line looks at the result.
    void Hear(const PaymentMessage& message) {
        Receive<PaymentService>(message);
        Step(2);
    }

    // Logs in, names the payment system and answers the prefetch of gold, gems, the offers and the battle pass.
    void Start(std::string system = "googleplay") {
        Enter();
        Prepare(system);
    }
    // Kept apart from Start because a client that has restarted needs the same answers again
    // without a second Enter. The system has to be named first; the price lists come after it, and
    // since a list does not say which content it is for, their order must stay as it is.
    void Prepare(const std::string& system = "googleplay") {
        Hear(With(PaymentSystemAvailabilityResponse{.result = Result(ResultCode::OK), .paymentSystemName = system}));
        Step(2);
        // Any system but appstore gets googleplay ids, yoomoney included, so a test of such a
        // system makes its own price by hand.
        const std::string prefix = system == "appstore" ? "appstore" : "googleplay";
        // The list is out of order and its price for 999 has no product in the store. Callers
        // should still see 100, 550, 1200, 2500, 6500, which is what the first test checks.
        Hear(With(PricesResponse{.result = Result(ResultCode::OK),
                                 .prices = {Price(2, prefix + ".gold.550", 550, 499), Price(1, prefix + ".gold.100", 100, 99),
                                            Price(9, prefix + ".gold.999", 999, 9999), Price(3, prefix + ".gold.1200", 1200, 999),
                                            Price(4, prefix + ".gold.2500", 2500, 1999), Price(5, prefix + ".gold.6500", 6500, 4999)}}));
        Hear(With(PricesResponse{.result = Result(ResultCode::OK),
                                 .prices = {Price(6, prefix + ".gem.50", 50, 199), Price(7, prefix + ".gem.300", 300, 999)}}));
        // The store also sells the offers.
        Hear(With(PricesResponse{.result = Result(ResultCode::OK), .prices = {Price(8, prefix + ".beginner_set.1", 1, 299)}}));
        Hear(With(PricesResponse{.result = Result(ResultCode::OK),
                                 .prices = {Price(9, prefix + ".adventure_progress_offer.1", 1, 199),
                                            Price(10, prefix + ".adventure_progress_offer.2", 2, 399),
                                            Price(11, prefix + ".adventure_progress_offer.3", 3, 599)}}));
        Hear(With(PricesResponse{.result = Result(ResultCode::OK), .prices = {Price(12, prefix + ".battle_pass.1", 1, 999)}}));
    }

    // What the payment UI hears, in order.
    std::vector<std::string> heard;
    // Turns each event into a short text. A failure shows the number of its reason, and its
    // message only if there is one; a success without a store product ends in a dash. It looks up
    // the purchasing service when called, so the tests log in first.
    void Listen() {
        auto& purchasing = Purchasing();
        purchasing.PurchaseStarted.Subscribe(&purchasing, [this] { heard.push_back("started"); });
        purchasing.PurchaseSuccess.Subscribe(&purchasing, [this](const PurchaseEvent& event, const StoreProduct* product) {
            heard.push_back(fmt::format("success {} {}", event.orderId, product ? product->storeSpecificId : "-"));
        });
        purchasing.PurchaseFailed.Subscribe(&purchasing, [this](PurchaseFailureReason reason, const std::string& message) {
            heard.push_back(fmt::format("failed {}{}", int(reason), message.empty() ? "" : " " + message));
        });
    }
    // Empties the record while returning it, so each expectation covers only what came since the
    // last call, and a repeated event shows up as an extra element.
    std::vector<std::string> Heard() { return std::exchange(heard, {}); }

    // Needs the gold list to be there already: the callback fills a local variable and so must run
    // before the return. A quantity that is not on the list gives a default price with an empty
    // product id.
    static PaymentSystemPrice Gold(int quantity) {
        PaymentSystemPrice found;
        Micro<PurchasingPricesMicroService>().RequestPriceList("gold", [&](const auto& list) {
            for (const auto& price : list) {
                if (price.contentQuantity == quantity) found = price;
            }
        });
        return found;
    }
    // The player buys in the store, which delivers the purchase to the payments.
    void Buy(int quantity, SandboxStore::Outcome outcome = SandboxStore::Outcome::Bought) {
        Step();
        const PaymentSystemPrice price = Gold(quantity);
        // Set before the purchase starts, because the store decides by it how this purchase ends.
        Store().outcome = outcome;
        Purchasing().InitiatePurchase(price, "gold");
        // Gives the store time to deliver its outcome and the client time to send the order, so
        // that the test can answer the order right after Buy.
        Step(3);
    }
    // The receipt stays on the product until the purchase is confirmed, so having one means
    // pending. A product that the store does not know also reads as not pending.
    static bool IsPendingAtTheStore(std::string_view productId) {
        const auto* product = Micro<ProductInfoMicroService>().GetProduct(std::string(productId));
        return product && product->receipt;
    }
};

TEST_F(PaymentFlow, TheLoginDoesNotWaitAndTheStackStartsWithTheServersSystemAndItsSellablePrices) {
    Enter();  // the payment stack is still waiting for the server
    EXPECT_FALSE(Purchasing().IsInitialized());
    // Filled by a request made before the payment system is known. Its callback must not run with
    // an empty list now, but once Prepare has brought the prices.
    std::vector<int> early;
    Micro<PurchasingPricesMicroService>().RequestPriceList("gold", [&](const auto& list) {
        for (const auto& price : list) early.push_back(price.contentQuantity);
    });

    Prepare();
    EXPECT_EQ(Purchasing().ActivePaymentSystem()->Name(), "googleplay");
    EXPECT_EQ(Purchasing().FallbackPaymentSystem()->Name(), "xsolla");
    EXPECT_TRUE(Purchasing().IsInitialized());
    EXPECT_TRUE(Micro<PurchasingPricesMicroService>().IsPriceListsPrefetched());
    // The request made before waited for the list; the price without a product in the store is not offered.
    EXPECT_THAT(early, ElementsAre(100, 550, 1200, 2500, 6500));
    // The label is the store's own. One made from the server's price of 499 would read USD4.99
    // instead.
    EXPECT_EQ(PaymentUtils::CreateCostLabel(Gold(550), Micro<ProductInfoMicroService>().GetProduct(Gold(550).productId)),
              "$4.99");
    EXPECT_EQ(Micro<PurchasingPricesMicroService>().ResolvePriceIdForProduct(
                  *Micro<ProductInfoMicroService>().GetProduct(std::string("googleplay.gem.300"))),
              7);
}

// The fallback depends on the exact spelling: "GooglePlay" and the empty name both end up with the
// googleplay system, yet get no fallback, while "googleplay" gets xsolla.
TEST_F(PaymentFlow, TheServersNameChoosesTheSystemAndOnlyGooglePlayHasAFallback) {
    PaymentSystemFactory factory(Payments(), nullptr);
    for (const auto& [name, active, fallback] : {std::tuple{"googleplay", "googleplay", "xsolla"},
                                                 {"appstore", "appstore", ""},
                                                 {"yoomoney", "yoomoney", ""},
                                                 {"GooglePlay", "googleplay", ""},
                                                 {"", "googleplay", ""}}) {
        EXPECT_EQ(factory.Create(name)->Name(), active) << name;
        // Null when the system has no fallback, which the comparison below reads as an empty name.
        const auto made = factory.CreateFallbackPaymentSystem(name);
        EXPECT_EQ(made ? made->Name() : "", fallback) << name;
    }
}

TEST_F(PaymentFlow, APurchaseIsOrderedConsumedConfirmedAtTheStoreAndSucceedsOnceWithItsSecretsKeptOutOfTheLog) {
    Start();
    Listen();
    Buy(550);
    ASSERT_TRUE(IsPendingAtTheStore("googleplay.gold.550"));
    // Copied while the purchase is pending. Confirming it takes the receipt off the product, and
    // the token and signature are needed at the end of the test to search the log for them.
    const core::ProductPurchaseInfo info(*Micro<ProductInfoMicroService>().GetProduct(std::string("googleplay.gold.550")));
    EXPECT_EQ(info.PurchaseData.obfuscatedAccountId, "2");
    // The content name given to InitiatePurchase travels through the store in this field, so the
    // purchase can still be tied to its content when it comes back.
    EXPECT_EQ(info.PurchaseData.obfuscatedProfileId, "gold");

    Hear(With(ContentBuyResponse{.result = Result(ResultCode::ORDER_CREATED_SUCCESSFUL), .orderId = 41}));
    Hear(With(Event(41, OrderStatus::PROCESSED, 550)));
    // A processed order is paid but not finished: it makes the client ask for consumption, and the
    // UI must hear nothing yet.
    EXPECT_THAT(Heard(), ElementsAre("started"));
    Hear(With(ConsumeOrderResponse{.result = Result(ResultCode::OK)}));
    Hear(With(Event(41, OrderStatus::CONSUMED, 550)));
    // One success, although both the answer to the consume request and the pushed CONSUMED status
    // have arrived by now.
    EXPECT_THAT(Heard(), ElementsAre("success 41 googleplay.gold.550"));
    EXPECT_FALSE(IsPendingAtTheStore("googleplay.gold.550"));

    std::optional<PurchasedContentInfo> given;
    Micro<PurchasedContentInfoResolverMicroService>().ResolvePurchasedContentInfo(
        Event(41, OrderStatus::CONSUMED, 550), Micro<ProductInfoMicroService>().GetProduct(std::string("googleplay.gold.550")),
        [&](const auto& info) { given = info; });
    Step(2);
    ASSERT_TRUE(given);
    EXPECT_EQ(given->ContentType, PurchasedContentInfo::PurchasedContentType::GOLD);
    // The position in the sorted gold list, counted from zero: 100 is at 0 and 550 at 1, even
    // though the server sent 550 first.
    EXPECT_EQ(given->PriceIndex, 1);
    EXPECT_EQ(given->TotalQuantity, 550);
    using Resolver = PurchasedContentInfoResolverMicroService;
    // The content name is matched without regard to case, and a name outside the known kinds gives
    // UNKNOWN rather than an error.
    EXPECT_EQ(Resolver::GetPurchasedContentType(Event(41, OrderStatus::CONSUMED, 550, "Gold")),
              PurchasedContentInfo::PurchasedContentType::GOLD);
    EXPECT_EQ(Resolver::GetPurchasedContentType(Event(41, OrderStatus::CONSUMED, 1, "starter_offer")),
              PurchasedContentInfo::PurchasedContentType::UNKNOWN);

    // Checked after the whole purchase, so the log lines of ordering, consuming and confirming are
    // all covered.
    EXPECT_FALSE(Logged(info.PurchaseData.purchaseToken));
    EXPECT_FALSE(Logged(info.Signature));
    EXPECT_FALSE(Logged(info.PayloadAndroid.json));

    // Nor does the dump of a message that nobody takes give its payment data away.
    Hear(With(ContentBuyRequest{.payDataParams = {{.name = "INAPP_PURCHASE_DATA", .value = "token-of-a-stranger"}}}));
    // Shows that the message really was dumped. Without this the next check would also pass if
    // nothing had been logged at all.
    EXPECT_TRUE(Logged("Payment Service Unhandled message"));
    EXPECT_FALSE(Logged("token-of-a-stranger"));
}

TEST_F(PaymentFlow, AConfirmedDirectPurchaseOrdersTheChosenPriceWithoutPaymentDataAndCanBePaidOnAPage) {
    Start("yoomoney");
    Listen();
    std::vector<std::string> pages;
    Purchasing().PurchaseByUrlRequest.Subscribe(&Purchasing(), [&](const std::string& url) { pages.push_back(url); });
    auto& prompts = *net::AppService::Current().GetMicroService<net::PromptRequestMicroService>();
    // The first prompt is refused and the second accepted; each prompt uses up one answer, so a
    // third would find the list empty.
    std::vector<bool> answers = {false, true};
    const auto answering = prompts.OnPromptRequested.Subscribe([&](const net::PromptRequest& prompt) {
        EXPECT_EQ(prompt.title, "Confirm your purchase");
        prompt.resultCallback(answers.front());
        answers.erase(answers.begin());
    });
    const PaymentSystemPrice price = Price(3, "yoomoney.gold.1200", 1200, 999);
    Purchasing().InitiatePurchase(price, "gold");
    // No step is needed: the prompt is answered inside the call. Refusing it gives reason 4, the
    // same as cancelling in the store.
    EXPECT_THAT(Heard(), ElementsAre("started", "failed 4"));

    Purchasing().InitiatePurchase(price, "gold");
    Step(2);
    // Ends up as the last order that reached the server. The server sends no payment answers here
    // but still keeps the requests it was sent.
    protocol::payment::ContentBuyRequest sent;
    driver.Game().Server().Reach([&](server::Server& server) {
        for (const auto& request : server.Heard()) {
            if (const auto* order = request.View().As<protocol::payment::ContentBuyRequest>()) sent = *order;
        }
    });
    EXPECT_EQ(sent.paymentSystemName, "yoomoney");
    EXPECT_EQ(sent.productId, "yoomoney.gold.1200");
    EXPECT_EQ(sent.priceId, 3);
    EXPECT_EQ(sent.contentName, "gold");
    // No store took part, so there is no receipt to send along.
    EXPECT_TRUE(sent.payDataParams.empty());

    // The answer brings a page address and no order id. The success below comes from the pushed
    // event for order 12 alone, and it has no store product, hence the dash.
    Hear(With(ContentBuyResponse{.result = Result(ResultCode::ORDER_CREATED_SUCCESSFUL), .payUrl = "https://pay.example/1"}));
    EXPECT_THAT(pages, ElementsAre("https://pay.example/1"));
    Hear(With(Event(12, OrderStatus::CONSUMED, 1200, "gold", "yoomoney")));
    EXPECT_THAT(Heard(), ElementsAre("started", "success 12 -"));
}

TEST_F(PaymentFlow, TheAppStoreSellsItsOwnProductsAndFindsTheirPriceIdsInTheFetchedLists) {
    Start("appstore");
    EXPECT_EQ(Purchasing().ActivePaymentSystem()->Name(), "appstore");
    EXPECT_EQ(Purchasing().FallbackPaymentSystem(), nullptr);
    EXPECT_EQ(Gold(550).productId, "appstore.gold.550");
    auto& prices = Micro<PurchasingPricesMicroService>();
    const auto& products = Micro<ProductInfoMicroService>();
    EXPECT_EQ(prices.ResolvePriceIdForProduct(*products.GetProduct(std::string("appstore.gem.300"))), 7);
    // A product whose content was never fetched, or that its list lacks, has none.
    ExpectError("Can't resolve priceId for product=, cuz content with contentName=offer not prefetched");
    // The content is read from the id itself, "offer" here, and no list was fetched under that
    // name. Zero is the result for "no price id".
    EXPECT_EQ(prices.ResolvePriceIdForProduct(StoreProduct{.storeSpecificId = "appstore.offer.1"}), 0);
    ExpectError("Cna't resolve priceId");
    // The gold list is there but has no price for this product, so the lookup fails one step
    // later, with its own error and the same zero.
    EXPECT_EQ(prices.ResolvePriceIdForProduct(StoreProduct{.storeSpecificId = "appstore.gold.7"}), 0);
}

// However it goes wrong, the overlay that a started purchase raised comes down once.
TEST_F(PaymentFlow, AStartedPurchaseEndsInExactlyOneFailureWithItsReason) {
    Start();
    Listen();
    // Answers the order with number 7. The status matters: CREATED leaves the purchase waiting for
    // a push, while a final status ends it at once.
    const auto created = [](OrderStatus status = OrderStatus::CREATED) {
        return With(ContentBuyResponse{.result = Result(ResultCode::ORDER_CREATED_SUCCESSFUL), .orderId = 7, .status = status});
    };

    // The store alone ends these two; no order is answered. Cancelling gives reason 4 and a
    // failure reason 5, the same numbers that CANCELED and DECLINED give below.
    Buy(100, SandboxStore::Outcome::Cancelled);
    EXPECT_THAT(Heard(), ElementsAre("started", "failed 4"));
    Buy(100, SandboxStore::Outcome::Failed);
    EXPECT_THAT(Heard(), ElementsAre("started", "failed 5"));

    for (const auto& [status, reason] : {std::pair{OrderStatus::DECLINED, "failed 5"},
                                         {OrderStatus::CANCELED, "failed 4"},
                                         {OrderStatus::EXPIRED, "failed 7"}}) {
        Buy(100);
        Hear(created());
        Hear(With(Event(7, status, 100)));
        EXPECT_THAT(Heard(), ElementsAre("started", reason)) << NameOf(status);
        // A final status from the server also finishes the purchase at the store, so each pass can
        // buy the same product afresh.
        EXPECT_FALSE(IsPendingAtTheStore("googleplay.gold.100"));
    }

    Buy(100);
    // The order is reported as consumed already, so nothing new is delivered: the UI gets reason 6
    // and the store's purchase is closed all the same.
    Hear(created(OrderStatus::CONSUMED));
    EXPECT_THAT(Heard(), ElementsAre("started", "failed 6"));
    EXPECT_FALSE(IsPendingAtTheStore("googleplay.gold.100"));

    Buy(1200);
    Hear(With(ContentBuyResponse{.result = OperationResult{.resultCode = ResultCode::ORDER_CREATED_ERROR, .resultMsg = "no"}}));
    EXPECT_THAT(Heard(), ElementsAre("started", "failed 7 no"));
    // The server took no order, so the paid purchase stays at the store, from where it can be
    // ordered again later. The cases after this one buy other products.
    EXPECT_TRUE(IsPendingAtTheStore("googleplay.gold.1200"));

    ExpectError("Request error (TIMEOUT)");
    Buy(2500);
    // Nobody answers the order, and 16 seconds go past the request's time limit.
    Wait(16);
    EXPECT_THAT(Heard(), ElementsAre("started", "failed 1"));

    ExpectError("Can't consume Order #8");
    Buy(6500);
    Hear(With(ContentBuyResponse{.result = Result(ResultCode::ORDER_CREATED_SUCCESSFUL), .orderId = 8}));
    Hear(With(Event(8, OrderStatus::PROCESSED, 6500)));
    // The order was processed, but consuming it is refused. That too must end the purchase for the
    // UI, with the same reason 1 as a timeout.
    Hear(With(ConsumeOrderResponse{.result = Result(ResultCode::ORDER_NOT_FOUND)}));
    EXPECT_THAT(Heard(), ElementsAre("started", "failed 1"));
}

TEST_F(PaymentFlow, APurchaseWithoutAFinalStatusFailsAfterAMinuteAndStillSucceedsWhenItComes) {
    Start();
    Listen();
    Buy(550);
    Hear(With(ContentBuyResponse{.result = Result(ResultCode::ORDER_CREATED_SUCCESSFUL), .orderId = 3}));
    // One second short of the limit the purchase is still open; the next wait crosses it.
    Wait(59);
    EXPECT_THAT(Heard(), ElementsAre("started"));
    Wait(2);
    EXPECT_THAT(Heard(), ElementsAre("failed 1"));
    // The failure has been reported already, so a late refusal adds no second one.
    Hear(With(Event(3, OrderStatus::DECLINED, 550)));
    EXPECT_THAT(Heard(), IsEmpty());
    // A late success still counts, and the same event pushed twice is reported twice: successes
    // are not filtered by order id, so a listener has to cope with a repeat.
    Hear(With(Event(3, OrderStatus::CONSUMED, 550)));
    Hear(With(Event(3, OrderStatus::CONSUMED, 550)));
    EXPECT_THAT(Heard(), ElementsAre("success 3 googleplay.gold.550", "success 3 googleplay.gold.550"));
}

TEST_F(PaymentFlow, TwoProcessedOrdersInARowAreBothConsumed) {
    Start();
    Hear(With(Event(21, OrderStatus::PROCESSED, 100)));
    // Arrives while the consume request of order 21 is unanswered. It must neither be dropped nor
    // take that order's place, since the answers do not say which order they are for.
    Hear(With(Event(22, OrderStatus::PROCESSED, 550)));
    Hear(With(ConsumeOrderResponse{.result = Result(ResultCode::OK)}));
    Hear(With(ConsumeOrderResponse{.result = Result(ResultCode::OK)}));
    EXPECT_TRUE(Logged("Order #21 has been successfully consumed on server"));
    EXPECT_TRUE(Logged("Order #22 has been successfully consumed on server"));
}

TEST_F(PaymentFlow, EventsOfOtherSystemsAreIgnoredAndTheFallbacksSucceedWithoutTheStore) {
    Start();
    Listen();
    // With googleplay active, neither yoomoney nor an empty name is the active system or its
    // fallback, so even a consumed order is ignored.
    Hear(With(Event(5, OrderStatus::CONSUMED, 100, "gold", "yoomoney")));
    Hear(With(Event(6, OrderStatus::CONSUMED, 100, "gold", "")));
    EXPECT_THAT(Heard(), IsEmpty());
    Hear(With(Event(7, OrderStatus::CONSUMED, 100, "gold", "xsolla")));
    EXPECT_THAT(Heard(), ElementsAre("success 7 -"));
}

TEST_F(PaymentFlow, MalformedDataAndAnswersWithoutAResultAreFailuresAndTheNextItemGoesAhead) {
    Start();
    Listen();
    ExpectError("the store's receipt of googleplay.gem.50 is missing or malformed");
    // The product has no receipt. The binder must report that and go on, or the purchase below
    // would never be handled.
    Micro<StorePurchasingBinderMicroService>().ProcessPurchase({StoreProduct{.storeSpecificId = "googleplay.gem.50"}});
    Step(2);

    Buy(100);
    // A missing result counts as a refusal, with reason 7, and not as success.
    Hear(With(ContentBuyResponse{}));
    EXPECT_THAT(Heard(), ElementsAre("started", "failed 7"));

    PurchaseEvent broken = Event(9, OrderStatus::CONSUMED, 100);
    broken.payDataParams.push_back({.name = "INAPP_PURCHASE_DATA", .value = "{not json"});
    Hear(With(broken));
    Hear(With(Event(10, OrderStatus::CONSUMED, 100, "gem")));
    // Neither event leads to a product: the data of order 9 cannot be read, and order 10 builds
    // the id googleplay.gem.100, which finds none. The content was still granted, so both are
    // successes.
    EXPECT_THAT(Heard(), ElementsAre("success 9 -", "success 10 -"));

    ExpectError("the answer has no result");
    std::vector<std::size_t> sizes;
    for (const std::string content : {"offer", "battle_pass"}) {
        Micro<PurchasingPricesMicroService>().RequestPriceList(content, [&](const auto& list) { sizes.push_back(list.size()); });
    }
    Step(2);
    Hear(With(PricesResponse{}));
    // A gold price is used because a price without a product in the store would be left out, and
    // the size would be 0 for the wrong reason.
    Hear(With(PricesResponse{.result = Result(ResultCode::OK), .prices = {Price(1, "googleplay.gold.100", 100, 99)}}));
    EXPECT_THAT(sizes, ElementsAre(0, 1));
}

TEST_F(PaymentFlow, WithoutTheServersAnswerPurchasingFailsAndNobodyWaitsForPrices) {
    Enter();
    Listen();
    std::vector<std::size_t> sizes;
    const auto ask = [&] {
        Micro<PurchasingPricesMicroService>().RequestPriceList("gold", [&](const auto& list) { sizes.push_back(list.size()); });
    };
    ask();
    ExpectError("Request error (TIMEOUT)");
    Wait(16);
    // Asked after the failure, this request gets an empty list at once instead of waiting like the
    // first, so both callers see size 0.
    ask();
    Step(2);
    EXPECT_THAT(sizes, ElementsAre(0, 0));
    EXPECT_TRUE(Purchasing().IsInitializationFailed());
    Purchasing().InitiatePurchase(Price(1, "googleplay.gold.100", 100, 99), "gold");
    // Even a purchase that cannot begin sends the start before its failure, so the UI sees the
    // usual pair.
    EXPECT_THAT(Heard(), ElementsAre("started", "failed 0 InitiatePurchase failed. Not initialized"));
}

TEST_F(PaymentFlow, AStoreThatFailsOnlyInTheOlderFormFailsPurchasingToo) {
    Enter();
    // Uses Receive and not Hear, so no step runs between the server's answer and the store's
    // failure. The answer names no system, which selects googleplay.
    Receive<PaymentService>(With(PaymentSystemAvailabilityResponse{.result = Result(ResultCode::OK)}));
    Micro<StorePurchasingBinderMicroService>().OnInitializeFailed(InitializationFailureReason::AppNotKnown);
    Step(2);
    EXPECT_FALSE(Purchasing().IsInitialized());
    EXPECT_TRUE(Purchasing().IsInitializationFailed());
}

TEST_F(PaymentFlow, APurchaseLeftPendingWhenTheGameStoppedIsOrderedAgainAfterTheRestartAndConfirmed) {
    Start();
    // The order is left unanswered, so the receipt has to outlive the client in the store's own
    // file.
    Buy(1200);
    ASSERT_TRUE(IsPendingAtTheStore("googleplay.gold.1200"));

    Do("restart");
    AwaitData();
    Prepare();
    // The server consumed it before: the store is told so, and the purchase is finished.
    Hear(With(ContentBuyResponse{.result = Result(ResultCode::ORDER_CREATED_SUCCESSFUL), .status = OrderStatus::CONSUMED}));
    EXPECT_FALSE(IsPendingAtTheStore("googleplay.gold.1200"));
    // The file is rewritten with an empty list, so another restart finds nothing to order again.
    EXPECT_EQ(DataDirectory::Current().Read(std::string(SandboxStore::kPendingFile)), "{\n  \"purchases\": []\n}");
}

}  // namespace
}  // namespace mg::account
