#include "store/windows/buy/buy_silver_for_gold_dialog.hpp"

#include "account/profile/user_profile.hpp"
#include "app/analytics/analytics.hpp"
#include "app/localization/l10n.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"
#include "net/hub/app_service.hpp"
#include "protocol/account/money.hpp"
#include "protocol/codec/container.hpp"
#include "store/service/store_service.hpp"
#include "store/windows/buy/refusal.hpp"
#include "store/windows/store/store_items.hpp"
#include "ui/windows/progress.hpp"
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
    if (account::UserProfile::Instance().Gold.Value() < _priceInfo.goldCost) {
        if (_windowsManager) _windowsManager->ShowNotEnoughMoneyDialog(MoneyType::GOLD);
        return;
    }
    auto* store = _appService ? _appService->Find<StoreService>() : nullptr;
    if (!store) return;
    const int goldCost = _priceInfo.goldCost;
    store->BuySilverRequest(
        _priceInfo.id, ui::WithProgress(this, [this, goldCost](const shop::SilverPurchaseResponse* response) {
            if (response && protocol::IsOk(*response)) {
                app::Analytics::LogEventSpendVirtualCurrency("silver", core::ToStringLower(MoneyType::GOLD), goldCost);
            } else if (response && _windowsManager) {
                _windowsManager->ShowToast(ErrorText(*response));
            }
            Close();
        }));
}

}  // namespace mg::store
