/*
 * Shows what a safe costs and may contain, then sells it for gold and opens it. InitCoroutine
 * fills in the labels and keeps the type and cost, which the buy button uses later. The purchase
 * goes through account::Pay, which is given the request to send and the steps to run around it.
 * Once paid, this window closes and the safe window takes over with the rewards from the reply.
 */
#include "store/windows/buy/buy_safe_window.hpp"

#include <cmath>

#include <fmt/format.h>

#include "account/profile/spend.hpp"
#include "app/analytics/analytics.hpp"
#include "app/localization/l10n.hpp"
#include "app/localization/localized_text.hpp"
#include "core/logging/log_service.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/currency_format.hpp"
#include "engine/text/text.hpp"
#include "game/rewards/rewards_creators.hpp"
#include "game/rewards/safe_window_parameters.hpp"
#include "net/hub/app_service.hpp"
#include "protocol/account/money.hpp"
#include "store/service/store_service.hpp"
#include "store/windows/store/store_pictures.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::store {

MG_COMPONENT(BuySafeWindow, ui::Window, _title, _costLabel, _unitExperience, _newCard, _silverBonus, _safeAnimRoot,
             OnBuySafeButtonClicked);

namespace {

const core::LogService kLog("STORE");

using protocol::money::MoneyType;

void SetLabel(const Handle<Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

// The safe window has no look of its own for the video safe, which the store never sells; it shows it plainly.
game::SafeWindowParameters::RewardType SafeKind(shop::SafeType type) {
    // Handled before the general conversion, so that ToRewardType is not asked about this type.
    if (type == shop::SafeType::ADVERTISEMENT) return game::SafeWindowParameters::RewardType::Simple;
    return game::SafeWindowParameters::ToRewardType(type);
}

// The chance, sent in thousandths, to one decimal and as the player's country writes it: 0,5 in Russian, 3 not 3.0.
std::string ChanceText(std::int64_t thousandths) {
    // Rounding happens once, on whole tenths: 1250 gives 12.5, which lround takes away from zero
    // to 13, so the text is 1.3 with a point as separator. 2960 gives 30 and is shown as 3.
    const long tenths = std::lround(double(thousandths) / 100.0);
    std::string text = std::to_string(tenths / 10);
    // A zero remainder leaves out the separator as well as the digit.
    if (tenths % 10 != 0)
        text += CurrencyFormat::Current().decimalSeparator + std::to_string(std::abs(tenths % 10));
    return text;
}

}  // namespace

void BuySafeWindow::OnAwake() {
    Window::OnAwake();
    playOpenSound = true;
    playCloseSound = true;
    if (_appService) _storeService = _appService->Find<StoreService>();
}

Routine BuySafeWindow::InitCoroutine(WindowParameters parameters) {
    const shop::SafeInfo& info = parameters.Info;
    // Type and cost are copied into the window because the parameters end with this coroutine,
    // while the button is pressed later.
    _type = info.type;
    _cost = info.goldCost;
    if (_safeAnimRoot) PlaceSafePicture(_type, *_safeAnimRoot);
    if (_title) _title->SetText(app::L10n(fmt::format("safe_type_{}", EnumName(_type))));
    SetLabel(_costLabel, app::L10n("buy_safe_window_btn_buy", info.goldCost));
    SetLabel(_unitExperience, app::L10n("buy_safe_window_info_unit_experience", info.cardNumbers, info.cardExperience));
    // The chance arrives here already as text, so the localized string needs no number format of
    // its own.
    SetLabel(_newCard, app::L10n("buy_safe_window_info_can_receive_new_card", ChanceText(info.newCardChance)));
    SetLabel(_silverBonus, app::L10n("buy_safe_window_info_silver_bonus", info.silverBonus));
    co_await NextFrame();
}

void BuySafeWindow::OnBuySafeButtonClicked() {
    // Checked before the payment starts, because the send step below uses the service without
    // asking again.
    if (!_storeService) return;
    account::Pay(*this,
                 account::Purchase<shop::BuySafeResponse>{
                     .price = {MoneyType::GOLD, _cost},
                     .item = app::Analytics::ITEM_NAME_SAFE(_type),
                     .send = [this](auto reply) { _storeService->BuySafeRequest(_type, std::move(reply)); },
                     .paid =
                         [this](const shop::BuySafeResponse& response) {
                             // Closing comes first, so the safe window is opened after this one
                             // has been told to go.
                             Close();
                             // A missing safe does not stop the flow: the safe window still opens,
                             // and its look falls back to the type that was bought.
                             if (!response.openedSafe) kLog.LogWarning("The bought safe came without its contents");
                             if (_windowsManager) {
                                 // When the reply names the opened safe, its type decides the
                                 // look, even if it differs from the type asked for.
                                 _windowsManager->OpenWindow(
                                     ui::WindowType::Safe,
                                     game::SafeWindowParameters{
                                         .Rewards = game::RewardsCreators::CreateRewardsList(response),
                                         .Type = SafeKind(response.openedSafe ? response.openedSafe->type : _type)});
                             }
                         },
                     .beforeStore = [this] { Close(); },
                     .refusalLog = "Can't buy safe: "});
}

}  // namespace mg::store
