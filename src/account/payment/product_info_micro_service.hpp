// Finds the platform store's products by their store-specific ids: for price labels, old prices, and the product that
// a purchase event reports.
#pragma once

#include <optional>
#include <string>

#include "core/logging/log_service.hpp"
#include "core/tasks/micro_services_container.hpp"
#include "engine/sdk/store_product.hpp"
#include "protocol/account/payment_fwd.hpp"

namespace mg::account {

class StorePurchasingBinderMicroService;

class ProductInfoMicroService : public core::SimpleMicroService {
public:
    static constexpr std::string_view FAKE_PRODUCT_WITH_OLD_PRICE_TEMPLATE = "{0}.fake";

    static const core::LogService& Log();

    explicit ProductInfoMicroService(StorePurchasingBinderMicroService& binder);

    // False until the store has initialized.
    bool HasProduct(const std::string& productId) const;
    // Null where the store is not initialized or lists no such product. Valid until the store changes its list.
    const StoreProduct* GetProduct(const std::optional<std::string>& productId) const;
    const StoreProduct* GetProduct(const protocol::payment::PurchaseEvent& purchaseEvent) const;
    // The product whose localized price is the old one shown before a discount.
    const StoreProduct* GetFakeProductWithOldPrice(const std::string& productId) const;

    // The purchase data's product id where the event has purchase data, empty or not; else the id built from it.
    static std::optional<std::string> GetProductId(const protocol::payment::PurchaseEvent& purchaseEvent);

private:
    Handle<StorePurchasingBinderMicroService> _storePurchasingBinderMicroService;
};

}  // namespace mg::account
