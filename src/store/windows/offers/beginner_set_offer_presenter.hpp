// The beginner set: a new unit, a hero's skin, a golden spell and gold, sold or, when the server says so, given away.
// One lives in the store's entry and one in the offer's window.
#pragma once

#include "protocol/account/action.hpp"
#include "store/windows/offers/offer_presenter.hpp"

namespace mg::ui {
class SpellCardView;
class UnitSkeletonContainer;
}  // namespace mg::ui

namespace mg::store {

class ActionBeginnerSetOfferNetworkMicroService;

class BeginnerSetOfferPresenter : public OfferPresenter {
public:
    using OfferInfo = protocol::action::BeginnerSetOfferInfoResponse;

    void TakeOffer() override;
    bool IsOfferAvailable() const override;

private:
    void SubscribeToOffer() override;
    void InitContent(std::function<void()> onComplete) override;
    void UpdatePriceLabels() override;
    std::optional<protocol::payment::PaymentSystemPrice> ChoosePrice(const PriceList& list) const override;
    void TakeOfferOnServer();
    void HandleTakeResponse(const protocol::action::BeginnerSetOfferTakeResponse& response);

    Handle<Text> _buyOrTakeButtonLabel;  // may be absent
    Handle<ui::UnitSkeletonContainer> _newHeroSkin, _newUnit;
    Handle<ui::SpellCardView> _spellCardView;
    // What holds each view; shown only while its card is known. May be absent.
    Handle<SceneObject> _newHeroSkinFrame, _newUnitFrame, _spellCardFrame;

    Handle<ActionBeginnerSetOfferNetworkMicroService> _offerMicroService;
    std::optional<OfferInfo> _offerInfo;
};

}  // namespace mg::store
