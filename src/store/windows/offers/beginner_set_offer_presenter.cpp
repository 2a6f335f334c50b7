/*
 * Presents the beginner set and hands it over by one of two routes, a purchase or a free request
 * to the server. InitContent copies the micro-service's response, looks up the three cards, fills
 * or clears their views and asks for the price, whose arrival rewrites the labels. Availability is
 * read from the live response, while the labels and the choice of route use the copy. The content
 * can be made again after a change, so the views are reset as well as filled.
 */
#include "store/windows/offers/beginner_set_offer_presenter.hpp"

#include "app/localization/l10n.hpp"
#include "app/services/all_services.hpp"
#include "core/logging/proto_extensions.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/rich_text.hpp"
#include "engine/text/text.hpp"
#include "game/cards/cards_manager.hpp"
#include "game/rewards/rewards_creators.hpp"
#include "game/rewards/safe_window_parameters.hpp"
#include "net/hub/app_service.hpp"
#include "store/action/action_service.hpp"
#include "store/action/beginner_set_offer_micro_service.hpp"
#include "ui/kit/cards/spell_card_view.hpp"
#include "ui/kit/cards/unit_skeleton_container.hpp"
#include "ui/kit/text_timer.hpp"
#include "ui/windows/refusal.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::store {

MG_COMPONENT(BeginnerSetOfferPresenter, OfferPresenter, _buyOrTakeButtonLabel, _newHeroSkin, _newUnit, _spellCardView,
             _newHeroSkinFrame, _newUnitFrame, _spellCardFrame);

using Self = BeginnerSetOfferPresenter;
using protocol::action::ResultCode;

namespace {

// A missing result counts as a failure, both for the offer itself and for the answer to a take
// request.
bool IsOk(const protocol::Ref<protocol::action::OperationResult>& result) {
    return result && result->resultCode == ResultCode::OK;
}

void ShowFrame(const Handle<SceneObject>& frame, bool known) {
    if (frame) frame->SetActive(known);
}

}  // namespace

bool Self::IsOfferAvailable() const {
    const auto* info = _offerMicroService ? _offerMicroService->BeginnerSetOfferInfo() : nullptr;
    return info && IsOk(info->result);
}

void Self::SubscribeToOffer() {
    auto* hub = net::AppService::FindCurrent();
    auto* action = hub ? hub->Find<ActionService>() : nullptr;
    _offerMicroService = action ? action->GetMicroService<ActionBeginnerSetOfferNetworkMicroService>() : nullptr;
    if (!_offerMicroService) return LogWarning("No action service holds the beginner set");
    _offerMicroService->OnBeginnerSetOfferInfoUpdated.Subscribe(this, [this] { HandleOfferInfoChanged(); });
}

