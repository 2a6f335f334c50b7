// One way of paying that the server supports. The server names it; the client makes the matching object, initializes
// it, and then every purchase, price list and purchased-content lookup goes through it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/payment/payment_utils.hpp"
#include "engine/scene/event.hpp"
#include "protocol/account/payment.hpp"

namespace mg::net {
class PromptRequestMicroService;
}

namespace mg::core {
class MicroServicesContainer;
}

namespace mg::account {

class PaymentService;
class PurchasingPricesMicroService;
class StorePurchasingBinderMicroService;

// The base class keeps only the callback of Init; all else is left to the subclasses. They fall
// into two families: those that need the platform store and can do little before it has started,
// and those that are ready at once. Code that holds a PaymentSystem can't tell which it has, so it
// should wait for the result of Init in either case.
class PaymentSystem : public Tracked {
public:
    using PurchasedContentCallback = std::function<void(const std::optional<PurchasedContentInfo>&)>;

    // Returned by reference, so the string has to outlive the call; the subclasses keep it in a
    // static.
    virtual const std::string& Name() const = 0;

    // Calls back once with whether it worked. The callback may be empty.
    void Init(std::function<void(bool)> onComplete);
    // None of the classes here calls this by itself, so it is up to the owner.
    void Destroy() { PerformDestroy(); }

    // What proves a store purchase to the server.
    virtual protocol::List<protocol::payment::PaymentDataParameters> CreatePayDataParams(
        const core::ProductPurchaseInfo& info) = 0;
    // Which price and content a store purchase was for.
    virtual void ExtractPayDataFromPurchase(const core::ProductPurchaseInfo& info, int& priceId,
                                            std::string& contentName) = 0;
    // nullopt means that there is no payload to pass on. A store system calls this once per
    // purchase, just before asking the store, so an override may also prepare the store there.
    virtual std::optional<std::string> CreateProductPayload(const protocol::payment::PaymentSystemPrice& productPrice,
                                                            const std::optional<std::string>& contentName) = 0;
    // The result code tells the caller what comes next: OK, the store has been asked;
    // DIRECT_CONTENT_BUY, the player has confirmed and the client orders the content; CANCEL, the
    // player declined; ERROR, nothing was started. A store system answers before this returns,
    // while one that prompts answers later, so callers must cope with both.
    virtual void InitiatePurchase(const protocol::payment::PaymentSystemPrice& productPrice,
                                  const std::optional<std::string>& contentName,
                                  std::function<void(const InitiatePurchaseResult&)> callback) = 0;
    // The contents whose price lists are fetched once purchasing is initialized.
    virtual std::vector<std::string> BuildContentNameListToPrefetch() const = 0;
    // The prices of a server list that this system can sell, in the order to show them.
    virtual std::vector<protocol::payment::PaymentSystemPrice> BuildPaymentSystemPriceList(
        const protocol::List<protocol::payment::PaymentSystemPrice>& prices) const = 0;
    // Tells what the player received for a purchase event. The callback may be empty, may run
    // before this returns or later, and gets nullopt when no price is found. Store systems take
    // the quantity from the matching price, the others work it out from the event.
    virtual void ResolvePurchasedContentInfo(const protocol::payment::PurchaseEvent& purchaseEvent,
                                             PurchasedContentInfo::PurchasedContentType contentType,
                                             const StoreProduct* product, PurchasingPricesMicroService* prices,
                                             PurchasedContentCallback callback) = 0;

protected:
    // An override reports its result through NotifyInitComplete, either at once or when the store
    // answers.
    virtual void PerformInit() = 0;
    virtual void PerformDestroy() = 0;
    // Virtual so that a subclass can clear its own state first. An override has to call this
    // version in the end, or the callback given to Init never runs.
    virtual void NotifyInitComplete(bool success);

private:
    // Each Init replaces it. Empty when the caller doesn't want the result.
    std::function<void(bool)> _onInitComplete;
};

// Pays through the platform store.
class StandardPurchasingModulePaymentSystem : public PaymentSystem {
public:
    // Only remembers the binder. Listening and starting the store wait for Init.
    explicit StandardPurchasingModulePaymentSystem(StorePurchasingBinderMicroService& binder);

    // Null until the store has initialized, so each use needs a check.
    IStoreController* StoreController() const { return _storeController.Get(); }
    // Both handles are set in the same step, when the store reports success.
    bool IsPurchaseInited() const { return _storeController && _storeExtension; }
    ConfigurationBuilder* StorePurchasingConfiguration() const;

