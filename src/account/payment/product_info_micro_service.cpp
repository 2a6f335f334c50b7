/*
 * Looks products up in the list held by the store controller, which is reached through the binder
 * on each call, so nothing is cached here. An event is first reduced to a product id, and that id
 * then goes through the same search as a plain one. Lookups that find nothing return null or false
 * and do not throw.
 */
#include "account/payment/product_info_micro_service.hpp"

#include <algorithm>

#include "account/payment/payment_utils.hpp"
#include "account/payment/store_purchasing_binder_micro_service.hpp"
#include "protocol/account/payment.hpp"

namespace mg::account {

const core::LogService& ProductInfoMicroService::Log() {
    static const core::LogService log("PAYMENT/PRODUCT_INFO_MICRO_SERVICE");
    return log;
}

ProductInfoMicroService::ProductInfoMicroService(StorePurchasingBinderMicroService& binder)
    : _storePurchasingBinderMicroService(&binder) {}

bool ProductInfoMicroService::HasProduct(const std::string& productId) const {
    const auto* binder = _storePurchasingBinderMicroService.Get();
    // Stricter than GetProduct, which asks only for a controller. The dereference below relies on
    // an initialized binder having one.
    if (!binder || !binder->IsPurchaseInited()) return false;
    const auto& products = binder->StoreController()->Products();
    return std::ranges::find(products, productId, &StoreProduct::storeSpecificId) != products.end();
}

const StoreProduct* ProductInfoMicroService::GetProduct(const std::optional<std::string>& productId) const {
    const auto* binder = _storePurchasingBinderMicroService.Get();
    // A missing id, a missing binder and a missing controller all end in the same log line and
    // null as an unlisted product.
    if (productId && binder && binder->StoreController()) {
        const auto& products = binder->StoreController()->Products();
        const auto found = std::ranges::find(products, *productId, &StoreProduct::storeSpecificId);
        // Points into the controller's own list, so a caller that is about to change that list
        // must copy the product first.
        if (found != products.end()) return &*found;
    }
    Log().LogDebug("Can't get Product, cuz it's not found in StoreController's products");
    return nullptr;
}

const StoreProduct* ProductInfoMicroService::GetProduct(const protocol::payment::PurchaseEvent& purchaseEvent) const {
    return GetProduct(GetProductId(purchaseEvent));
}

const StoreProduct* ProductInfoMicroService::GetFakeProductWithOldPrice(const std::string& productId) const {
    // The id googleplay.gold becomes googleplay.gold.fake, which the store must list as a product
    // of its own.
    return GetProduct(fmt::format(fmt::runtime(FAKE_PRODUCT_WITH_OLD_PRICE_TEMPLATE), productId));
}

std::optional<std::string> ProductInfoMicroService::GetProductId(const protocol::payment::PurchaseEvent& purchaseEvent) {
    core::PurchaseData purchaseData;
    // Readable purchase data settles the matter, even when its product id is empty; the event's
    // other fields are then not consulted.
    if (PaymentUtils::TryGetPurchaseData(purchaseEvent, purchaseData)) return purchaseData.productId;
    // Data that is there but unreadable names no product: guessing one from the rest could confirm the wrong purchase.
    std::string productId;
    if (!PaymentUtils::HasMalformedPurchaseData(purchaseEvent) && PaymentUtils::TryGetProductId(purchaseEvent, productId)) {
        return productId;
    }
    Log().LogWarning("Can't get Product, cuz \"{}\" is invalid", PaymentUtils::INAPP_PURCHASE_DATA);
    return std::nullopt;
}

}  // namespace mg::account
