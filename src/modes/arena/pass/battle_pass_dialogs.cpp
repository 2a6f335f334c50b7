/*
 * Runs two purchase dialogs that finish in different ways. The level dialog pays gold through
 * account::Pay and closes once an answer comes back. The paid-track dialog only hands its price
 * and content name to the purchasing service, and closes later, when the arena service raises
 * OnPurchaseBattlePass. Both look their services up in OnAwake, and a press without the needed one
 * only logs a warning.
 */
#include "modes/arena/pass/battle_pass_dialogs.hpp"

#include <fmt/format.h>

#include "account/payment/payment_service.hpp"
#include "account/payment/payment_utils.hpp"
#include "account/payment/product_info_micro_service.hpp"
#include "account/payment/purchasing_micro_service.hpp"
#include "account/profile/spend.hpp"
#include "app/localization/l10n.hpp"
#include "app/themes/theme_switcher.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"
#include "modes/arena/pass/battle_pass_reward_items.hpp"
#include "modes/arena/service/game_arena_service.hpp"
#include "net/hub/app_service.hpp"
#include "protocol/account/money.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::modes {

MG_COMPONENT(BattlePassBuyNextLevelDialog, ui::Window, _rewards, _price, _rewardDescription, _rewardTypeThemeSwitcher,
             OnBuyNextBattlePassLevelClicked);
MG_COMPONENT(BattlePassPurchaseDialog, ui::Window, _priceLabel, OnPurchaseButtonPressed);

namespace {

using protocol::money::MoneyType;

}  // namespace

void BattlePassBuyNextLevelDialog::OnAwake() {
    Window::OnAwake();
    if (_appService) _gameArenaService = _appService->Find<GameArenaService>();
}

// Asked at each use, once for the label on opening and again on a press, so the charge follows the
// season's figure at that moment. It is 0 without an arena service or a season.
int BattlePassBuyNextLevelDialog::NextLevelGoldCost() const {
    const auto* season = _gameArenaService ? _gameArenaService->SeasonInfo() : nullptr;
    return season ? season->nextLevelGoldCost : 0;
}

Routine BattlePassBuyNextLevelDialog::InitCoroutine(WindowParameters parameters) {
    _info = parameters.info;
    if (_rewardTypeThemeSwitcher) _rewardTypeThemeSwitcher->ApplyTheme(parameters.isFreeReward ? "free" : "paid");
    if (_price) _price->SetLiteral(core::ToStringGrouped(NextLevelGoldCost()));
    // The member is passed and not the parameter, since the parameter goes away with the coroutine
    // while _info lives as long as the dialog.
    auto* item = _rewards ? _rewards->Init(_info) : nullptr;
    if (_rewardDescription) _rewardDescription->SetText(item ? item->Description() : "");
    // The first description is set directly above; the subscription brings only later changes.
    if (item) {
        item->OnDescriptionChanged.Subscribe(this, [this](const std::string& description) {
            if (_rewardDescription) _rewardDescription->SetText(description);
        });
    }
    // This co_await is also what makes the function a coroutine, so it cannot simply be dropped.
    co_await NextFrame();
}

void BattlePassBuyNextLevelDialog::OnBuyNextBattlePassLevelClicked() {
    if (!_gameArenaService) return LogWarning("No arena service to buy the next battle pass level");
    account::Pay(*this,
                 account::Purchase<protocol::arena::OperationResult>{
                     .price = {MoneyType::GOLD, NextLevelGoldCost()},
                     .item = "next_battle_pass_level",
                     .send = [this](auto reply) { _gameArenaService->BuyNextBattlePassLevelRequest(std::move(reply)); },
                     // No answer at all: the overlay is down, and the dialog stays for another try or the back key.
                     .settled =
                         [this](const auto* result) {
                             if (result) Close();
                         }});
}

void BattlePassPurchaseDialog::OnAwake() {
    Window::OnAwake();
    auto* payments = _appService ? _appService->Find<account::PaymentService>() : nullptr;
    if (payments) _purchasingMicroService = payments->GetMicroService<account::PurchasingMicroService>();
    auto* arena = _appService ? _appService->Find<GameArenaService>() : nullptr;
    // Closing hangs on this event and not on the button, because a press only starts the purchase.
    if (arena) arena->OnPurchaseBattlePass.Subscribe(this, [this] { Close(); });
}

Routine BattlePassPurchaseDialog::InitCoroutine(WindowParameters parameters) {
    _battlePassPrice = std::move(parameters.BattlePassPrice);
    _battlePassContentName = std::move(parameters.ContentName);
    auto* payments = _appService ? _appService->Find<account::PaymentService>() : nullptr;
    auto* products = payments ? payments->GetMicroService<account::ProductInfoMicroService>() : nullptr;
    // Uses the member, since the parameter's price has been moved from. The product stays null
    // without the payment or product service, and the label is then built from the price and that
    // null.
    const auto* product = products ? products->GetProduct(_battlePassPrice.productId) : nullptr;
    if (_priceLabel) _priceLabel->SetLiteral(account::PaymentUtils::CreateCostLabel(_battlePassPrice, product));
    co_await NextFrame();
}

void BattlePassPurchaseDialog::OnPurchaseButtonPressed() {
    if (!_purchasingMicroService) return LogWarning("No payment service to buy the battle pass");
    _purchasingMicroService->InitiatePurchase(_battlePassPrice, _battlePassContentName);
}

}  // namespace mg::modes
