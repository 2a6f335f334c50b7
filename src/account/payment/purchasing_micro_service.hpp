// The centre of payments: starts the payment stack after login, owns the active and fallback payment systems, starts
// purchases for the windows, turns each purchase that the store delivers into an order on the server, and raises what
// the payment UI shows.
//
// A purchase that the player starts ends in PurchaseSuccess or in exactly one PurchaseFailed, whatever goes wrong on
// the way. A purchase left pending at the store is delivered again and credited later; its CONSUMED still succeeds.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/payment/payment_utils.hpp"
#include "core/logging/log_service.hpp"
#include "net/service/network_micro_service.hpp"
#include "protocol/account/payment.hpp"

namespace mg::account {

class ActivePaymentSystemResolverMicroService;
class PaymentService;
class PaymentSystem;
class ProductInfoMicroService;
class PurchasedContentConsumingMicroService;
class PurchasingPricesMicroService;
class StorePurchasingBinderMicroService;

class PurchasingMicroService : public net::NetworkMicroService<protocol::payment::PaymentMessage> {
public:
    // The platform whose payment system the server is asked for.
    static constexpr std::string_view kPlatformName = "android";
    // How long a started purchase waits for its order's final status once the order exists.
    static constexpr double kFinalStatusTimeoutSeconds = 60;

    static const core::LogService& Log();

    PurchasingMicroService(const ISendRequestProvider& service, ActivePaymentSystemResolverMicroService& resolver,
                           ProductInfoMicroService& productInfo, StorePurchasingBinderMicroService& binder,
                           PurchasedContentConsumingMicroService& consuming, PaymentService& paymentService);
    ~PurchasingMicroService() override;

    // A window asked for a purchase: the payment UI covers the screen until success or failure.
    Event<> PurchaseStarted;
    // The server delivered the content. The product is null for a purchase made outside the store.
    Event<const protocol::payment::PurchaseEvent&, const StoreProduct*> PurchaseSuccess;
    Event<PurchaseFailureReason, const std::string&> PurchaseFailed;
    // A purchase that the store delivered has had its order answered, or the request failed.
    Event<const PurchaseEventArgs&> OnPurchaseProcessComplete;
    // The server wants the payment made on this web page.
    Event<const std::string&> PurchaseByUrlRequest;
    Event<bool> OnPurchasingInitialized;
    Event<const StoreProduct&> OnProductAlreadyConsumedOnServer;

    void OnRegistered() override;
    void OnUnregistered() override;
    // Starts the payment stack. The login does not wait for it.
    void InitServiceData() override;

    bool IsInitialized() const { return _isInitialized; }
    // Purchasing will never initialize in this scene: the server did not answer, or the store failed.
    bool IsInitializationFailed() const { return _isInitializationFailed; }
    PaymentSystem* ActivePaymentSystem() const { return _activePaymentSystem.get(); }
    PaymentSystem* FallbackPaymentSystem() const { return _fallbackPaymentSystem.get(); }

    void InitiatePurchase(const protocol::payment::PaymentSystemPrice& productPrice,
                          const std::optional<std::string>& contentName);
    // Calls back with null after a request error. Nothing is sent, and nobody called back, before initialization.
    void ContentBuyRequest(const std::string& productId, int priceId, const std::optional<std::string>& contentName,
                           const std::string& paymentSystemName,
                           const protocol::List<protocol::payment::PaymentDataParameters>& payDataParams,
                           std::function<void(const protocol::payment::ContentBuyResponse*)> callback = {});

    void NotifyPurchaseFailed(PurchaseFailureReason reason, const std::string& message);
    void NotifyPurchaseSuccess(const protocol::payment::PurchaseEvent& purchaseEvent);
    void NotifyPurchaseByUrlRequested(const std::string& payUrl);

private:
    struct StartedPurchase;

    void CreateActivePaymentSystem();
    void InitActivePaymentSystems();
    void HandleActivePaymentSystemInitComplete(bool success);
    void DestroyActivePaymentSystems();

    void HandleStorePurchasingProcessPurchase(const PurchaseEventArgs& arguments);
    Routine ProcessPurchase(PurchaseEventArgs arguments);
    void HandleStorePurchasingPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason);
    void HandlePurchasedContentConsumed(const protocol::payment::PurchaseEvent& purchaseEvent);
    void CheckProductAlreadyConsumedOnServer(const protocol::payment::ContentBuyResponse* response,
                                             const StoreProduct& product);

    // What ends the purchase that the player started, if the event or answer is about it.
    void HandlePurchaseEvent(const protocol::payment::PurchaseEvent& purchaseEvent);
    void HandleConsumeOrderFailed(std::int64_t orderId);
    void HandleOrderAnswered(const std::string& productId, const protocol::payment::ContentBuyResponse* response);
    bool IsStartedPurchase(const std::optional<std::string>& productId) const;
    void FailStartedPurchase(PurchaseFailureReason reason, const std::string& message = "");
    Routine AwaitFinalStatus();

    Handle<ActivePaymentSystemResolverMicroService> _resolver;
    Handle<ProductInfoMicroService> _productInfo;
    Handle<StorePurchasingBinderMicroService> _binder;
    Handle<PurchasedContentConsumingMicroService> _consuming;
    Handle<PaymentService> _paymentService;
    Handle<PurchasingPricesMicroService> _prices;

    std::unique_ptr<PaymentSystem> _activePaymentSystem;
    std::unique_ptr<PaymentSystem> _fallbackPaymentSystem;
    bool _isInitialized = false;
    bool _isInitializationFailed = false;
    bool _isProcessPurchaseBusy = false;
    std::unique_ptr<StartedPurchase> _startedPurchase;
    int _startedPurchases = 0;
    std::vector<RoutineHandle> _routines;
};

}  // namespace mg::account