    // Shared by both stores. What differs between them comes in through CreateProductPayload.
    void InitiatePurchase(const protocol::payment::PaymentSystemPrice& productPrice,
                          const std::optional<std::string>& contentName,
                          std::function<void(const InitiatePurchaseResult&)> callback) override;
    std::vector<std::string> BuildContentNameListToPrefetch() const override;
    std::vector<protocol::payment::PaymentSystemPrice> BuildPaymentSystemPriceList(
        const protocol::List<protocol::payment::PaymentSystemPrice>& prices) const override;
    void ResolvePurchasedContentInfo(const protocol::payment::PurchaseEvent& purchaseEvent,
                                     PurchasedContentInfo::PurchasedContentType contentType,
                                     const StoreProduct* product, PurchasingPricesMicroService* prices,
                                     PurchasedContentCallback callback) override;

protected:
    void PerformInit() override;
    void PerformDestroy() override;
    void NotifyInitComplete(bool success) override;

    StorePurchasingBinderMicroService& Binder() const { return *_binder; }

private:
    void HandleStorePurchasingInitialized(IStoreController& controller, IExtensionProvider& extensions);
    void HandleStorePurchasingInitializedFailed(InitializationFailureReason reason);

    Handle<StorePurchasingBinderMicroService> _binder;
    // Set by the store's success report and not owned.
    Handle<IStoreController> _storeController;
    // Used here only for its presence, as one half of IsPurchaseInited().
    Handle<IExtensionProvider> _storeExtension;
    // True from PerformInit until the store reports success or failure; it keeps a second start
    // from running beside the first.
    bool _isInitializingStorePurchasing = false;
    // Held only during a start. The result or Destroy drops it, so that later initialization
    // events of the binder, which other systems may share, don't reach this object.
    Subscription _initialized;
    Subscription _initializeFailed;
};

// A purchase's price and content go out through the store configuration and come back in the
// purchase data. The code that writes them and the code that reads them have to agree: the account
// id holds the price id in decimal digits, the profile id holds the content name.
class GooglePlayPaymentSystem : public StandardPurchasingModulePaymentSystem {
public:
    using StandardPurchasingModulePaymentSystem::StandardPurchasingModulePaymentSystem;

    const std::string& Name() const override;
    protocol::List<protocol::payment::PaymentDataParameters> CreatePayDataParams(
        const core::ProductPurchaseInfo& info) override;
    void ExtractPayDataFromPurchase(const core::ProductPurchaseInfo& info, int& priceId,
                                    std::string& contentName) override;
    // Google Play carries no payload: the price and content go into the purchase's obfuscated ids.
    std::optional<std::string> CreateProductPayload(const protocol::payment::PaymentSystemPrice& productPrice,
                                                    const std::optional<std::string>& contentName) override;

private:
    // Has to run before the store is asked for the purchase. Does nothing when there is no store
    // configuration.
    void SavePayloadInGooglePlayConfigInObfuscatedData(const protocol::payment::PaymentSystemPrice& productPrice,
                                                       const std::optional<std::string>& contentName);
};

// Needs the prices micro-service because the price id of a finished purchase is looked up from its
// product.
class AppStorePaymentSystem : public StandardPurchasingModulePaymentSystem {
public:
    AppStorePaymentSystem(StorePurchasingBinderMicroService& binder, PurchasingPricesMicroService& prices);

    const std::string& Name() const override;
    protocol::List<protocol::payment::PaymentDataParameters> CreatePayDataParams(
        const core::ProductPurchaseInfo& info) override;
    void ExtractPayDataFromPurchase(const core::ProductPurchaseInfo& info, int& priceId,
                                    std::string& contentName) override;
    std::optional<std::string> CreateProductPayload(const protocol::payment::PaymentSystemPrice& productPrice,
                                                    const std::optional<std::string>& contentName) override;

private:
    // Checked before use; without it the price id of a purchase is 0.
    Handle<PurchasingPricesMicroService> _purchasingPricesMicroService;
};

// Pays without the store.
class SimplePaymentSystem : public PaymentSystem {
public:
    protocol::List<protocol::payment::PaymentDataParameters> CreatePayDataParams(
        const core::ProductPurchaseInfo& info) override;
    void ExtractPayDataFromPurchase(const core::ProductPurchaseInfo& info, int& priceId,
                                    std::string& contentName) override;
    // Gives an empty payload, not nullopt; price and content are ignored.
    std::optional<std::string> CreateProductPayload(const protocol::payment::PaymentSystemPrice& productPrice,
                                                    const std::optional<std::string>& contentName) override;
    std::vector<std::string> BuildContentNameListToPrefetch() const override;
    // Returns the server's prices unfiltered and unsorted, unlike the store systems, which show
    // the smallest quantity first.
    std::vector<protocol::payment::PaymentSystemPrice> BuildPaymentSystemPriceList(
        const protocol::List<protocol::payment::PaymentSystemPrice>& prices) const override;
    // The event's quantity plus its bonus percent, at index 0.
    void ResolvePurchasedContentInfo(const protocol::payment::PurchaseEvent& purchaseEvent,
                                     PurchasedContentInfo::PurchasedContentType contentType,
                                     const StoreProduct* product, PurchasingPricesMicroService* prices,
                                     PurchasedContentCallback callback) override;

protected:
    // Reports success before Init returns, so whatever the callback touches has to be ready when
    // Init is called.
    void PerformInit() override { NotifyInitComplete(true); }
    void PerformDestroy() override {}
};

// Only ever the fallback beside Google Play, which recognises purchases made on the web.
class XsollaPaymentSystem : public SimplePaymentSystem {
public:
    // The factory's Create doesn't know this name; the system is made only by
    // CreateFallbackPaymentSystem.
    const std::string& Name() const override;
    // Throws: nothing starts a purchase through the fallback.
    void InitiatePurchase(const protocol::payment::PaymentSystemPrice& productPrice,
                          const std::optional<std::string>& contentName,
                          std::function<void(const InitiatePurchaseResult&)> callback) override;
};

// Asks the player to confirm, then the client orders the content directly.
class YooMoneyPaymentSystem : public SimplePaymentSystem {
public:
    explicit YooMoneyPaymentSystem(net::PromptRequestMicroService* promptRequestMicroService);

