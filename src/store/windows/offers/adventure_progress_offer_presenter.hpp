// The adventure's progress offer: experience for one unit of the player's choice, silver, gold and card backs, at a
// price that follows the player's zone. One lives in the store's entry and one in the offer's window.
#pragma once

#include "engine/assets/sprite.hpp"
#include "protocol/account/action.hpp"
#include "store/windows/offers/offer_presenter.hpp"

namespace mg::inline engine {
class Image;
}

namespace mg::store {

class ActionAdventureProgressOfferNetworkMicroService;

class AdventureProgressOfferPresenter : public OfferPresenter {
public:
    using OfferInfoType = protocol::action::AdvProgressOfferInfo;

    void TakeOffer() override;
    bool IsOfferAvailable() const override { return OfferInfo() != nullptr; }
    bool IsOfferPurchased() const;
    // The micro-service's offer, or null.
    const OfferInfoType* OfferInfo() const;

private:
    void SubscribeToOffer() override;
    void InitContent(std::function<void()> onComplete) override;
    void UpdatePriceLabels() override;
    std::optional<protocol::payment::PaymentSystemPrice> ChoosePrice(const PriceList& list) const override;

    Handle<Text> _buyButtonLabel;  // may be absent
    Handle<Image> _offerBackground;
    std::string _backgroundNamePatternByZoneLevel;  // {0} is the zone level
    std::vector<Sprite> _offerBackgrounds;

    Handle<ActionAdventureProgressOfferNetworkMicroService> _offerMicroService;
    std::optional<OfferInfoType> _offerInfo;
};

}  // namespace mg::store