void Self::InitContent(std::function<void()> onComplete) {
    const auto* info = _offerMicroService ? _offerMicroService->BeginnerSetOfferInfo() : nullptr;
    _offerInfo = info ? std::optional(*info) : std::nullopt;
    LogInfo("offerInfo: {}", _offerInfo ? core::ProtoToString(*_offerInfo) : "null");
    if (!IsOfferAvailable()) {
        if (onComplete) onComplete();
        return;
    }
    const auto& offer = *_offerInfo;
    auto* cards = app::AllServices::Find<game::CardsManager>();
    const auto hero = cards ? cards->GetHeroCardInfo(offer.skinHeroName) : nullptr;
    const auto unit = cards ? cards->GetUnitCardInfo(offer.newUnitName) : nullptr;
    const auto spell = cards ? cards->GetSpellCardInfo(offer.skinSpellName) : nullptr;
    // This only warns: the offer can still be taken, and each missing card is handled on its own
    // below.
    if (!hero || !unit || !spell) {
        LogWarning("The beginner set names cards that the collection lacks: {}, {}, {}", offer.skinHeroName,
                   offer.newUnitName, offer.skinSpellName);
    }

    // A unit that the collection does not know is called by the name the server sent.
    const std::string unitTitle = unit && !unit->title.empty() ? unit->title : offer.newUnitName;
    // The title goes into a rich text, so characters in it that would read as markup are escaped
    // first.
    if (_description) _description->SetText(app::L10n(Key("description"), offer.goldAward, EscapeRichText(unitTitle)));
    if (_timer) _timer->StartTimer(_offerMicroService->BeginnerSetFinishTimeoutInMillis());

    // Clearing matters when the content is made again: a card shown earlier would otherwise stay
    // in the view.
    if (_newUnit) {
        if (unit) {
            const auto& card = unit->unitCard.OrDefault();
            _newUnit->Init(card.name, card.heroClass, false, 0);
        } else {
            _newUnit->Clear();
        }
    }
    if (_newHeroSkin) {
        if (hero) {
            const auto& card = hero->heroCard.OrDefault();
            _newHeroSkin->Init(card.name, card.heroClass, false, offer.skinNumber);
        } else {
            _newHeroSkin->Clear();
        }
    }
    ShowFrame(_newUnitFrame, unit != nullptr);
    ShowFrame(_newHeroSkinFrame, hero != nullptr);
    ShowFrame(_spellCardFrame, spell != nullptr);
    if (_spellCardView) {
        if (spell) {
            _spellCardView->Init(*spell, &spell->spellCard.OrDefault(), true);
        } else {
            _spellCardView->Clear();
        }
    }
    UpdatePriceLabels();
    RequestPrice(offer.contentName, std::move(onComplete));
}

// The list was requested for this offer's content, so the first entry is taken without comparing
// product ids.
std::optional<protocol::payment::PaymentSystemPrice> Self::ChoosePrice(const PriceList& list) const {
    if (list.empty()) return std::nullopt;
    return list.front();
}

// Both price labels stay blank until a price is chosen, even for a free set, while the button's
// wording depends on isOfferFree alone. A free set with a known price shows the old price beside
// the free text; without a price, only the button says that it is free.
void Self::UpdatePriceLabels() {
    const bool free = _offerInfo && _offerInfo->isOfferFree;
    std::string oldLabel, newLabel;
    if (_price && _offerInfo) {
        oldLabel = FakeCostLabel(_offerInfo->fakeDiscountPercent);
        newLabel = free ? app::L10n(Key("price_free")) : CostLabel();
    }
    if (_buyOrTakeButtonLabel)
        _buyOrTakeButtonLabel->SetText(app::L10n(Key(free ? "btn_take_for_free" : "btn_buy")));
    Write(_priceOld, oldLabel);
    Write(_priceNew, newLabel);
}

// The free route needs no price, so it works before the list comes or when it fails to come; the
// paid one does nothing until a price is chosen.
void Self::TakeOffer() {
    if (!_offerInfo) return;
    if (_offerInfo->isOfferFree) return TakeOfferOnServer();
    BuyChosenPrice(_offerInfo->contentName);
}

void Self::TakeOfferOnServer() {
    if (!_offerMicroService) return;
    _offerMicroService->BeginnerSetOfferTakeRequest(Bound(this, &Self::HandleTakeResponse));
}

// A refusal, or an answer without a result, ends in a toast. On success the rewards open in a
// window of their own; closing the offer's window is left to the availability event.
void Self::HandleTakeResponse(const protocol::action::BeginnerSetOfferTakeResponse& response) {
    auto& windows = ui::WindowsManager::Current();
    if (!IsOk(response.result)) {
        windows.ShowToast(app::L10n(Key("take_offer_error"), ui::RefusalText(response)));
        return;
    }
    // The set has already been taken at this point, so the lack is logged and the player sees no
    // error.
    if (!response.offerResult) return LogWarning("The beginner set was taken, but the answer lists no reward");
    windows.OpenWindow(
        ui::WindowType::Safe,
        game::SafeWindowParameters{.Rewards = game::RewardsCreators::CreateRewardsList(*response.offerResult),
                                   .Type = game::SafeWindowParameters::RewardType::Simple});
}

}  // namespace mg::store