    const std::string& Name() const override;
    // The callback must not be empty: it is called without a check once the player has answered.
    void InitiatePurchase(const protocol::payment::PaymentSystemPrice& productPrice,
                          const std::optional<std::string>& contentName,
                          std::function<void(const InitiatePurchaseResult&)> callback) override;

private:
    // Hands the callback true if the player confirmed and false if not.
    void PromptPurchase(const std::string& message, std::function<void(bool)> callback);

    Handle<net::PromptRequestMicroService> _promptRequestMicroService;
};

// Keeps the payment service and not its micro-services, because the factory is made while those
// are still being built. They are looked up when a system is created, which has to be after their
// registration.
class PaymentSystemFactory {
public:
    PaymentSystemFactory(PaymentService& paymentService, net::PromptRequestMicroService* promptRequestMicroService);

    // Names compare exactly; any other name, none included, gives the platform's own.
    std::unique_ptr<PaymentSystem> Create(const std::string& paymentSystemName) const;
    std::unique_ptr<PaymentSystem> ChoosePaymentSystemByPlatform() const;
    // Null when the named system has no fallback; only "googleplay" has one.
    std::unique_ptr<PaymentSystem> CreateFallbackPaymentSystem(const std::string& paymentSystemName) const;

private:
    Handle<PaymentService> _paymentServiceMicroServicesResolver;
    Handle<net::PromptRequestMicroService> _promptRequestMicroService;
};

// Reads a store-specific product id: payment system, content, optionally an amount, optionally "fake".
class ProductStoreSpecificIdInfo {
public:
    static constexpr std::string_view StoreSpecificIdDecodeGroupNamePaymentSystemName = "paymentSystemName";
    static constexpr std::string_view StoreSpecificIdDecodeGroupNameContentName = "contentName";
    static constexpr std::string_view StoreSpecificIdDecodeGroupNameContentAmount = "contentAmount";
    static constexpr std::string_view StoreSpecificIdDecodeGroupNameFake = "fake";

    explicit ProductStoreSpecificIdInfo(std::string storeSpecificId);
    // Reads only the store-specific id; the product's other fields play no part.
    explicit ProductStoreSpecificIdInfo(const StoreProduct& product) : ProductStoreSpecificIdInfo(product.storeSpecificId) {}

    // nullopt when the id doesn't fit the pattern.
    std::optional<std::string> PaymentSystemName() const { return _paymentSystemName; }
    // nullopt when the id doesn't fit, and also when nothing follows the first dot, as in
    // "googleplay.".
    std::optional<std::string> ContentName() const { return _contentName; }
    // 0 when the id has no amount, doesn't fit the pattern or holds a number too large for 64
    // bits. The amount needs a dot of its own: "googleplay.gem100" has the content "gem100" and
    // the amount 0.
    std::int64_t ContentAmount() const { return _contentAmount; }
    // True for "appstore.gem.100.fake" and also for "appstore.gem.fake", since the amount may be
    // missing.
    bool IsFakePrice() const { return _isFake; }

private:
    std::optional<std::string> _paymentSystemName;
    std::optional<std::string> _contentName;
    std::int64_t _contentAmount = 0;
    bool _isFake = false;
};

}  // namespace mg::account
