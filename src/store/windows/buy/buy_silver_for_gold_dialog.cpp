/*
 * Shows one pack of silver and, on the buy press, hands its purchase to account::Pay.
 * InitCoroutine keeps the pack in _priceInfo, and OnBuyPressed later takes both the gold price and
 * the request's id from it, so the window has to be initialised before a press means anything.
 */
#include "store/windows/buy/buy_silver_for_gold_dialog.hpp"

#include "account/profile/spend.hpp"
#include "app/localization/l10n.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"
#include "net/hub/app_service.hpp"
#include "protocol/account/money.hpp"
#include "store/service/store_service.hpp"
#include "store/windows/store/store_items.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::store {

MG_COMPONENT(BuySilverForGoldDialog, ui::Window, _silverItem, _message, OnBuyPressed);

namespace {

using protocol::money::MoneyType;

}  // namespace

void BuySilverForGoldDialog::OnAwake() {
    Window::OnAwake();
    playOpenSound = true;
    playCloseSound = true;
}

Routine BuySilverForGoldDialog::InitCoroutine(WindowParameters parameters) {
    _priceInfo = parameters.priceInfo;
    if (_silverItem) _silverItem->Init(_priceInfo, parameters.priceIndex);
    if (_message)
        _message->SetText(app::L10n("buy_silver_for_gold_dialog_msg", core::ToStringGrouped(_priceInfo.silverAmount)));
    co_await NextFrame();
}

void BuySilverForGoldDialog::OnBuyPressed() {
    // With no app service or no StoreService the press does nothing, and the dialog stays open.
    auto* store = _appService ? _appService->Find<StoreService>() : nullptr;
    if (!store) return;
    // A pack with a goldCost of 40 is priced at 40 GOLD, whatever its silverAmount; the request
    // itself carries just the pack's id.
    account::Pay(*this,
                 account::Purchase<shop::SilverPurchaseResponse>{
                     .price = {MoneyType::GOLD, _priceInfo.goldCost},
                     .item = "silver",
                     .send = [this, store](auto reply) { store->BuySilverRequest(_priceInfo.id, std::move(reply)); },
                     .settled = [this](auto) { Close(); }});
}

}  // namespace mg::store
