// The server's price lists of the contents (gold, gems, offers) for the active payment system. Every list that comes
// is kept for as long as the payment service lives; the ones that the payment system names are fetched as soon as
// purchasing is initialized.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/logging/log_service.hpp"
#include "net/service/network_micro_service.hpp"
#include "engine/sdk/store_product.hpp"
#include "protocol/account/payment.hpp"

namespace mg::account {

class ActivePaymentSystemResolverMicroService;
class PurchasingMicroService;

class PurchasingPricesMicroService : public net::NetworkMicroService<protocol::payment::PaymentMessage> {
public:
    using PriceList = std::vector<protocol::payment::PaymentSystemPrice>;
    // The price and its place in the list, or null and -1.
    using ProductPriceCallback = std::function<void(const protocol::payment::PaymentSystemPrice*, int)>;

    static const core::LogService& Log();

    PurchasingPricesMicroService(const ISendRequestProvider& service, PurchasingMicroService& purchasing,
                                 ActivePaymentSystemResolverMicroService& resolver);

    void OnRegistered() override;
    void OnUnregistered() override;

    // Always calls back with a list, perhaps empty: at once from the cache, after the server's answer, or empty once
    // purchasing has failed to initialize.
    void RequestPriceList(const std::string& contentName, std::function<void(const PriceList&)> callback);
    void RequestProductPrice(const std::string& contentName, const StoreProduct* product,
                             ProductPriceCallback callback = {});
    // From the cache alone; 0 where the content was never fetched or lists no such product.
    int ResolvePriceIdForProduct(const StoreProduct& product) const;

    bool HasPurchaseOnWWW() const { return _purchaseOnWWWUrl && !_purchaseOnWWWUrl->empty(); }
    const std::optional<std::string>& PurchaseOnWWWUrl() const { return _purchaseOnWWWUrl; }
    bool IsPriceListsPrefetched() const { return _isPriceListsPrefetched; }
    std::vector<std::string> BuildContentNameListToPrefetch() const;

private:
    Routine RequestPriceListRoutine(std::string contentName, std::function<void(const PriceList&)> callback);
    void HandlePurchasingInitialized(bool success);
    void InitPurchaseOnWWWUrl();
    void PrefetchPriceLists();
    void PrefetchPriceList(const std::string& contentName, std::function<void()> onComplete);
    void HandlePriceListsPrefetchComplete() { _isPriceListsPrefetched = true; }

    Handle<PurchasingMicroService> _purchasingMicroService;
    Handle<ActivePaymentSystemResolverMicroService> _activePaymentSystemResolverMicroService;
    std::map<std::string, PriceList> _content;
    bool _isBusy = false;
    std::optional<std::string> _purchaseOnWWWUrl;
    bool _isPriceListsPrefetched = false;
};

}  // namespace mg::account
