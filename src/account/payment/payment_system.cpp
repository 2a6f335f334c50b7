/*
 * Carries out the ways of paying, picks one by the server's name and reads store product ids. A
 * store system starts with Init, which listens to the binder and starts the store; the controller
 * that comes back is what purchases, content names and price lists run on, so before that they
 * give an error or an empty list. The price and content of a store purchase are recovered from the
 * purchase itself: Google Play reads two id fields, the App Store reads the product. The systems
 * without a store are ready at once and work from the server's lists and events alone.
 */
#include "account/payment/payment_system.hpp"

#include <algorithm>
#include <charconv>
#include <regex>
#include <set>
#include <stdexcept>

#include "account/payment/payment_service.hpp"
#include "account/payment/purchasing_prices_micro_service.hpp"
#include "account/payment/store_purchasing_binder_micro_service.hpp"
#include "app/localization/l10n.hpp"
#include "core/logging/logger.hpp"
#include "net/hub/prompt_request_micro_service.hpp"

namespace mg::account {

using namespace protocol::payment;

namespace {

const core::LogService& Log() {
    static const core::LogService log("PAYMENT/PAYMENTSYSTEM");
    return log;
}

// Google Play, Xsolla and YooMoney sell gold and gems by these names.
const std::vector<std::string> kPurchasableContentNames = {"gold", "gem"};

}  // namespace

// PaymentSystem

void PaymentSystem::Init(std::function<void(bool)> onComplete) {
    // Stored before PerformInit, because a system without a store reports success from inside that
    // call.
    _onInitComplete = std::move(onComplete);
    PerformInit();
}

void PaymentSystem::NotifyInitComplete(bool success) {
    // The callback is not cleared after it has run, so a subclass has to report each start only
    // once. The store systems see to that by dropping their subscriptions first.
    if (_onInitComplete) _onInitComplete(success);
}

// Store payment systems

StandardPurchasingModulePaymentSystem::StandardPurchasingModulePaymentSystem(StorePurchasingBinderMicroService& binder)
    : _binder(&binder) {}

// Asks the binder each time and keeps nothing. Callers have to check for null.
ConfigurationBuilder* StandardPurchasingModulePaymentSystem::StorePurchasingConfiguration() const {
    return _binder ? _binder->StorePurchasingConfiguration() : nullptr;
}

void StandardPurchasingModulePaymentSystem::PerformInit() {
    // While the store is starting, a second call starts nothing new; the callback that Init has
    // just stored gets the result of the start under way.
    if (_isInitializingStorePurchasing || IsPurchaseInited()) return;
    _isInitializingStorePurchasing = true;
    // Both subscriptions are in place before InitPurchasing, so a result that the binder raises
    // during that call is not missed.
    _initialized = _binder->OnStorePurchasingInitialized.Subscribe(
        [this](IStoreController& controller, IExtensionProvider& extensions) {
            HandleStorePurchasingInitialized(controller, extensions);
        });
    _initializeFailed = _binder->OnStorePurchasingInitializeFailed.Subscribe(
        [this](InitializationFailureReason reason) { HandleStorePurchasingInitializedFailed(reason); });
    _binder->InitPurchasing();
}

void StandardPurchasingModulePaymentSystem::HandleStorePurchasingInitialized(IStoreController& controller,
                                                                             IExtensionProvider& extensions) {
    // Both handles are set before the result is reported, so that the callback can list products
    // and prices straight away.
    _storeController = &controller;
    _storeExtension = &extensions;
    NotifyInitComplete(true);
}

// No handle is set here, so IsPurchaseInited() stays false and a later Init can try again.
void StandardPurchasingModulePaymentSystem::HandleStorePurchasingInitializedFailed(InitializationFailureReason reason) {
    Log().LogDebug("The store failed to initialize: reason={}", int(reason));
    NotifyInitComplete(false);
}

// Ends the start under way before passing the result on. With the flag down, a later Init after a
// failure is let through; after a success the two store handles take over as the guard in
// PerformInit.
void StandardPurchasingModulePaymentSystem::NotifyInitComplete(bool success) {
    _isInitializingStorePurchasing = false;
    _initialized.Reset();
    _initializeFailed.Reset();
    PaymentSystem::NotifyInitComplete(success);
}

// Only stops listening: the store itself is asked nothing, and the controller already received
// stays set.
void StandardPurchasingModulePaymentSystem::PerformDestroy() {
    _initialized.Reset();
    _initializeFailed.Reset();
}

// Finds the product behind the price, prepares the payload and hands both to the store. An OK
// result says only that the store was asked, not that the player has paid. The callback is called
// without a check, so it must not be empty.
void StandardPurchasingModulePaymentSystem::InitiatePurchase(const PaymentSystemPrice& productPrice,
                                                             const std::optional<std::string>& contentName,
                                                             std::function<void(const InitiatePurchaseResult&)> callback) {
    const StoreProduct* product = nullptr;
    if (auto* controller = StoreController()) {
        const auto& products = controller->Products();
        // The server's productId is compared with the store-specific id, not with definitionId,
        // which serves only for the log line below.
        const auto found = std::ranges::find(products, productPrice.productId, &StoreProduct::storeSpecificId);
        if (found != products.end()) product = &*found;
    }
    // Three cases end here: the store is not initialized, it has no product with this id, or it
    // has one that can't be bought now.
    if (!product || !product->availableToPurchase) {
        return callback({.ResultCode = InitiatePurchaseResult::ResultCodeEnum::ERROR,
                         .ErrorMessage = "InitiatePurchase failed. Not purchasing product, either is not found or is "
                                         "not available for purchase"});
    }
    // A copy, so that the calls below do not depend on a pointer into the store's product list.
    const StoreProduct chosen = *product;
    // This has to run before the store is asked, even when the result is empty: for Google Play
    // the call also writes the price and content into the store configuration that the purchase
    // will use.
    const std::string payload = CreateProductPayload(productPrice, contentName).value_or("");
    const std::string line = fmt::format("Purchasing product asynchronously: '{}' payload=\"{}\"", chosen.definitionId, payload);
    core::Logger::Log(core::Logger::LogComponents::Payment, {line});
    Log().LogDebug("{}", line);
    StoreController()->InitiatePurchase(chosen, payload);
    callback({.ResultCode = InitiatePurchaseResult::ResultCodeEnum::OK});
}

// Reads the content out of each product id and keeps each name once, in the order of the store.
// The ids "googleplay.gem.100", "googleplay.gem.500" and "googleplay.gold.50" give "gem" and
// "gold". Ids that don't fit the pattern are passed over, while products that can't be bought at
// the moment still count.
std::vector<std::string> StandardPurchasingModulePaymentSystem::BuildContentNameListToPrefetch() const {
    std::vector<std::string> names;
    if (!StoreController()) return names;
    for (const auto& product : StoreController()->Products()) {
        const auto contentName = ProductStoreSpecificIdInfo(product).ContentName();
        if (contentName && std::ranges::find(names, *contentName) == names.end()) names.push_back(*contentName);
    }
    return names;
}

std::vector<PaymentSystemPrice> StandardPurchasingModulePaymentSystem::BuildPaymentSystemPriceList(
    const protocol::List<PaymentSystemPrice>& prices) const {
    std::vector<PaymentSystemPrice> list;
    if (!StoreController()) return list;
    for (const auto& product : StoreController()->Products()) {
        if (!product.availableToPurchase) continue;
        // A server price gets in only through a product that the store can sell now. Several
        // prices with the same productId are all added, and a price without a matching product is
        // left out.
        for (const auto& price : prices) {
            if (price.productId == product.storeSpecificId) list.push_back(price);
        }
    }
    // Smallest quantity first. The sort is stable, so prices with equal quantities stay in the
    // order of the store's products: quantities 500, 100, 100 become 100, 100, 500 with the two
    // 100s unswapped.
    std::ranges::stable_sort(list, {}, &PaymentSystemPrice::totalContenQuantity);
    return list;
}

void StandardPurchasingModulePaymentSystem::ResolvePurchasedContentInfo(
    const PurchaseEvent& purchaseEvent, PurchasedContentInfo::PurchasedContentType contentType,
    const StoreProduct* product, PurchasingPricesMicroService* prices, PurchasedContentCallback callback) {
    // Without the prices micro-service there is nothing to look up, so the answer is "unknown" at
    // once.
    if (!prices) {
        if (callback) callback(std::nullopt);
        return;
    }
    // The answer may come after this function has returned, so the lambda holds copies of the
    // content type and the callback and uses neither this object nor the event. The quantity comes
    // from the price found, not from the event's own quantity and bonus.
    prices->RequestProductPrice(purchaseEvent.contentName, product,
                               [contentType, callback](const PaymentSystemPrice* price, int index) {
                                   if (!callback) return;
                                   if (!price) return callback(std::nullopt);
                                   callback(PurchasedContentInfo{.ContentType = contentType,
                                                                 .PriceIndex = index,
                                                                 .TotalQuantity = price->totalContenQuantity});
                               });
}

// Google Play

const std::string& GooglePlayPaymentSystem::Name() const {
    // The factory compares the server's answer with this same text, written out again there; the
    // two have to change together.
    static const std::string name = "googleplay";
    return name;
}

// Google Play signs the exact text of the purchase JSON, so it is passed on unaltered. JSON that
// had been parsed and written again could fail the check against its signature.
protocol::List<PaymentDataParameters> GooglePlayPaymentSystem::CreatePayDataParams(const core::ProductPurchaseInfo& info) {
    return {{.name = std::string(PaymentUtils::INAPP_PURCHASE_DATA), .value = info.PayloadAndroid.json},
            {.name = std::string(PaymentUtils::INAPP_DATA_SIGNATURE), .value = info.PayloadAndroid.signature}};
}

void GooglePlayPaymentSystem::ExtractPayDataFromPurchase(const core::ProductPurchaseInfo& info, int& priceId,
                                                         std::string& contentName) {
    LogInfo("Getting obfuscatedAccountId and obfuscatedProfileId");
    const std::string& accountId = info.PurchaseData.obfuscatedAccountId;
    priceId = 0;
    const auto [end, error] = std::from_chars(accountId.data(), accountId.data() + accountId.size(), priceId);
    // The whole text has to be a number that fits an int. For "42x" from_chars stores 42 and stops
    // at the "x", so the check of the end sets the price back to 0; empty or too large text also
    // gives 0.
    if (error != std::errc{} || end != accountId.data() + accountId.size()) priceId = 0;
    contentName = info.PurchaseData.obfuscatedProfileId;
    Log().LogDebug("priceId={} contentName={}", priceId, contentName);
}

// Called for its side effect. InitiatePurchase turns the missing payload into an empty string for
// the store.
std::optional<std::string> GooglePlayPaymentSystem::CreateProductPayload(const PaymentSystemPrice& productPrice,
                                                                         const std::optional<std::string>& contentName) {
    SavePayloadInGooglePlayConfigInObfuscatedData(productPrice, contentName);
    return std::nullopt;
}

// The ids are settings of the store configuration, not of one purchase, so they stay until the
// next call overwrites them. A missing content name is therefore written as an empty string, which
// keeps the last purchase's content from staying behind.
void GooglePlayPaymentSystem::SavePayloadInGooglePlayConfigInObfuscatedData(
    const PaymentSystemPrice& productPrice, const std::optional<std::string>& contentName) {
    auto* configuration = StorePurchasingConfiguration();
    if (!configuration) return;
    auto& googlePlay = PaymentUtils::GetStoreConfiguration<GooglePlayConfiguration>(*configuration);
    LogInfo("Setting obfuscatedAccountId to priceId={} and obfuscatedProfileId to contentName={}", productPrice.priceId,
            contentName.value_or(""));
    googlePlay.SetObfuscatedAccountId(std::to_string(productPrice.priceId));
    googlePlay.SetObfuscatedProfileId(contentName.value_or(""));
}

// App Store

AppStorePaymentSystem::AppStorePaymentSystem(StorePurchasingBinderMicroService& binder,
                                             PurchasingPricesMicroService& prices)
    : StandardPurchasingModulePaymentSystem(binder), _purchasingPricesMicroService(&prices) {}

const std::string& AppStorePaymentSystem::Name() const {
    static const std::string name = "appstore";
    return name;
}

protocol::List<PaymentDataParameters> AppStorePaymentSystem::CreatePayDataParams(const core::ProductPurchaseInfo& info) {
    return {{.name = "receipt", .value = info.Receipt.Payload},
            {.name = "transactionId", .value = info.Product.transactionID}};
}

// The payload made at the start of the purchase is not read here. The price id is looked up from
// the product, or is 0 without the prices micro-service, and the content comes from the product
// id: "appstore.gem.100" gives "gem", and an id that doesn't fit the pattern gives an empty name.
void AppStorePaymentSystem::ExtractPayDataFromPurchase(const core::ProductPurchaseInfo& info, int& priceId,
                                                       std::string& contentName) {
    Log().LogDebug("ExtractPayDataFromPurchase() productPurchaseInfo={}", info.Product.storeSpecificId);
    priceId = _purchasingPricesMicroService ? _purchasingPricesMicroService->ResolvePriceIdForProduct(info.Product) : 0;
    contentName = ProductStoreSpecificIdInfo(info.Product).ContentName().value_or("");
}

std::optional<std::string> AppStorePaymentSystem::CreateProductPayload(const PaymentSystemPrice& productPrice,
                                                                       const std::optional<std::string>& contentName) {
    return PaymentUtils::CreateProductPayload(productPrice, contentName);
}

// Payment systems without a store

protocol::List<PaymentDataParameters> SimplePaymentSystem::CreatePayDataParams(const core::ProductPurchaseInfo&) {
    return {};
}

// Both outputs are overwritten, so that values left in the caller's variables can't pass for an
// answer.
void SimplePaymentSystem::ExtractPayDataFromPurchase(const core::ProductPurchaseInfo&, int& priceId,
                                                     std::string& contentName) {
    priceId = 0;
    contentName.clear();
}

std::optional<std::string> SimplePaymentSystem::CreateProductPayload(const PaymentSystemPrice&,
                                                                     const std::optional<std::string>&) {
    return "";
}

std::vector<std::string> SimplePaymentSystem::BuildContentNameListToPrefetch() const {
    // There is no store product list to read the names from, so they are fixed.
    return kPurchasableContentNames;
}

std::vector<PaymentSystemPrice> SimplePaymentSystem::BuildPaymentSystemPriceList(
    const protocol::List<PaymentSystemPrice>& prices) const {
    // The server's list is kept whole and in its own order: no store decides what can be sold.
    return {prices.begin(), prices.end()};
}

void SimplePaymentSystem::ResolvePurchasedContentInfo(const PurchaseEvent& purchaseEvent,
                                                      PurchasedContentInfo::PurchasedContentType contentType,
                                                      const StoreProduct*, PurchasingPricesMicroService*,
                                                      PurchasedContentCallback callback) {
    // Neither the product nor the prices are used, so both may be null, and the callback runs
    // before this function returns.
    if (!callback) return;
    // In 32 bits, as the server counts.
    const std::int32_t quantity = purchaseEvent.contentQuantity;
    // The product is formed in 64 bits because it can outgrow 32 before the division: 50,000,000
    // with a 100 percent bonus passes through 5,000,000,000 and ends as 100,000,000. The bonus is
    // cut down to a whole number: 99 with 10 percent is 99 + 9 = 108.
    const std::int32_t total = quantity + std::int32_t(std::int64_t(quantity) * purchaseEvent.bonus / 100);
    callback(PurchasedContentInfo{.ContentType = contentType, .PriceIndex = 0, .TotalQuantity = total});
}

const std::string& XsollaPaymentSystem::Name() const {
    static const std::string name = "xsolla";
    return name;
}

void XsollaPaymentSystem::InitiatePurchase(const PaymentSystemPrice&, const std::optional<std::string>&,
                                           std::function<void(const InitiatePurchaseResult&)>) {
    // The callback is not called, so a caller can't take this for a failed purchase.
    throw std::logic_error("The web payments only recognise purchases; they start none");
}

YooMoneyPaymentSystem::YooMoneyPaymentSystem(net::PromptRequestMicroService* promptRequestMicroService)
    : _promptRequestMicroService(promptRequestMicroService) {}

const std::string& YooMoneyPaymentSystem::Name() const {
    static const std::string name = "yoomoney";
    return name;
}

void YooMoneyPaymentSystem::InitiatePurchase(const PaymentSystemPrice&, const std::optional<std::string>&,
                                             std::function<void(const InitiatePurchaseResult&)> callback) {
    // The result comes only once the player has answered. Price and content are not looked at
    // here, so the caller has to remember what was being bought.
    PromptPurchase(app::L10n("purchase_prompt_dialog_yoomoney_message"), [this, callback](bool confirmed) {
        if (!confirmed) return callback({.ResultCode = InitiatePurchaseResult::ResultCodeEnum::CANCEL});
        // No store product exists, so an empty one stands in; CreatePayDataParams ignores it and
        // returns an empty list.
        callback({.ResultCode = InitiatePurchaseResult::ResultCodeEnum::DIRECT_CONTENT_BUY,
                  .PayDataParams = CreatePayDataParams(core::ProductPurchaseInfo(StoreProduct{}))});
    });
}

void YooMoneyPaymentSystem::PromptPurchase(const std::string& message, std::function<void(bool)> callback) {
    if (!_promptRequestMicroService) return;
    // The answer uses this object, so it is bound to it through Bound before being handed over.
    _promptRequestMicroService->Prompt(app::L10n("purchase_prompt_dialog_title"), message,
                                       app::L10n("purchase_prompt_dialog_btn_ok"),
                                       Bound(this, std::move(callback)));
}

// The factory

PaymentSystemFactory::PaymentSystemFactory(PaymentService& paymentService,
                                           net::PromptRequestMicroService* promptRequestMicroService)
    : _paymentServiceMicroServicesResolver(&paymentService), _promptRequestMicroService(promptRequestMicroService) {}

// The micro-services are looked up on each call and used without a check, so they have to be
// registered by then: the binder for both stores, and the prices as well for the App Store. The
// result is never null. "xsolla" is not among the names, so it too ends in the last line.
std::unique_ptr<PaymentSystem> PaymentSystemFactory::Create(const std::string& paymentSystemName) const {
    auto& resolver = *_paymentServiceMicroServicesResolver;
    if (paymentSystemName == "googleplay") {
        return std::make_unique<GooglePlayPaymentSystem>(*resolver.GetMicroService<StorePurchasingBinderMicroService>());
    }
    if (paymentSystemName == "appstore") {
        return std::make_unique<AppStorePaymentSystem>(*resolver.GetMicroService<StorePurchasingBinderMicroService>(),
                                                       *resolver.GetMicroService<PurchasingPricesMicroService>());
    }
    if (paymentSystemName == "yoomoney") return std::make_unique<YooMoneyPaymentSystem>(_promptRequestMicroService.Get());
    return ChoosePaymentSystemByPlatform();
}

// Tests no platform: the result is a Google Play system every time.
std::unique_ptr<PaymentSystem> PaymentSystemFactory::ChoosePaymentSystemByPlatform() const {
    return std::make_unique<GooglePlayPaymentSystem>(
        *_paymentServiceMicroServicesResolver->GetMicroService<StorePurchasingBinderMicroService>());
}

// Goes by the name as the server sent it, not by the system that Create made. An unknown name
// therefore gives a Google Play system without a fallback. Callers have to expect null.
std::unique_ptr<PaymentSystem> PaymentSystemFactory::CreateFallbackPaymentSystem(
    const std::string& paymentSystemName) const {
    if (paymentSystemName == "googleplay") return std::make_unique<XsollaPaymentSystem>();
    return nullptr;
}

// Store-specific ids

ProductStoreSpecificIdInfo::ProductStoreSpecificIdInfo(std::string storeSpecificId) {
    // payment system . content [. amount] [. fake]; the groups are those of the named pattern, in its order.
    static const std::regex kStoreSpecificDecodeRegularExpression(R"(^(\w+)\.(\w+)?\.?(\d+)?\.?(fake)?$)");
    // The match points into storeSpecificId and does not copy it; the parameter, taken by value,
    // lives until the constructor ends.
    std::smatch match;
    // The whole id has to fit, otherwise all fields keep their defaults. "googleplay.gem.100.fake"
    // gives "googleplay", "gem", 100 and fake. "com.shop.gem.100" doesn't fit, because after the
    // second part only digits or "fake" may follow.
    if (!std::regex_match(storeSpecificId, match, kStoreSpecificDecodeRegularExpression)) return;
    if (match[1].matched) _paymentSystemName = match[1].str();
    if (match[2].matched) _contentName = match[2].str();
    if (match[3].matched) {
        // A named copy, because from_chars needs both pointers to point into the same living
        // string. Digits too large for 64 bits leave the amount at 0.
        const std::string digits = match[3].str();
        std::from_chars(digits.data(), digits.data() + digits.size(), _contentAmount);
    }
    _isFake = match[4].matched;
}

}  // namespace mg::account
