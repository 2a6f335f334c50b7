/*
 * Fetches, caches and looks up price lists by content name. Work begins when purchasing reports
 * that it is initialized: the handler picks the web purchase address and, on success, prefetches
 * the lists that the active payment system names. Prefetching and outside requests share one
 * routine, which waits until purchasing is ready and no other request is running, then answers
 * from _content or asks the server. _isBusy is the gate between these routines, so each path that
 * sets it must also clear it. ResolvePriceIdForProduct reads the cache and never fetches, so its
 * content must have been requested before.
 */
#include "account/payment/purchasing_prices_micro_service.hpp"

#include <algorithm>

#include "account/payment/active_payment_system_resolver_micro_service.hpp"
#include "account/payment/payment_system.hpp"
#include "account/payment/purchasing_micro_service.hpp"
#include "core/logging/proto_extensions.hpp"
#include "core/tasks/multi_action.hpp"
#include "net/hub/app_service.hpp"

namespace mg::account {

using namespace protocol::payment;

const core::LogService& PurchasingPricesMicroService::Log() {
    static const core::LogService log("PAYMENT/PURCHASING_PRICES_MICRO_SERVICE");
    return log;
}

PurchasingPricesMicroService::PurchasingPricesMicroService(const ISendRequestProvider& service,
                                                           PurchasingMicroService& purchasing,
                                                           ActivePaymentSystemResolverMicroService& resolver)
    : NetworkMicroService(service), _purchasingMicroService(&purchasing), _activePaymentSystemResolverMicroService(&resolver) {}

void PurchasingPricesMicroService::OnRegistered() {
    // The subscription is keyed by this, which is how OnUnregistered finds it again.
    _purchasingMicroService->OnPurchasingInitialized.Subscribe(this, &PurchasingPricesMicroService::HandlePurchasingInitialized);
}

void PurchasingPricesMicroService::OnUnregistered() {
    // Purchasing may already be gone at this point, so the handle is checked before use.
    if (auto* purchasing = _purchasingMicroService.Get()) purchasing->OnPurchasingInitialized.Unsubscribe(this);
}

void PurchasingPricesMicroService::RequestPriceList(const std::string& contentName,
                                                    std::function<void(const PriceList&)> callback) {
    Hub().StartRoutine(RequestPriceListRoutine(contentName, std::move(callback)));
}

// One request at a time across the micro-service, since the service would refuse a second as busy.
Routine PurchasingPricesMicroService::RequestPriceListRoutine(std::string contentName,
                                                              std::function<void(const PriceList&)> callback) {
    // The routine can outlive the micro-service between frames. The lambda holds its own copy of
    // the life token, so it can be asked without touching this.
    const auto life = Life();
    const auto gone = [life] { return life.expired(); };
    // gone() has to come first: the short circuit keeps the members from being read once the
    // object has been destroyed.
    while (!gone() && (_isBusy || !_purchasingMicroService->IsInitialized())) {
        // Purchasing that will never initialize has no prices: nobody waits for ever.
        if (_purchasingMicroService->IsInitializationFailed()) break;
        co_await NextFrame();
    }
    // A destroyed service ends the routine without calling back, unlike failed purchasing, which
    // answers with an empty list.
    if (gone()) co_return;
    if (!_purchasingMicroService->IsInitialized()) {
        if (callback) callback({});
        co_return;
    }

    // Set before the cache lookup, with no suspension since the loop's last check, so no other
    // waiting routine can slip in between.
    _isBusy = true;
    if (const auto cached = _content.find(contentName); cached != _content.end()) {
        // The flag is still set during this call, so a new request made from inside the callback
        // waits for a later frame instead of nesting here.
        if (callback) callback(cached->second);
        _isBusy = false;
        co_return;
    }

    const std::string paymentSystemName = _purchasingMicroService->ActivePaymentSystem()->Name();
    // Both handlers clear _isBusy before they call back. If either left it set, all later requests
    // would wait in the loop above.
    Request(
        PricesRequest{.contentName = contentName, .paymentSystemName = paymentSystemName},
        Bound(this,
              [this, contentName, callback](const PricesResponse& response) {
                  Log().LogDebug("PricesResponse(): {}", core::ProtoToString(response));
                  PriceList list;
                  // A refused or missing result leaves the list empty and out of the cache, so the
                  // next request for this content asks the server again.
                  if (response.result && response.result->resultCode == ResultCode::OK) {
                      list = _purchasingMicroService->ActivePaymentSystem()->BuildPaymentSystemPriceList(response.prices);
                      // The entry can't exist yet: this point is reached only after a cache miss,
                      // and no other request ran meanwhile.
                      _content.emplace(contentName, list);
                  } else if (!response.result) {
                      Log().LogError("PricesResponse(): the answer has no result, content={}", contentName);
                  }
                  _isBusy = false;
                  if (callback) callback(list);
              }),
        Bound(this, [this, callback] {
            Log().LogDebug("PricesResponse(): ERROR callback");
            _isBusy = false;
            if (callback) callback({});
        }));
}

void PurchasingPricesMicroService::RequestProductPrice(const std::string& contentName, const StoreProduct* product,
                                                       ProductPriceCallback callback) {
    // The id is copied because the answer may come many frames later, when the caller's product
    // may no longer exist.
    const std::optional<std::string> productId = product ? std::optional(product->storeSpecificId) : std::nullopt;
    // The list is requested even for a null product, which still fills the cache for this content.
    RequestPriceList(contentName, [productId, callback](const PriceList& list) {
        if (!callback) return;
        if (productId) {
            const auto found = std::ranges::find(list, *productId, &PaymentSystemPrice::productId);
            // The pointer leads into the list handed to this callback, so use it only during the
            // call. The index counts from zero: a match on the third price gives 2.
            if (found != list.end()) return callback(&*found, int(found - list.begin()));
        }
        callback(nullptr, -1);
    });
}

// Both failures return 0, and only the log tells them apart: content that is not in the cache, or
// a cached list without the product's store id.
int PurchasingPricesMicroService::ResolvePriceIdForProduct(const StoreProduct& product) const {
    const std::string contentName = ProductStoreSpecificIdInfo(product).ContentName().value_or("");
    const auto cached = _content.find(contentName);
    if (cached == _content.end()) {
        Log().LogError("Can't resolve priceId for product={}, cuz content with contentName={} not prefetched",
                       product.definitionId, contentName);
        return 0;
    }
    const auto found = std::ranges::find(cached->second, product.storeSpecificId, &PaymentSystemPrice::productId);
    if (found == cached->second.end()) {
        Log().LogError(
            "Cna't resolve priceId for product={}, cuz price with product StoreSpecificId={} not found in price list "
            "with contentName={}",
            product.definitionId, product.storeSpecificId, contentName);
        return 0;
    }
    return found->priceId;
}

std::vector<std::string> PurchasingPricesMicroService::BuildContentNameListToPrefetch() const {
    // Without purchasing or an active payment system there is nothing to name, so the result is an
    // empty list.
    const auto* active = _purchasingMicroService ? _purchasingMicroService->ActivePaymentSystem() : nullptr;
    return active ? active->BuildContentNameListToPrefetch() : std::vector<std::string>{};
}

void PurchasingPricesMicroService::HandlePurchasingInitialized(bool success) {
    // Done on failure too, since the web address depends on the settings and the active system,
    // not on how initialization ended.
    InitPurchaseOnWWWUrl();
    if (success) PrefetchPriceLists();
}

void PurchasingPricesMicroService::InitPurchaseOnWWWUrl() {
    const auto* settings = _activePaymentSystemResolverMicroService->AvailablePaymentSystemsSettings();
    const auto* active = _purchasingMicroService->ActivePaymentSystem();
    // All the conditions must hold, or the address stays as it was, unset at first. The settings
    // may still supply an empty address, which HasPurchaseOnWWW counts as none.
    if (settings && settings->isBypassBlockedGooglePlay && active && active->Name() == "googleplay") {
        _purchaseOnWWWUrl = settings->xsollaUrlToBypassBlocking;
    }
}

void PurchasingPricesMicroService::PrefetchPriceLists() {
    core::MultiAction prefetch;
    // Each name adds one action to the group. With three names, three requests are started, but
    // the busy flag lets them reach the server one after another.
    for (const std::string& name : BuildContentNameListToPrefetch()) PrefetchPriceList(name, prefetch.Add([] {}));
    // Failed requests complete their action too, with an empty list. The prefetched flag therefore
    // means that each list was answered, not that each is in the cache.
    prefetch.WaitForCompletion(Bound(this, &PurchasingPricesMicroService::HandlePriceListsPrefetchComplete));
}

void PurchasingPricesMicroService::PrefetchPriceList(const std::string& contentName, std::function<void()> onComplete) {
    RequestPriceList(contentName, [contentName, onComplete](const PriceList& list) {
        Log().LogDebug("Price list for content {} has been received: {}", contentName,
                       core::ProtoToString(list, "Price list"));
        onComplete();
    });
}

}  // namespace mg::account
