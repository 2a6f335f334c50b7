// Queues every purchase event that the server pushes and handles them one at a time once purchasing is initialized:
// asks the server to consume a processed order, confirms finished purchases at the store, and announces delivered
// content.
#pragma once

#include <cstdint>
#include <functional>

#include "core/logging/log_service.hpp"
#include "core/tasks/sequel_task_processor.hpp"
#include "net/service/network_micro_service.hpp"
#include "engine/sdk/store_product.hpp"
#include "protocol/account/payment.hpp"

namespace mg::account {

class ProductInfoMicroService;
class PurchasingMicroService;
class StorePurchasingBinderMicroService;

// The queue's entry for one handler: it is complete as soon as the handler returns.
class PurchaseEventSequelTask {
public:
    explicit PurchaseEventSequelTask(std::function<void()> purchaseEventHandler)
        : _purchaseEventHandler(std::move(purchaseEventHandler)) {}

    void ProcessTask(const std::function<void()>& onComplete) const;
    void operator()(const std::function<void()>& onComplete) const { ProcessTask(onComplete); }

private:
    std::function<void()> _purchaseEventHandler;
};

class PurchasedContentConsumingMicroService : public net::NetworkMicroService<protocol::payment::PaymentMessage> {
public:
    static const core::LogService& Log();

    PurchasedContentConsumingMicroService(const ISendRequestProvider& service, StorePurchasingBinderMicroService& binder,
                                          ProductInfoMicroService& productInfo);

    // Every accepted event with status CONSUMED, after the store's confirmation.
    Event<const protocol::payment::PurchaseEvent&> OnPurchasedContentConsumed;
    // The server refused to consume the order, or did not answer.
    Event<std::int64_t> OnConsumeOrderFailed;

    void OnRegistered() override;
    void OnUnregistered() override;

    void HandlePurchaseEvent(const protocol::payment::PurchaseEvent& purchaseEvent);
    void HandleProductAlreadyConsumedOnServer(const StoreProduct& product);
    void HandlePurchaseInitialized(bool success);

    // Whether the event is of the active or the fallback payment system.
    bool IsAccepted(const protocol::payment::PurchaseEvent& purchaseEvent) const;
    void TryConsumeProduct(const protocol::payment::PurchaseEvent& purchaseEvent);
    // Queued behind other consume requests, so that two in a row are both sent.
    void ConsumeOrderOnServer(std::int64_t orderId,
                              std::function<void(const protocol::payment::ConsumeOrderResponse&)> callback = {});
    void ConsumeProductOnStore(const protocol::payment::PurchaseEvent& purchaseEvent);
    void ConsumeProductOnStore(const StoreProduct& product);

private:
    void TryProcessNextPurchaseEventTask();

    Handle<StorePurchasingBinderMicroService> _storePurchasingBinderMicroService;
    Handle<ProductInfoMicroService> _productInfoMicroService;
    Handle<PurchasingMicroService> _purchasingMicroService;
    core::SequelTaskProcessor _purchaseEventSequelTaskProcessor;
};

}  // namespace mg::account
