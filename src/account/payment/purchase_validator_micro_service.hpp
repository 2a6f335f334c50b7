// Builds the store's receipt validator when the store initializes, and passes every processed store purchase to the
// revenue reports of analytics and adverts. Neither report can stop a purchase.
#pragma once

#include <memory>

#include "core/logging/log_service.hpp"
#include "core/tasks/micro_services_container.hpp"
#include "engine/sdk/store_sdk.hpp"

namespace mg::account {

class PurchasingMicroService;
class StorePurchasingBinderMicroService;

class PurchaseValidatorMicroService : public core::SimpleMicroService {
public:
    static const core::LogService& Log();

    PurchaseValidatorMicroService(StorePurchasingBinderMicroService& binder, PurchasingMicroService& purchasing,
                                  std::shared_ptr<IStoreSdk> store);

    void OnRegistered() override;
    void OnUnregistered() override;

    // Null until the store first initialized, and on stores that have no validator.
    const IReceiptValidator* Validator() const { return m_Validator.get(); }

    void InitializeValidator();
    void HandlePurchasingProcessComplete(const PurchaseEventArgs& arguments);
    void NotifyAnalyticsProcessPurchaseComplete(const PurchaseEventArgs& arguments);

    // Google Play or an Apple store.
    bool IsCurrentStoreSupportedByValidator() const;
    bool IsGooglePlayStoreSelected() const;
    // The Mac App Store or the Apple App Store.
    bool IsAppleAppStoreSelected() const;

private:
    AppStore CurrentStore() const;

    Handle<StorePurchasingBinderMicroService> _storePurchasingBinderMicroService;
    Handle<PurchasingMicroService> _purchasingMicroService;
    std::shared_ptr<IStoreSdk> _store;
    std::unique_ptr<IReceiptValidator> m_Validator;
    bool m_UseAppleStoreKitTestCertificate = false;
};

}  // namespace mg::account
