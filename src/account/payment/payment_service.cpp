/*
 * Builds the payment micro-services, wires them to each other and sorts what the server sends.
 * Once every service is registered, the micro-services are made with direct references to those
 * they need, then registered so that others can find them by type. After that, a purchase event in
 * a server message goes to the subscribers of OnPurchaseEvent, and any other message goes to the
 * base class.
 */
#include "account/payment/payment_service.hpp"

#include "account/payment/active_payment_system_resolver_micro_service.hpp"
#include "account/payment/product_info_micro_service.hpp"
#include "account/payment/purchase_validator_micro_service.hpp"
#include "account/payment/purchased_content_consuming_micro_service.hpp"
#include "account/payment/purchased_content_info_resolver_micro_service.hpp"
#include "account/payment/purchasing_micro_service.hpp"
#include "account/payment/purchasing_prices_micro_service.hpp"
#include "account/payment/store_purchasing_binder_micro_service.hpp"
#include "engine/sdk/sdks.hpp"

namespace mg::account {

const core::LogService& PaymentService::Log() {
    static const core::LogService log("PAYMENT/PAYMENTSERVICE");
    return log;
}

PaymentService::PaymentService(net::AppService& appService) : BaseService(appService, "Payment Service") {}

// The micro-services are not made in the constructor because the resolver looks up the prompt
// micro-service in the hub while it is being made.
void PaymentService::OnAllServicesRegistered() {
    RegisterMicroServices();
}

// Made in the order in which they need each other, registered in the order in which their handlers of one event run.
void PaymentService::RegisterMicroServices() {
    // The binder and the validator are given the same store.
    const auto store = Sdks::Current().store;
    const auto binder = std::make_shared<StorePurchasingBinderMicroService>(store);
    const auto resolver = std::make_shared<ActivePaymentSystemResolverMicroService>(*this, *this);
    const auto productInfo = std::make_shared<ProductInfoMicroService>(*binder);
    const auto consuming = std::make_shared<PurchasedContentConsumingMicroService>(*this, *binder, *productInfo);
    const auto purchasing =
        std::make_shared<PurchasingMicroService>(*this, *resolver, *productInfo, *binder, *consuming, *this);
    const auto prices = std::make_shared<PurchasingPricesMicroService>(*this, *purchasing, *resolver);
    const auto validator = std::make_shared<PurchaseValidatorMicroService>(*binder, *purchasing, store);
    const auto contentInfo = std::make_shared<PurchasedContentInfoResolverMicroService>(*purchasing, *prices);

    // Prices comes before purchasing here although it is made after it. Moving a line changes
    // which handler sees an event first.
    RegisterMicroService(prices);
    RegisterMicroService(purchasing);
    RegisterMicroService(binder);
    RegisterMicroService(resolver);
    RegisterMicroService(productInfo);
    RegisterMicroService(consuming);
    RegisterMicroService(validator);
    RegisterMicroService(contentInfo);
}

bool PaymentService::HandleServerMessage(const protocol::payment::PaymentMessage& message) {
    if (message.purchaseEvent) {
        // Subscribers get a reference into the message, so one that needs the event later has to
        // copy it.
        OnPurchaseEvent.Raise(*message.purchaseEvent);
        return true;
    }
    return BaseService::HandleServerMessage(message);
}

}  // namespace mg::account
