// Tells the payment UI what a successful purchase gave, for the congratulations window.
#pragma once

#include <functional>
#include <optional>

#include "account/payment/payment_utils.hpp"
#include "core/tasks/micro_services_container.hpp"

namespace mg::account {

class PurchasingMicroService;
class PurchasingPricesMicroService;

class PurchasedContentInfoResolverMicroService : public core::SimpleMicroService {
public:
    using Callback = std::function<void(const std::optional<PurchasedContentInfo>&)>;

    PurchasedContentInfoResolverMicroService(PurchasingMicroService& purchasing, PurchasingPricesMicroService& prices);

    // Calls back with nothing for a content that is no PurchasedContentType, or of a system that is not in use.
    void ResolvePurchasedContentInfo(const protocol::payment::PurchaseEvent& purchaseEvent, const StoreProduct* product,
                                     Callback callback = {});
    // The content name read as a type's name in any letter case; UNKNOWN for any other.
    static PurchasedContentInfo::PurchasedContentType GetPurchasedContentType(
        const protocol::payment::PurchaseEvent& purchaseEvent);

private:
    Handle<PurchasingMicroService> _purchasing;
    Handle<PurchasingPricesMicroService> _prices;
};

}  // namespace mg::account
