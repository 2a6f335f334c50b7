// What the beginner set's and the progress offer's presenters share: they start once, fill their texts from the offer
// that the action service holds, ask the payment service for the offer's price, and say when the offer comes or goes.
// They are started while their objects may still be inactive, so nothing here waits on a routine of their own.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "protocol/account/payment.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::ui {
class TextTimer;
}

namespace mg::account {
class ProductInfoMicroService;
class PurchasingMicroService;
class PurchasingPricesMicroService;
}  // namespace mg::account

namespace mg::store {

class OfferPresenter : public Component {
public:
    using PriceList = std::vector<protocol::payment::PaymentSystemPrice>;

    // How long an offer waits for its price before it shows without one. A price that comes later is filled in.
    static constexpr double kPriceListWaitSeconds = 15;

    // Raised once when the first content is ready, and after every change of the offer.
    Event<bool> OnOfferAvailableChanged;

    // Only the first call does anything.
    void Init();
    // The buy or take button.
    virtual void TakeOffer() = 0;
    virtual bool IsOfferAvailable() const = 0;

    bool IsInitialized() const { return _isInitialized; }
    void SetIsInitialized(bool initialized);

protected:
    // Takes the offer's micro-service and listens to it.
    virtual void SubscribeToOffer() = 0;
    // Fills the texts and views from the offer now held; onComplete (may be empty) runs once the price is known, or
    // at once when there is no offer.
    virtual void InitContent(std::function<void()> onComplete) = 0;
    virtual void UpdatePriceLabels() = 0;
    // Picks the offer's price out of the list that came, or none.
    virtual std::optional<protocol::payment::PaymentSystemPrice> ChoosePrice(const PriceList& list) const = 0;

    // The offer changed: its content is made again when it is there, and everyone is told.
    void HandleOfferInfoChanged();
    // Asks for the list of this content; onComplete runs when it comes or when waiting for it is over.
    void RequestPrice(const std::string& contentName, std::function<void()> onComplete);
    // The new price label, or with fakeDiscountPercent the old one, for the chosen price; both empty without one.
    std::string CostLabel() const;
    std::string FakeCostLabel(int fakeDiscountPercent) const;
    void BuyChosenPrice(const std::string& contentName) const;
    std::string Key(std::string_view suffix) const { return _localizationPrefix + std::string(suffix); }
    static void Write(const Handle<Text>& label, std::string_view text);

    Handle<Text> _priceOld, _priceNew, _description;
    Handle<ui::TextTimer> _timer;  // may be absent
    std::string _localizationPrefix;

    std::optional<protocol::payment::PaymentSystemPrice> _price;
    Handle<account::PurchasingMicroService> _purchasingMicroService;
    Handle<account::ProductInfoMicroService> _productInfoMicroService;
    Handle<account::PurchasingPricesMicroService> _purchasingPricesMicroService;

private:
    void HandlePriceList(int request, const PriceList& list);
    void FinishPriceWait(int request);

    bool _isStarted = false;
    bool _isInitialized = false;
    // Each content asks for its price again; only the answer to the last question is used.
    int _priceRequest = 0;
    std::function<void()> _onPriceKnown;
};

}  // namespace mg::store
