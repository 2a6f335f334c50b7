/*
 * Finishes purchases on the server and in the store according to the order status that purchase
 * events report. Events, and products that the server has already consumed, become tasks in one
 * queue, which is started only once purchasing is initialized. A processed order leads to a
 * request to the server; a consumed, declined, expired or canceled one leads to a confirmation in
 * the store. Listeners learn the outcome from the consumed and failed events raised here.
 */
#include "account/payment/purchased_content_consuming_micro_service.hpp"

#include "account/payment/payment_service.hpp"
#include "account/payment/payment_system.hpp"
#include "account/payment/product_info_micro_service.hpp"
#include "account/payment/purchasing_micro_service.hpp"
#include "account/payment/store_purchasing_binder_micro_service.hpp"
#include "core/logging/proto_extensions.hpp"
#include "net/hub/app_service.hpp"

namespace mg::account {

using namespace protocol::payment;

const core::LogService& PurchasedContentConsumingMicroService::Log() {
    static const core::LogService log("PAYMENT/PRODUCT_CONSUMING_MICRO_SERVICE");
    return log;
}

PurchasedContentConsumingMicroService::PurchasedContentConsumingMicroService(const ISendRequestProvider& service,
                                                                             StorePurchasingBinderMicroService& binder,
                                                                             ProductInfoMicroService& productInfo)
    : NetworkMicroService(service), _storePurchasingBinderMicroService(&binder), _productInfoMicroService(&productInfo) {}

void PurchasedContentConsumingMicroService::OnRegistered() {
    auto& paymentService = static_cast<PaymentService&>(OwningService());
    // Fetched here and not passed to the constructor, because it comes from the owning service.
    // The purchasing service must already be registered there, as the next lines use it at once.
    _purchasingMicroService = paymentService.GetMicroService<PurchasingMicroService>();
    _purchasingMicroService->OnPurchasingInitialized.Subscribe(this, &PurchasedContentConsumingMicroService::HandlePurchaseInitialized);
    _purchasingMicroService->OnProductAlreadyConsumedOnServer.Subscribe(
        this, &PurchasedContentConsumingMicroService::HandleProductAlreadyConsumedOnServer);
    paymentService.OnPurchaseEvent.Subscribe(this, &PurchasedContentConsumingMicroService::HandlePurchaseEvent);
}

void PurchasedContentConsumingMicroService::OnUnregistered() {
    // The queue stops before the subscriptions are dropped, so waiting tasks are not started while
    // this service is being taken apart.
    _purchaseEventSequelTaskProcessor.Stop();
    if (auto* purchasing = _purchasingMicroService.Get()) {
        purchasing->OnPurchasingInitialized.Unsubscribe(this);
        purchasing->OnProductAlreadyConsumedOnServer.Unsubscribe(this);
    }
    static_cast<PaymentService&>(OwningService()).OnPurchaseEvent.Unsubscribe(this);
}

// A handler that throws is logged, and the queue goes on with the next.
void PurchaseEventSequelTask::ProcessTask(const std::function<void()>& onComplete) const {
    try {
        _purchaseEventHandler();
    } catch (const std::exception& error) {
        PurchasedContentConsumingMicroService::Log().LogError("A purchase event's handler failed: {}", error.what());
    }
    // Called after a failure too, as the queue needs it to move on. It marks the handler's return
    // and not the answer to a request that the handler sent, so a server consumption may still be
    // open when the next task starts.
    if (onComplete) onComplete();
}

void PurchasedContentConsumingMicroService::HandlePurchaseEvent(const PurchaseEvent& purchaseEvent) {
    Log().LogDebug(">> HandlePurchaseEvent() purchaseEvent={}", core::ProtoToString(purchaseEvent));
    // The event is captured by value: the task may wait for purchasing to initialize, long after
    // the caller's reference has ended. Queuing comes before the readiness check, so an early
    // event is kept and not dropped.
    _purchaseEventSequelTaskProcessor.EnqueueTask(
        PurchaseEventSequelTask(Bound(this, [this, purchaseEvent] { TryConsumeProduct(purchaseEvent); })));
    TryProcessNextPurchaseEventTask();
    Log().LogDebug("<< HandlePurchaseEvent() purchaseEvent={}", core::ProtoToString(purchaseEvent));
}

void PurchasedContentConsumingMicroService::HandleProductAlreadyConsumedOnServer(const StoreProduct& product) {
    // This path has no event, so the checks of payment system and status in TryConsumeProduct
    // don't apply. The product is copied into the task because it may wait, and sharing the queue
    // keeps it in order with the events around it.
    _purchaseEventSequelTaskProcessor.EnqueueTask(PurchaseEventSequelTask(Bound(this, [this, product] {
        Log().LogDebug("HandleProductAlreadyConsumed() consuming product={} on Store", product.storeSpecificId);
        ConsumeProductOnStore(product);
    })));
    TryProcessNextPurchaseEventTask();
}

void PurchasedContentConsumingMicroService::HandlePurchaseInitialized(bool) {
    // Starts what was queued before initialization. The flag is ignored, because the readiness
    // check asks the purchasing service itself.
    TryProcessNextPurchaseEventTask();
}

void PurchasedContentConsumingMicroService::TryProcessNextPurchaseEventTask() {
    const bool ready = _purchasingMicroService && _purchasingMicroService->IsInitialized();
    Log().LogDebug("TryProcessNextPurchaseEventTask readyToProcess={}", ready);
    // When not ready, the tasks simply stay queued until HandlePurchaseInitialized or a later
    // event tries again.
    if (ready) _purchaseEventSequelTaskProcessor.TryProcessNextTask();
}

bool PurchasedContentConsumingMicroService::IsAccepted(const PurchaseEvent& purchaseEvent) const {
    const auto* active = _purchasingMicroService ? _purchasingMicroService->ActivePaymentSystem() : nullptr;
    const auto* fallback = _purchasingMicroService ? _purchasingMicroService->FallbackPaymentSystem() : nullptr;
    // The fallback counts as well as the active system, so an order made through either one can be
    // finished. With neither present, no event is accepted.
    return (active && purchaseEvent.paymentSystemName == active->Name()) ||
           (fallback && purchaseEvent.paymentSystemName == fallback->Name());
}

void PurchasedContentConsumingMicroService::TryConsumeProduct(const PurchaseEvent& purchaseEvent) {
    if (!IsAccepted(purchaseEvent)) {
        const auto* active = _purchasingMicroService->ActivePaymentSystem();
        const auto* fallback = _purchasingMicroService->FallbackPaymentSystem();
        Log().LogDebug(
            "TryConsumeProduct() ignoring purchaseEvent, cuz PaymentSystem from event mismatch active and fallback, "
            "active={} fallback={} event={} status={}",
            active ? active->Name() : "", fallback ? fallback->Name() : "", purchaseEvent.paymentSystemName,
            purchaseEvent.status);
        return;
    }
    const OrderStatus status = purchaseEvent.status;
    const bool needConsumeOnServer = status == OrderStatus::PROCESSED;
    // Relies on the closing statuses being declared after PROCESSED. Both flags serve only the log
    // lines; the switch below decides what is done, so a new status has to be placed there too.
    const bool needConsumeOnStore = status > OrderStatus::PROCESSED;
    Log().LogDebug(">>> TryConsumeProduct() needConsumeOnServer={} needConsumeOnStore={} status={}", needConsumeOnServer,
                   needConsumeOnStore, status);
    switch (status) {
        case OrderStatus::PROCESSED:
            // Only the server is asked at this point. The store's purchase stays unconfirmed until
            // an event arrives with one of the closing statuses.
            ConsumeOrderOnServer(purchaseEvent.orderId);
            break;
        case OrderStatus::CREATED:
        case OrderStatus::BILLED:
        case OrderStatus::PAID:
            Log().LogDebug("No need to consume this product, cuz its status is {}", status);
            break;
        case OrderStatus::DECLINED:
        case OrderStatus::EXPIRED:
        case OrderStatus::CANCELED:
        case OrderStatus::CONSUMED:
            // Orders that failed are confirmed as well as consumed ones, so that the store doesn't
            // keep their purchases pending.
            ConsumeProductOnStore(purchaseEvent);
            break;
    }
    // Raised after the store step and only for CONSUMED, so a declined, expired or canceled order
    // is not announced as content received. It is raised even when the store had no matching
    // product, since that case is only logged.
    if (status == OrderStatus::CONSUMED) OnPurchasedContentConsumed.Raise(purchaseEvent);
    Log().LogDebug("<<< TryConsumeProduct() needConsumeOnServer={} needConsumeOnStore={} status={}", needConsumeOnServer,
                   needConsumeOnStore, status);
}

void PurchasedContentConsumingMicroService::ConsumeOrderOnServer(std::int64_t orderId,
                                                                 std::function<void(const ConsumeOrderResponse&)> callback) {
    Log().LogDebug("Consuming Order #{} on Server", orderId);
    SequelRequest(
        ConsumeOrderRequest{.orderId = orderId},
        Bound(this,
              [this, orderId, callback](const ConsumeOrderResponse& response) {
                  // An answer without a result counts as a failure, just like one with a code
                  // other than OK.
                  if (response.result && response.result->resultCode == ResultCode::OK) {
                      Log().LogDebug("Order #{} has been successfully consumed on server", orderId);
                  } else {
                      Log().LogError("Can't consume Order #{} on server resp={}", orderId, core::ProtoToString(response));
                      OnConsumeOrderFailed.Raise(orderId);
                  }
                  // The callback gets refusals as well as successes, after the failure event was
                  // raised, so it must check the result code itself.
                  if (callback) callback(response);
              }),
        Bound(this, [this, orderId] { OnConsumeOrderFailed.Raise(orderId); }));
}

void PurchasedContentConsumingMicroService::ConsumeProductOnStore(const PurchaseEvent& purchaseEvent) {
    // Null when the event gives no usable product id, when there is no store controller, or when
    // the store doesn't list the product. Nothing is confirmed then, and no exception is thrown.
    if (const auto* product = _productInfoMicroService->GetProduct(purchaseEvent)) {
        // A copy: confirming changes the store's list.
        return ConsumeProductOnStore(StoreProduct(*product));
    }
    Log().LogDebug("Can't consume product on Store {}", core::ProtoToString(purchaseEvent));
}

void PurchasedContentConsumingMicroService::ConsumeProductOnStore(const StoreProduct& product) {
    Log().LogDebug("Consuming product {} on Store", product.storeSpecificId);
    // The controller is null until the store has one, and the confirmation is then skipped.
    if (auto* controller = _storePurchasingBinderMicroService->StoreController()) controller->ConfirmPendingPurchase(product);
    Log().LogDebug("Product {} consumed on Store", product.storeSpecificId);
}

}  // namespace mg::account
