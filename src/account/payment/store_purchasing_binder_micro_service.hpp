// The payment service's one link to the platform store: builds the store's configuration from the product catalogue,
// initializes the store with itself as listener, and raises each of the store's callbacks as an event of its own.
#pragma once

#include <memory>

#include "core/logging/log_service.hpp"
#include "core/tasks/micro_services_container.hpp"
#include "engine/scene/event.hpp"
#include "engine/sdk/store_sdk.hpp"

namespace mg::account {

class StorePurchasingBinderMicroService : public core::SimpleMicroService, public IStoreListener {
public:
    static const core::LogService& Log();

    // The store of this run's platform; null where it has none.
    explicit StorePurchasingBinderMicroService(std::shared_ptr<IStoreSdk> store);

    Event<IStoreController&, IExtensionProvider&> OnStorePurchasingInitialized;
    Event<InitializationFailureReason> OnStorePurchasingInitializeFailed;
    Event<const PurchaseEventArgs&> OnStorePurchasingProcessPurchase;
    Event<const StoreProduct&, PurchaseFailureReason> OnStorePurchasingPurchaseFailed;

    // Null until the store has initialized.
    IStoreController* StoreController() const { return _storeController.Get(); }
    IExtensionProvider* StoreExtension() const { return _storeExtension.Get(); }
    bool IsPurchaseInited() const { return StoreController() && StoreExtension(); }
    // Null before InitPurchasing.
    ConfigurationBuilder* StorePurchasingConfiguration() const { return _configuration.get(); }
    // The platform store's module, or null without a store.
    const StandardPurchasingModule* Module() const;

    void InitPurchasing();
    void CreateStorePurchasingConfiguration();
    void InitStorePurchasing();

    void OnInitializeFailed(InitializationFailureReason error) override;
    void OnInitializeFailed(InitializationFailureReason error, std::string_view message) override;
    PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& purchaseEvent) override;
    void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason failureReason) override;
    void OnInitialized(IStoreController& controller, IExtensionProvider& extensions) override;

private:
    std::shared_ptr<IStoreSdk> _store;
    std::shared_ptr<ConfigurationBuilder> _configuration;
    Handle<IStoreController> _storeController;
    Handle<IExtensionProvider> _storeExtension;
};

}  // namespace mg::account
