/*
 * Lists the coin packs from the challenge state and starts a gold purchase when one is clicked.
 * InitCoroutine finds the money service and the state, builds the list and then rebuilds it
 * whenever the price list changes. A click travels from the item's OnClick to BuyCoins with the
 * price the item kept. Without the challenge service both pointers stay null: the window shows its
 * empty state and buying is refused with a logged error.
 */
#include "challenge/ui/coins/buy_challenge_coins_window.hpp"

#include "account/profile/spend.hpp"
#include "app/localization/l10n.hpp"
#include "challenge/net/data/challenge_state.hpp"
#include "challenge/net/service/challenge_micro_services.hpp"
#include "challenge/net/service/challenge_network_service.hpp"
#include "challenge/ui/coins/challenge_coins_presenter.hpp"
#include "core/collections/extensions.hpp"
#include "core/logging/proto_extensions.hpp"
#include "core/scene/transform_ext.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"
#include "ui/kit/widget_extensions.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::challenge {

MG_COMPONENT(ChallengeCoinPriceItem, Component, _priceLabel, _amountLabel, _icon, _amountIcons, OnPointerClicked);
MG_COMPONENT(BuyChallengeCoinsWindow, ui::Window, _coinsPresenter, _priceListContent, _priceItemPrefab, _emptyState);

void ChallengeCoinPriceItem::Init(const protocol::challenge::CoinPrice& coinPrice, int priceQuantityIndex) {
    // Kept because Price() hands it to the purchase when the item is clicked.
    _price = coinPrice;
    _priceLabel->SetText(app::L10n("buy_challenge_coins_window_price_item_price", coinPrice.goldPrice));
    _amountLabel->SetText(app::L10n("buy_challenge_coins_window_price_item_amount", coinPrice.coinAmount));
    // The picture follows the pack's place in the list, counted from zero, and not its coin
    // amount.
    ui::ImageExtensions::SetSprite(*_icon, core::GetValueSafely(_amountIcons, priceQuantityIndex));
}

Routine BuyChallengeCoinsWindow::InitCoroutine(std::any) {
    if (auto* service = ChallengeService()) {
        _moneyMicroService = service->GetMicroService<ChallengeMoneyMicroService>();
        _challengeState = service->ChallengeState();
    }
    // Built before subscribing, since the event reports later changes and the prices may be known
    // already.
    RebuildPriceList();
    if (_challengeState) _challengeState->OnCoinsPriceListChanged.Subscribe(this, [this] { RebuildPriceList(); });
    co_await NextFrame();
}

void BuyChallengeCoinsWindow::RebuildPriceList() {
    SceneObject& content = _priceListContent ? *_priceListContent : Object();
    // The old items go first, so a rebuild replaces the list instead of adding to it.
    core::Clear(content);
    // Set before the early return below, so a missing state shows the empty state just as an empty
    // price list does.
    if (_emptyState) _emptyState->SetActive(!_challengeState || _challengeState->CoinsPriceList().empty());
    if (!_challengeState) return LogInfo("RebuildPriceList: no prices before the run is known");
    const auto& prices = _challengeState->CoinsPriceList();
    LogInfo("RebuildPriceList: {}", core::ProtoToString(prices, "prices"));
    for (int index = 0; const auto& price : prices) {
        auto& item = _priceItemPrefab.Instantiate<ChallengeCoinPriceItem>(&content);
        item.Object().name = fmt::format("Pack{}", index + 1);
        // The index moves on here, after the name has used it. The first price becomes Pack1 with
        // picture index 0, the second Pack2 with picture index 1.
        item.Init(price, index++);
        item.OnClick.Subscribe(this, [this](ChallengeCoinPriceItem& clicked) { BuyCoins(clicked.Price()); });
    }
}

// Short of gold, the mini store offers it in place of the not-enough-money dialog. The coins come in a push; an answer
// is only logged.
void BuyChallengeCoinsWindow::BuyCoins(const protocol::challenge::CoinPrice& price) {
    if (!_moneyMicroService) return LogError("BuyCoins: the challenge is not served, so no coins can be bought");
    // Pay receives the price in gold and the callbacks; the request to the server goes out in
    // send, not here.
    account::Pay(*this,
                 account::Purchase<protocol::challenge::BuyCoinsResponse>{
                     .price = {protocol::money::MoneyType::GOLD, price.goldPrice},
                     .send = [this, &price](auto reply) { _moneyMicroService->BuyCoins(price, std::move(reply)); },
                     .settled = [](auto* response) { LogInfo("BuyCoins response: {}", core::ProtoToString(response)); },
                     .whenShort = [this] { _windowsManager->OpenMiniStore(ui::PurchasableContentType::GOLD); },
                     .toastRefusal = false});
}

}  // namespace mg::challenge
