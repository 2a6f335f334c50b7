/*
 * Runs the price request and the ready state of an offer for the derived presenters. Init finds
 * the payment services, subscribes and makes the first content, which asks for a price; the list,
 * the timeout or the lack of a payment service then ends the wait and marks the presenter
 * initialized. Requests are numbered, so that answers to superseded ones are dropped. The price
 * labels and the purchase rest on _price, which is empty until a list yields one.
 */
#include "store/windows/offers/offer_presenter.hpp"

#include "account/payment/payment_service.hpp"
#include "account/payment/payment_utils.hpp"
#include "account/payment/product_info_micro_service.hpp"
#include "account/payment/purchasing_micro_service.hpp"
#include "account/payment/purchasing_prices_micro_service.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"
#include "net/hub/app_service.hpp"
#include "ui/kit/text_timer.hpp"

namespace mg::store {

MG_COMPONENT(OfferPresenter, Component, _priceOld, _priceNew, _description, _timer, _localizationPrefix);

namespace {

// Waits on the clock alone, so that it runs also for a presenter whose object is not active.
Routine AfterSeconds(double seconds, std::function<void()> then) {
    co_await Seconds(seconds);
    then();
}

}  // namespace

void OfferPresenter::Init() {
    // The flag is set before the work begins, so a call made from within the start is ignored too.
    if (std::exchange(_isStarted, true)) return;
    if (auto* hub = net::AppService::FindCurrent()) {
        if (auto* payments = hub->Find<account::PaymentService>()) {
            _purchasingMicroService = payments->GetMicroService<account::PurchasingMicroService>();
            _productInfoMicroService = payments->GetMicroService<account::ProductInfoMicroService>();
            _purchasingPricesMicroService = payments->GetMicroService<account::PurchasingPricesMicroService>();
        }
    }
    // The order matters: InitContent reads the micro-service that SubscribeToOffer stores, and its
    // price request needs the payment services found above.
    SubscribeToOffer();
    InitContent(Bound(this, [this] { SetIsInitialized(true); }));
}

void OfferPresenter::SetIsInitialized(bool initialized) {
    if (!initialized || _isInitialized) return;
    _isInitialized = true;
    OnOfferAvailableChanged.Raise(IsOfferAvailable());
}

void OfferPresenter::HandleOfferInfoChanged() {
    // The empty completion leaves an earlier one waiting in place, and the event below does not
    // wait for the new price.
    if (IsOfferAvailable()) InitContent({});
    OnOfferAvailableChanged.Raise(IsOfferAvailable());
}

void OfferPresenter::RequestPrice(const std::string& contentName, std::function<void()> onComplete) {
    // If request 1 carries the completion and a change of the offer issues request 2 without one,
    // the list for 1 is ignored and the list for 2, or its timeout, runs that completion.
    const int request = ++_priceRequest;
    // A completion still waiting from an earlier content belongs to this one now.
    if (onComplete) _onPriceKnown = std::move(onComplete);
    if (!_purchasingPricesMicroService) {
        LogWarning("No payment service to price the offer {}", contentName);
        return FinishPriceWait(request);
    }
    // The timeout leaves _priceRequest as it is, so a list that comes after the 15 seconds still
    // passes the check in HandlePriceList and fills the labels.
    StartTask(AfterSeconds(kPriceListWaitSeconds, Bound(this, [this, request] {
        if (request == _priceRequest && _onPriceKnown) {
            LogWarning("The offer's price list did not come within {} s; it shows without a price",
                       kPriceListWaitSeconds);
            FinishPriceWait(request);
        }
    })));
    _purchasingPricesMicroService->RequestPriceList(
        contentName, Bound(this, [this, request](const PriceList& list) { HandlePriceList(request, list); }));
}

void OfferPresenter::HandlePriceList(int request, const PriceList& list) {
    if (request != _priceRequest) return;
    // A list with no fitting price empties _price, and the wait ends all the same.
    _price = ChoosePrice(list);
    UpdatePriceLabels();
    FinishPriceWait(request);
}

void OfferPresenter::FinishPriceWait(int request) {
    if (request != _priceRequest) return;
    // The member is emptied before the call, so a completion runs at most once and may itself
    // start a new request.
    if (auto onComplete = std::exchange(_onPriceKnown, {})) onComplete();
}

std::string OfferPresenter::CostLabel() const {
    if (!_price) return {};
    const auto* product = _productInfoMicroService ? _productInfoMicroService->GetProduct(_price->productId) : nullptr;
    return account::PaymentUtils::CreateCostLabel(*_price, product);
}

std::string OfferPresenter::FakeCostLabel(int fakeDiscountPercent) const {
    if (!_price) return {};
    const auto* oldProduct =
        _productInfoMicroService ? _productInfoMicroService->GetFakeProductWithOldPrice(_price->productId) : nullptr;
    return account::PaymentUtils::CreateFakeCostLabel(*_price, oldProduct, fakeDiscountPercent).value_or("");
}

void OfferPresenter::BuyChosenPrice(const std::string& contentName) const {
    if (!_price) return;
    if (!_purchasingMicroService) return LogWarning("No payment service to buy the offer {}", contentName);
    _purchasingMicroService->InitiatePurchase(*_price, contentName);
}

void OfferPresenter::Write(const Handle<Text>& label, std::string_view text) {
    if (label) label->SetLiteral(text);
}

}  // namespace mg::store
