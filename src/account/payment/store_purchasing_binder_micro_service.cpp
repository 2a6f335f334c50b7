/*
 * Turns the store's listener interface into events that the rest of the payment code can subscribe
 * to. InitPurchasing first builds the configuration, then hands it to the store together with this
 * object as listener. The store answers later through the overrides, which log the call and raise
 * the matching event. Where there is no store, the failure event is raised instead, so subscribers
 * get an answer either way.
 */
#include "account/payment/store_purchasing_binder_micro_service.hpp"

#include "account/payment/payment_utils.hpp"

namespace mg::account {

const core::LogService& StorePurchasingBinderMicroService::Log() {
    static const core::LogService log("PAYMENT/STORE_PURCHASING_BINDER_MICRO_SERVICE");
    return log;
}

StorePurchasingBinderMicroService::StorePurchasingBinderMicroService(std::shared_ptr<IStoreSdk> store)
    : _store(std::move(store)) {}

const StandardPurchasingModule* StorePurchasingBinderMicroService::Module() const {
    return _store ? &_store->Module() : nullptr;
}

void StorePurchasingBinderMicroService::InitPurchasing() {
    Log().LogDebug(">>> InitPurchasing");
    // Must come before InitStorePurchasing, which passes _configuration on to the store.
    CreateStorePurchasingConfiguration();
    InitStorePurchasing();
    Log().LogDebug("<<< InitPurchasing");
}

void StorePurchasingBinderMicroService::CreateStorePurchasingConfiguration() {
    // Without a store the configuration stays null. The failure is reported by the next step, not
    // here.
    if (!_store) return;
    auto& module = _store->Module();
    // Set before the module is passed to the builder below.
    module.useFakeStoreUIMode = FakeStoreUIMode::StandardUser;
    _configuration = PaymentUtils::CreateStorePurchasingConfiguration(ProductCatalog::LoadDefaultCatalog(), module);
}

void StorePurchasingBinderMicroService::InitStorePurchasing() {
    // This raises the failure event inside the InitPurchasing call itself, so subscribe before
    // calling it.
    if (!_store) return OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable, "This platform has no store");
    _store->Initialize(Handle<IStoreListener>(this), _configuration);
}

// A store that calls only this form would otherwise leave purchasing initializing for ever.
void StorePurchasingBinderMicroService::OnInitializeFailed(InitializationFailureReason error) {
    Log().LogDebug("[OBSOLETE] OnInitializeFailed: error={}", int(error));
    OnStorePurchasingInitializeFailed.Raise(error);
}

// The message goes to the log only, and subscribers get just the reason. Neither overload calls
// the other, so one call from the store raises the event once.
void StorePurchasingBinderMicroService::OnInitializeFailed(InitializationFailureReason error, std::string_view message) {
    Log().LogDebug("OnInitializeFailed: error={} message={}", int(error), message);
    OnStorePurchasingInitializeFailed.Raise(error);
}

// Pending, always: the purchase is confirmed once the server has given its final word.
PurchaseProcessingResult StorePurchasingBinderMicroService::ProcessPurchase(const PurchaseEventArgs& purchaseEvent) {
    // The receipt proves the purchase, so it stays out of the log.
    Log().LogDebug("ProcessPurchase: purchaseEvent={} receipt={}", purchaseEvent.purchasedProduct.storeSpecificId,
                   purchaseEvent.purchasedProduct.receipt ? core::kMasked : "none");
    // Subscribers are notified before the store receives Pending as the answer.
    OnStorePurchasingProcessPurchase.Raise(purchaseEvent);
    return PurchaseProcessingResult::Pending;
}

void StorePurchasingBinderMicroService::OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason failureReason) {
    Log().LogDebug("OnPurchaseFailed: product={} failureReason={}", product.storeSpecificId, int(failureReason));
    OnStorePurchasingPurchaseFailed.Raise(product, failureReason);
}

void StorePurchasingBinderMicroService::OnInitialized(IStoreController& controller, IExtensionProvider& extensions) {
    Log().LogDebug("OnInitialized: controller={} extensions={}", fmt::ptr(&controller), fmt::ptr(&extensions));
    // Both handles are stored before the event is raised, so a subscriber that asks
    // IsPurchaseInited or StoreController already sees the new state.
    _storeController = &controller;
    _storeExtension = &extensions;
    OnStorePurchasingInitialized.Raise(controller, extensions);
}

}  // namespace mg::account
