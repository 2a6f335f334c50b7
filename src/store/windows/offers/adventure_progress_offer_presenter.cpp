/*
 * Fills the progress offer's texts, background and price, and starts its purchase. Availability
 * and the purchased flag are read live from the micro-service, while the labels, the price choice
 * and the purchase use the copy that InitContent takes. The content ends with a price request, and
 * its answer comes back through ChoosePrice and UpdatePriceLabels. A change of the offer makes the
 * content again while the offer is there.
 */
#include "store/windows/offers/adventure_progress_offer_presenter.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "app/localization/l10n.hpp"
#include "core/logging/proto_extensions.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"
#include "net/hub/app_service.hpp"
#include "store/action/action_service.hpp"
#include "store/action/adventure_progress_offer_micro_service.hpp"
#include "ui/kit/text_timer.hpp"

namespace mg::store {

MG_COMPONENT(AdventureProgressOfferPresenter, OfferPresenter, _buyButtonLabel, _offerBackground,
             _backgroundNamePatternByZoneLevel, _offerBackgrounds);

using Self = AdventureProgressOfferPresenter;

const Self::OfferInfoType* Self::OfferInfo() const {
    return _offerMicroService ? _offerMicroService->OfferInfo() : nullptr;
}

// A purchased offer still counts as available as long as its info is there, so a caller that must
// tell the two apart asks here as well.
bool Self::IsOfferPurchased() const {
    const auto* info = OfferInfo();
    return info && info->isPurchased;
}

void Self::SubscribeToOffer() {
    auto* hub = net::AppService::FindCurrent();
    auto* action = hub ? hub->Find<ActionService>() : nullptr;
    _offerMicroService = action ? action->GetMicroService<ActionAdventureProgressOfferNetworkMicroService>() : nullptr;
    if (!_offerMicroService) return LogWarning("No action service holds the progress offer");
    _offerMicroService->OfferInfoChanged.Subscribe(this, [this] { HandleOfferInfoChanged(); });
}

void Self::InitContent(std::function<void()> onComplete) {
    const auto* info = OfferInfo();
    _offerInfo = info ? std::optional(*info) : std::nullopt;
    LogInfo("offerInfo: {}\nIsOfferAvailable={}", _offerInfo ? core::ProtoToString(*_offerInfo) : "null",
            IsOfferAvailable());
    // The completion runs without an offer too, since the offer's window waits for IsInitialized
    // and would otherwise stay behind its progress overlay.
    if (!IsOfferAvailable()) {
        if (onComplete) onComplete();
        return;
    }
    const auto& offer = *_offerInfo;
    if (_description)
        _description->SetText(app::L10n(Key("description"), offer.unitExp, offer.silverAward, offer.goldAward));
    if (_timer) _timer->StartTimer(_offerMicroService->OfferFinishTimeoutInMillis());
    UpdatePriceLabels();

    if (_offerBackground) {
        // With the pattern "bg_{0}" and zone level 3 the sprite sought is "bg_3", whatever its
        // case; when none matches, an empty sprite replaces the previous background.
        const std::string name = fmt::format(fmt::runtime(_backgroundNamePatternByZoneLevel), offer.zoneLevel);
        const auto match = std::ranges::find_if(
            _offerBackgrounds, [&](const Sprite& sprite) { return core::EqualsIgnoreCase(sprite.Name(), name); });
        _offerBackground->sprite = match != _offerBackgrounds.end() ? *match : Sprite();
    }
    RequestPrice(offer.contentName, std::move(onComplete));
}

// The list's order decides, not that of productIds: with ids A and B and a list of C, B, A, the
// price of B is taken.
std::optional<protocol::payment::PaymentSystemPrice> Self::ChoosePrice(const PriceList& list) const {
    if (!_offerInfo) return std::nullopt;
    const auto& ids = _offerInfo->productIds;
    const auto match = std::ranges::find_if(
        list, [&](const auto& price) { return std::ranges::find(ids, price.productId) != ids.end(); });
    if (match == list.end()) return std::nullopt;
    return *match;
}

void Self::UpdatePriceLabels() {
    Write(_priceOld, _offerInfo ? FakeCostLabel(_offerInfo->fakeDiscountPercent) : "");
    Write(_priceNew, CostLabel());
    if (_buyButtonLabel) _buyButtonLabel->SetText(app::L10n(Key("btn_buy")));
}

void Self::TakeOffer() {
    if (!_offerInfo || _offerInfo->isPurchased) return;
    BuyChosenPrice(_offerInfo->contentName);
}

}  // namespace mg::store
