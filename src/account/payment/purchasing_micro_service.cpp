/*
 * Runs a purchase from the player's request to its reported end, around one shared record,
 * _startedPurchase. The request goes to the active payment system; a store delivery or a direct
 * buy then becomes an order request to the server, and the answer either ends the purchase or
 * starts a timeout. Server events, store failures and consume failures arrive through
 * subscriptions and end the record if they match it. Deliveries that match no record are processed
 * as well, one after another under _isProcessPurchaseBusy. Nothing can be bought until the payment
 * systems are resolved and the active one has reported success.
 */
#include "account/payment/purchasing_micro_service.hpp"

#include "account/payment/active_payment_system_resolver_micro_service.hpp"
#include "account/payment/payment_service.hpp"
#include "account/payment/payment_system.hpp"
#include "account/payment/product_info_micro_service.hpp"
#include "account/payment/purchased_content_consuming_micro_service.hpp"
#include "account/payment/purchasing_prices_micro_service.hpp"
#include "account/payment/store_purchasing_binder_micro_service.hpp"
#include "core/logging/logger.hpp"
#include "core/logging/proto_extensions.hpp"
#include "net/hub/app_service.hpp"

namespace mg::account {

using namespace protocol::payment;
using core::Logger::LogComponents;

// The purchase that the player started in this scene, until it has ended one way or the other.
struct PurchasingMicroService::StartedPurchase {
    // Compared with the product id in store deliveries, order answers and server events to decide
    // whether they concern this purchase.
    std::string productId;
    // Empty until a PROCESSED event names the order; from then on a failed consume request can be
    // matched to this purchase.
    std::optional<std::int64_t> orderId;
    // Tells two purchases of the same product apart, which the product id cannot do. Late results
    // and timeouts compare it.
    int number = 0;
    RoutineHandle finalStatusTimeout;
};

namespace {

// Lets the log lines name a system that does not exist, such as an absent fallback, as an empty
// string.
std::string NameOf(const PaymentSystem* system) {
    return system ? system->Name() : "";
}

}  // namespace

const core::LogService& PurchasingMicroService::Log() {
    static const core::LogService log("PAYMENT/PURCHASING_MICRO_SERVICE");
    return log;
}

// Stores the handles and nothing more; subscribing waits for OnRegistered, and creating the
// payment systems for InitServiceData.
PurchasingMicroService::PurchasingMicroService(const ISendRequestProvider& service,
                                               ActivePaymentSystemResolverMicroService& resolver,
                                               ProductInfoMicroService& productInfo,
                                               StorePurchasingBinderMicroService& binder,
                                               PurchasedContentConsumingMicroService& consuming,
                                               PaymentService& paymentService)
    : NetworkMicroService(service),
      _resolver(&resolver),
      _productInfo(&productInfo),
      _binder(&binder),
      _consuming(&consuming),
      _paymentService(&paymentService) {}

// Defined here because the header only forward-declares PaymentSystem and StartedPurchase, and a
// unique_ptr needs the complete type to delete its object.
PurchasingMicroService::~PurchasingMicroService() = default;

void PurchasingMicroService::OnRegistered() {
    // Until this handle is set, ProcessPurchase keeps waiting, just as it does while the price
    // lists are still loading.
    _prices = _paymentService->GetMicroService<PurchasingPricesMicroService>();
    _binder->OnStorePurchasingProcessPurchase.Subscribe(this, &PurchasingMicroService::HandleStorePurchasingProcessPurchase);
    _binder->OnStorePurchasingPurchaseFailed.Subscribe(this, &PurchasingMicroService::HandleStorePurchasingPurchaseFailed);
    _consuming->OnPurchasedContentConsumed.Subscribe(this, &PurchasingMicroService::HandlePurchasedContentConsumed);
    _consuming->OnConsumeOrderFailed.Subscribe(this, &PurchasingMicroService::HandleConsumeOrderFailed);
    _paymentService->OnPurchaseEvent.Subscribe(this, &PurchasingMicroService::HandlePurchaseEvent);
}

void PurchasingMicroService::OnUnregistered() {
    // The other services may be gone by now, so each handle is tested before unsubscribing. A
    // subscription added in OnRegistered needs its counterpart here.
    if (auto* binder = _binder.Get()) {
        binder->OnStorePurchasingProcessPurchase.Unsubscribe(this);
        binder->OnStorePurchasingPurchaseFailed.Unsubscribe(this);
    }
    if (auto* consuming = _consuming.Get()) {
        consuming->OnPurchasedContentConsumed.Unsubscribe(this);
        consuming->OnConsumeOrderFailed.Unsubscribe(this);
    }
    if (auto* paymentService = _paymentService.Get()) paymentService->OnPurchaseEvent.Unsubscribe(this);
    DestroyActivePaymentSystems();
}

void PurchasingMicroService::InitServiceData() {
    CreateActivePaymentSystem();
}

// The stack

void PurchasingMicroService::CreateActivePaymentSystem() {
    const std::string platform(kPlatformName);
    Log().LogDebug("CreateActivePaymentSystem: resolving PaymentSystem for platform {}", platform);
    _resolver->ResolvePaymentSystemForPlatform(
        platform,
        Bound(this,
              [this](std::unique_ptr<PaymentSystem> active, std::unique_ptr<PaymentSystem> fallback) {
                  // Both systems are stored before initialization starts, because
                  // InitActivePaymentSystems reads the members. It uses the active one without a
                  // null test, so a successful resolution must deliver one; the fallback may be
                  // null.
                  _activePaymentSystem = std::move(active);
                  _fallbackPaymentSystem = std::move(fallback);
                  Log().LogDebug("CreateActivePaymentSystem: done, ActivePaymentSystem={} FallbackPaymentSystem={}",
                                 NameOf(ActivePaymentSystem()), NameOf(FallbackPaymentSystem()));
                  InitActivePaymentSystems();
              }),
        // Without the server's answer purchasing cannot start in this scene; whoever waits for it hears so.
        Bound(this, [this] {
            Log().LogWarning("CreateActivePaymentSystem: the server named no payment system");
            // Takes the same route as a failed store initialization, so the flags and the event
            // agree whichever step failed.
            HandleActivePaymentSystemInitComplete(false);
        }));
}

void PurchasingMicroService::InitActivePaymentSystems() {
    Log().LogDebug("InitActivePaymentSystems: ActivePaymentSystem={} FallbackPaymentSystem={}",
                   NameOf(ActivePaymentSystem()), NameOf(FallbackPaymentSystem()));
    // The active system's result alone decides whether purchasing counts as initialized. The
    // fallback gets an empty callback, so its result changes nothing here.
    _activePaymentSystem->Init(Bound(this, &PurchasingMicroService::HandleActivePaymentSystemInitComplete));
    if (_fallbackPaymentSystem) _fallbackPaymentSystem->Init({});
}

void PurchasingMicroService::HandleActivePaymentSystemInitComplete(bool success) {
    Log().LogDebug("HandleActivePaymentSystemInitComplete: success={}", success);
    // Both flags are set before the event, so a handler that asks for them sees the new state.
    // While both are false, the outcome is still open.
    _isInitialized = success;
    _isInitializationFailed = !success;
    OnPurchasingInitialized.Raise(success);
}

void PurchasingMicroService::DestroyActivePaymentSystems() {
    Log().LogDebug("DestroyActivePaymentSystems: ActivePaymentSystem={} FallbackPaymentSystem={}",
                   NameOf(ActivePaymentSystem()), NameOf(FallbackPaymentSystem()));
    // Either system is missing if resolution did not get that far. Destroy leaves the pointers
    // set; the objects themselves go with this service.
    if (_activePaymentSystem) _activePaymentSystem->Destroy();
    if (_fallbackPaymentSystem) _fallbackPaymentSystem->Destroy();
}

// Starting a purchase

void PurchasingMicroService::InitiatePurchase(const PaymentSystemPrice& productPrice,
                                              const std::optional<std::string>& contentName) {
    // The record exists before anything is raised or sent, so that even an immediate failure finds
    // a purchase to end. The first purchase gets number 1, the next 2.
    _startedPurchase = std::make_unique<StartedPurchase>(
        StartedPurchase{.productId = productPrice.productId, .number = ++_startedPurchases});
    // Raised before the initialization check: the UI hears of the start first and then of the
    // failure, in that order.
    PurchaseStarted.Raise();
    if (!_isInitialized) {
        return FailStartedPurchase(PurchaseFailureReason::PurchasingUnavailable, "InitiatePurchase failed. Not initialized");
    }

    // Copied now, because by the time the result arrives the record may have been removed or
    // replaced by a newer purchase.
    const int number = _startedPurchase->number;
    _activePaymentSystem->InitiatePurchase(
        productPrice, contentName, Bound(this, [this, productPrice, contentName, number](const InitiatePurchaseResult& result) {
            using enum InitiatePurchaseResult::ResultCodeEnum;
            switch (result.ResultCode) {
                // The purchase stays open; a store delivery, a store failure or a server event
                // decides it later.
                case OK:
                    break;
                // No store delivery precedes the order here, so the order is requested at once,
                // with the pay data that the payment system returned.
                case DIRECT_CONTENT_BUY:
                    ContentBuyRequest(productPrice.productId, productPrice.priceId, contentName,
                                      _activePaymentSystem->Name(), result.PayDataParams,
                                      [this, productId = productPrice.productId](const ContentBuyResponse* response) {
                                          HandleOrderAnswered(productId, response);
                                      });
                    break;
                case CANCEL:
                    // A late cancel of purchase 1 must not end purchase 2: with number 1 captured
                    // and 2 in the record, nothing happens. The ERROR case follows the same rule.
                    if (_startedPurchase && _startedPurchase->number == number) {
                        FailStartedPurchase(PurchaseFailureReason::UserCancelled);
                    }
                    break;
                case ERROR:
                    if (_startedPurchase && _startedPurchase->number == number) {
                        FailStartedPurchase(PurchaseFailureReason::PurchasingUnavailable, result.ErrorMessage);
                    }
                    break;
            }
        }));
}

void PurchasingMicroService::ContentBuyRequest(const std::string& productId, int priceId,
                                               const std::optional<std::string>& contentName,
                                               const std::string& paymentSystemName,
                                               const protocol::List<PaymentDataParameters>& payDataParams,
                                               std::function<void(const ContentBuyResponse*)> callback) {
    if (!_isInitialized) {
        Log().LogDebug("ContentBuyRequest failed, cuz PaymentService is not initialized");
        return;
    }
    Log().LogDebug("ContentBuyRequest: contentName={} priceId={}", contentName.value_or(""), priceId);
    protocol::payment::ContentBuyRequest request{.contentName = contentName.value_or(""),
                                                 .paymentSystemName = paymentSystemName,
                                                 .priceId = priceId,
                                                 .productId = productId};
    request.payDataParams = payDataParams;
    Request(
        std::move(request),
        Bound(this,
              [this, productId, callback](const ContentBuyResponse& response) {
                  Log().LogDebug("ContentBuyResponse: {}", core::ProtoToString(response));
                  // An answer without its result is a refusal that says nothing.
                  const auto code = response.result ? response.result->resultCode : ResultCode{};
                  if (code != ResultCode::ORDER_CREATED_SUCCESSFUL) {
                      const std::string message = response.result ? response.result->resultMsg : "";
                      // A refusal ends the started purchase if the product matches. For another
                      // product, such as a pending one delivered again, the failure is reported
                      // and the record stays.
                      if (IsStartedPurchase(productId)) {
                          FailStartedPurchase(PurchaseFailureReason::Unknown, message);
                      } else {
                          NotifyPurchaseFailed(PurchaseFailureReason::Unknown, message);
                      }
                  } else if (!response.payUrl.empty()) {
                      // The purchase stays open while the player pays on the page; the callback
                      // below then lets HandleOrderAnswered start the timeout.
                      NotifyPurchaseByUrlRequested(response.payUrl);
                  }
                  core::Logger::Log(LogComponents::Payment, {protocol::NameOf(code)});
                  // Runs after a refusal has been reported above, which is why HandleOrderAnswered
                  // can leave a refused order alone.
                  if (callback) callback(&response);
              }),
        Bound(this, [callback] {
            // No failure is raised here; the null tells the caller that no answer came, and
            // HandleOrderAnswered turns it into one for the started purchase.
            if (callback) callback(nullptr);
        }));
}

// What the store delivers

void PurchasingMicroService::HandleStorePurchasingProcessPurchase(const PurchaseEventArgs& arguments) {
    // The handle is kept while the routine runs. Finished ones are swept out at each delivery, so
    // the list does not grow with every purchase.
    _routines.push_back(Hub().StartRoutine(ProcessPurchase(arguments)));
    std::erase_if(_routines, [](const RoutineHandle& routine) { return !routine.Running(); });
}

// One delivered purchase at a time, and none before the price lists are in.
Routine PurchasingMicroService::ProcessPurchase(PurchaseEventArgs arguments) {
    // The service can end during any wait below, so life is tested after each one before a member
    // is touched. The arguments are taken by value because the routine outlives the call that
    // started it.
    const auto life = Life();
    const StoreProduct product = arguments.purchasedProduct;
    const std::string productId = product.storeSpecificId;
    Log().LogDebug(">>> ProcessPurchase: {}", productId);
    Log().LogDebug("ProcessPurchase: waiting until process purchase is not busy {}", productId);
    while (!life.expired() && _isProcessPurchaseBusy) co_await NextFrame();
    // The loop ends either because the turn is free or because the service is gone; this tells the
    // two apart.
    if (life.expired()) co_return;

    // No wait lies between the loop's last test and this line, so two waiting routines cannot both
    // take the turn. Each later exit with the service still alive has to give it back.
    _isProcessPurchaseBusy = true;
    Log().LogDebug("ProcessPurchase: waiting for price lists are prefetched {}", productId);
    while (!life.expired() && !(_prices && _prices->IsPriceListsPrefetched())) co_await NextFrame();
    if (life.expired()) co_return;
    Log().LogDebug("ProcessPurchase: price lists are prefetched, processing purchase {}", productId);

    const core::ProductPurchaseInfo info(product);
    if (!product.receipt || info.Receipt.Payload.empty()) {
        // Nothing can prove it to the server; it stays pending at the store, and the next one goes ahead.
        Log().LogError("ProcessPurchase: the store's receipt of {} is missing or malformed", productId);
        if (IsStartedPurchase(productId)) FailStartedPurchase(PurchaseFailureReason::ExistingPurchasePending);
        // Without this, every later delivery would wait for a turn that does not come.
        _isProcessPurchaseBusy = false;
        co_return;
    }
    const auto payData = _activePaymentSystem->CreatePayDataParams(info);
    // Filled in by the call below through references; whatever it leaves unset goes to the server
    // as 0 or an empty name.
    int priceId = 0;
    std::string contentName;
    _activePaymentSystem->ExtractPayDataFromPurchase(info, priceId, contentName);
    Log().LogDebug("priceId={} contentName={} productId={}", priceId, contentName, productId);
    Log().LogDebug("Invoking ContentBuyRequest with params productId={}, priceId={}, contentName={}, data={}", productId,
                   priceId, contentName, core::ProtoToString(payData, "payDataParams"));

    // Carries the callback's answer into this routine. The response is copied, since the pointer
    // belongs to the request's handler, and an empty optional stands for a failed request.
    Pending<std::optional<protocol::payment::ContentBuyResponse>> answer;
    ContentBuyRequest(productId, priceId, contentName, _activePaymentSystem->Name(), payData,
                      [answer](const protocol::payment::ContentBuyResponse* response) {
                          answer(response ? std::optional(*response) : std::nullopt);
                      });
    co_await answer.Arrival();
    if (life.expired()) co_return;

    // Points into the answer held by this routine, so it stays valid for the calls below; null
    // means the request failed.
    const auto* response = answer.Value() ? &*answer.Value() : nullptr;
    HandleOrderAnswered(productId, response);
    CheckProductAlreadyConsumedOnServer(response, product);
    // Raised after a refusal or a failed request too, so listeners must not take it for success.
    // The turn is given back afterwards, once they have run.
    OnPurchaseProcessComplete.Raise(arguments);
    _isProcessPurchaseBusy = false;
    Log().LogDebug("<<< ProcessPurchase: {}", productId);
}

void PurchasingMicroService::CheckProductAlreadyConsumedOnServer(const protocol::payment::ContentBuyResponse* response,
                                                                 const StoreProduct& product) {
    // An order can be answered as created and already CONSUMED, when the content was credited
    // earlier. The product is then announced so that it can be settled at the store; with any
    // other status nothing is raised.
    if (response && response->result && response->result->resultCode == ResultCode::ORDER_CREATED_SUCCESSFUL &&
        response->status == OrderStatus::CONSUMED) {
        OnProductAlreadyConsumedOnServer.Raise(product);
    }
}

void PurchasingMicroService::HandleStorePurchasingPurchaseFailed(const StoreProduct& product,
                                                                 PurchaseFailureReason reason) {
    Log().LogDebug("HandleStorePurchasingPurchaseFailed: product={} reason={}", product.storeSpecificId, int(reason));
    // FailStartedPurchase notifies by itself, so returning here keeps one failure from being
    // reported twice. Other products are reported without touching the record.
    if (IsStartedPurchase(product.storeSpecificId)) return FailStartedPurchase(reason);
    NotifyPurchaseFailed(reason, "");
}

void PurchasingMicroService::HandlePurchasedContentConsumed(const PurchaseEvent& purchaseEvent) {
    // The record is dropped before the event, so a handler may start the next purchase. A timeout
    // still running finds no record, or another number, and ends quietly.
    if (IsStartedPurchase(ProductInfoMicroService::GetProductId(purchaseEvent))) _startedPurchase.reset();
    NotifyPurchaseSuccess(purchaseEvent);
}

// The endings of the started purchase

bool PurchasingMicroService::IsStartedPurchase(const std::optional<std::string>& productId) const {
    // An event without a product id matches nothing, and neither does anything once the record is
    // gone.
    return _startedPurchase && productId && _startedPurchase->productId == *productId;
}

void PurchasingMicroService::FailStartedPurchase(PurchaseFailureReason reason, const std::string& message) {
    // The timeout is stopped and the record removed before the event is raised: a handler that
    // starts a new purchase keeps its record, and a second ending of the old one finds no match.
    if (_startedPurchase) _startedPurchase->finalStatusTimeout.Stop();
    _startedPurchase.reset();
    NotifyPurchaseFailed(reason, message);
}

void PurchasingMicroService::HandleOrderAnswered(const std::string& productId, const ContentBuyResponse* response) {
    if (!IsStartedPurchase(productId)) return;
    // No answer leaves it open whether the order exists, so the purchase is reported as pending
    // and not as declined.
    if (!response) return FailStartedPurchase(PurchaseFailureReason::ExistingPurchasePending);
    const bool created = response->result && response->result->resultCode == ResultCode::ORDER_CREATED_SUCCESSFUL;
    if (!created) return;  // failed already
    // The content was delivered for an earlier order, so no further CONSUMED event is awaited and
    // the purchase ends as a duplicate.
    if (response->status == OrderStatus::CONSUMED) {
        return FailStartedPurchase(PurchaseFailureReason::DuplicateTransaction);
    }
    // The order exists but is not final. An earlier answer for the same product may have started a
    // timeout, so that one is stopped before the new one begins.
    _startedPurchase->finalStatusTimeout.Stop();
    _startedPurchase->finalStatusTimeout = Hub().StartRoutine(AwaitFinalStatus());
}

Routine PurchasingMicroService::AwaitFinalStatus() {
    const auto life = Life();
    const int number = _startedPurchase->number;
    co_await RealSeconds(kFinalStatusTimeoutSeconds);
    // Purchase 3's timeout must not end purchase 4: if the record is gone or its number differs
    // from the one noted before the wait, the routine ends without a report.
    if (life.expired() || !_startedPurchase || _startedPurchase->number != number) co_return;
    Log().LogWarning("No final status of the order of {} within {} s", _startedPurchase->productId,
                     kFinalStatusTimeoutSeconds);
    FailStartedPurchase(PurchaseFailureReason::ExistingPurchasePending);
}

void PurchasingMicroService::HandlePurchaseEvent(const PurchaseEvent& purchaseEvent) {
    // Events of a payment system that is neither active nor fallback are ignored, even if the
    // product id matches.
    if (!_consuming->IsAccepted(purchaseEvent)) return;
    if (!IsStartedPurchase(ProductInfoMicroService::GetProductId(purchaseEvent))) return;
    switch (purchaseEvent.status) {
        case OrderStatus::PROCESSED:
            // Not an ending: the order still has to be consumed. The id is kept so that
            // HandleConsumeOrderFailed can recognise it.
            _startedPurchase->orderId = purchaseEvent.orderId;
            break;
        case OrderStatus::DECLINED:
            FailStartedPurchase(PurchaseFailureReason::PaymentDeclined);
            break;
        case OrderStatus::CANCELED:
            FailStartedPurchase(PurchaseFailureReason::UserCancelled);
            break;
        case OrderStatus::EXPIRED:
            FailStartedPurchase(PurchaseFailureReason::Unknown);
            break;
        // CONSUMED lands here on purpose of the flow: its success is reported from
        // HandlePurchasedContentConsumed, after the store's confirmation.
        default:
            break;
    }
}

void PurchasingMicroService::HandleConsumeOrderFailed(std::int64_t orderId) {
    // A failed consume request carries just the order id. While the record has none, the
    // comparison is false and the purchase stays open.
    if (_startedPurchase && _startedPurchase->orderId == orderId) {
        FailStartedPurchase(PurchaseFailureReason::ExistingPurchasePending);
    }
}

// The events

void PurchasingMicroService::NotifyPurchaseFailed(PurchaseFailureReason reason, const std::string& message) {
    // Reports without ending anything: the record and its timeout stay as they are. To end the
    // started purchase, go through FailStartedPurchase.
    PurchaseFailed.Raise(reason, message);
    core::Logger::Log(LogComponents::Payment, {message});
    Log().LogDebug("{}", message);
}

void PurchasingMicroService::NotifyPurchaseSuccess(const PurchaseEvent& purchaseEvent) {
    // The product is looked up at the moment of raising, and listeners get a pointer that may be
    // null.
    PurchaseSuccess.Raise(purchaseEvent, _productInfo->GetProduct(purchaseEvent));
}

void PurchasingMicroService::NotifyPurchaseByUrlRequested(const std::string& payUrl) {
    PurchaseByUrlRequest.Raise(payUrl);
}

}  // namespace mg::account
