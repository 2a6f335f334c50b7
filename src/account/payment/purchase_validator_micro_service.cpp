/*
 * Listens to two events: the binder's store initialization, which builds the validator, and the
 * end of purchase processing, which sends the reports. The validator is kept here and lent to the
 * advertising report as a raw pointer, while the revenue report goes out first and without it.
 * Which store is in use comes from the SDK's module, and it decides whether a validator is built
 * at all.
 */
#include "account/payment/purchase_validator_micro_service.hpp"

#include "account/payment/purchasing_micro_service.hpp"
#include "account/payment/store_purchasing_binder_micro_service.hpp"
#include "app/analytics/purchase_notificators.hpp"
#include "app/build_constants.hpp"

namespace mg::account {

const core::LogService& PurchaseValidatorMicroService::Log() {
    static const core::LogService log("PAYMENT/PURCHASE_VALIDATOR_MICRO_SERVICE");
    return log;
}

PurchaseValidatorMicroService::PurchaseValidatorMicroService(StorePurchasingBinderMicroService& binder,
                                                             PurchasingMicroService& purchasing,
                                                             std::shared_ptr<IStoreSdk> store)
    : _storePurchasingBinderMicroService(&binder), _purchasingMicroService(&purchasing), _store(std::move(store)) {}

void PurchaseValidatorMicroService::OnRegistered() {
    // The controller and extensions that come with the event are not needed, since the validator
    // is built from the SDK and the build constants.
    _storePurchasingBinderMicroService->OnStorePurchasingInitialized.Subscribe(
        this, [this](IStoreController&, IExtensionProvider&) { InitializeValidator(); });
    _purchasingMicroService->OnPurchaseProcessComplete.Subscribe(this,
                                                                 &PurchaseValidatorMicroService::HandlePurchasingProcessComplete);
}

void PurchaseValidatorMicroService::OnUnregistered() {
    // Both handles are checked because either service may be gone by now, and unsubscribing must
    // not depend on which one goes first.
    if (auto* binder = _storePurchasingBinderMicroService.Get()) binder->OnStorePurchasingInitialized.Unsubscribe(this);
    if (auto* purchasing = _purchasingMicroService.Get()) purchasing->OnPurchaseProcessComplete.Unsubscribe(this);
}

AppStore PurchaseValidatorMicroService::CurrentStore() const {
    // Without an SDK the store counts as not specified, which no validator supports.
    // InitializeValidator relies on this when it uses _store without a null check of its own.
    return _store ? _store->Module().appStore : AppStore::NotSpecified;
}

bool PurchaseValidatorMicroService::IsCurrentStoreSupportedByValidator() const {
    return IsGooglePlayStoreSelected() || IsAppleAppStoreSelected();
}

bool PurchaseValidatorMicroService::IsGooglePlayStoreSelected() const {
    return CurrentStore() == AppStore::GooglePlay;
}

bool PurchaseValidatorMicroService::IsAppleAppStoreSelected() const {
    return CurrentStore() == AppStore::MacAppStore || CurrentStore() == AppStore::AppleAppStore;
}

void PurchaseValidatorMicroService::InitializeValidator() {
    if (IsCurrentStoreSupportedByValidator()) {
        // The certificate flag is read at each initialization, so changing it later has no effect
        // on a validator already built.
        const std::string appleRoot = _store->AppleRootCertificate(m_UseAppleStoreKitTestCertificate);
        // A repeated initialization replaces the validator and destroys the old one, so pointers
        // got from Validator() must not be kept across it.
        m_Validator = _store->CreateValidator(app::BuildConstants::StorePublicKey, appleRoot, app::BuildConstants::PackageId);
        return;
    }
    Log().LogWarning(
        "The cross-platform validator is not implemented for the currently selected store: {}. \nBuild the project for "
        "Android, iOS, macOS, or tvOS and use the Google Play Store or Apple App Store. See README for more "
        "information.",
        StoreName(CurrentStore()));
}

void PurchaseValidatorMicroService::HandlePurchasingProcessComplete(const PurchaseEventArgs& arguments) {
    // Revenue comes first and catches its own exceptions, so its failure doesn't cost the
    // advertising report.
    NotifyAnalyticsProcessPurchaseComplete(arguments);
    try {
        // The validator is null on unsupported stores and before initialization, and the report is
        // still made.
        app::AdsPurchaseNotificator::ProcessPurchase(arguments.purchasedProduct, m_Validator.get());
    } catch (const std::exception& error) {
        Log().LogError("The advertising report of {} failed: {}", arguments.purchasedProduct.storeSpecificId, error.what());
    }
}

void PurchaseValidatorMicroService::NotifyAnalyticsProcessPurchaseComplete(const PurchaseEventArgs& arguments) {
    Log().LogDebug(">>> NotifyAnalyticsProcessPurchaseComplete {}", arguments.purchasedProduct.storeSpecificId);
    // Caught here and not in the caller, so that the closing log line is written and the
    // advertising report still follows. Only exceptions derived from std::exception are stopped.
    try {
        app::RevenuePurchaseNotificator::ProcessPurchase(arguments.purchasedProduct);
    } catch (const std::exception& error) {
        Log().LogError("The revenue report of {} failed: {}", arguments.purchasedProduct.storeSpecificId, error.what());
    }
    Log().LogDebug("<<< NotifyAnalyticsProcessPurchaseComplete {}", arguments.purchasedProduct.storeSpecificId);
}

}  // namespace mg::account
