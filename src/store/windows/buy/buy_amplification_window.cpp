/*
 * Sells one amplification and keeps showing how it stands against the one the player has running.
 * The profile's Amplification value is the shared state: the window subscribes to it on waking,
 * and a change refreshes the timer and theme. A purchase therefore needs no success handler here.
 * InitCoroutine fills in the texts and creates a button for each price; a button finds the window
 * among its parents and passes its price id and cost back to it.
 */
#include "store/windows/buy/buy_amplification_window.hpp"

#include <fmt/format.h>

#include "account/profile/spend.hpp"
#include "account/profile/user_profile.hpp"
#include "app/analytics/analytics.hpp"
#include "app/localization/l10n.hpp"
#include "app/localization/localized_text.hpp"
#include "app/themes/theme_switcher.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"
#include "net/hub/app_service.hpp"
#include "protocol/account/money.hpp"
#include "store/service/store_service.hpp"
#include "store/windows/store/store_pictures.hpp"
#include "ui/kit/text_timer.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::store {

MG_COMPONENT(BuyAmplificationWindow, ui::Window, _nameLabel, _description, _silverBonus, _expBonus, _energyRestoreBonus,
             _energyVolumeBonus, _autoBattleBonus, _pricesContent, _timer, _iconRoot, _priceButtonTemplate,
             _themeSwitcher);
MG_COMPONENT(AmplificationPriceButton, Component, _price, _duration, OnBuyButtonClicked);

namespace {

using protocol::money::MoneyType;

void SetLabel(const Handle<Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

std::string TypeName(shop::AmplificationType type) {
    return core::ToUpper(app::L10n(fmt::format("amplification_type_{}", EnumName(type))));
}

}  // namespace

void BuyAmplificationWindow::OnAwake() {
    Window::OnAwake();
    playOpenSound = true;
    playCloseSound = true;
    if (_appService) _storeService = _appService->Find<StoreService>();
    account::UserProfile::Instance().Amplification.OnValueChanged.Subscribe(this, [this](auto) {
        UpdateTimer();
        // Passing IsActive() gives the "buy" look when the value changes to this amplification.
        // Opening the window passes false instead, so one already running then gets "active".
        UpdateTheme(IsActive());
    });
}

Routine BuyAmplificationWindow::InitCoroutine(WindowParameters parameters) {
    const shop::AmplificationInfo& info = parameters.Info;
    // Must be set before the timer and theme are updated below, as both compare it with the
    // running amplification.
    _type = info.type;
    if (_nameLabel) _nameLabel->SetText(app::L10n(fmt::format("amplification_type_{}", EnumName(_type))));
    // The whole key is put in lower case, while the name's key above keeps the enum name as it is.
    SetLabel(_description, app::L10n(core::ToLower(fmt::format("amplification_{}_description", EnumName(_type)))));
    // What this amplification does not change is left out.
    const auto bonus = [](const Handle<Text>& label, std::string_view key, int value) {
        if (!label) return;
        // A bonus of 0 hides its label, and a later non-zero value would show it again.
        label->Object().SetActive(value != 0);
        label->SetText(app::L10n(key, value));
    };
    bonus(_silverBonus, "buy_amplification_window_bonus_info_money_bonus", info.adventureMoneyBonus);
    bonus(_expBonus, "buy_amplification_window_bonus_info_experience_bonus", info.adventureExpBonus);
    bonus(_energyRestoreBonus, "buy_amplification_window_bonus_info_user_game_energy_speed_bonus",
          info.userGameEnergySpeedBonus);
    bonus(_energyVolumeBonus, "buy_amplification_window_bonus_info_additional_user_game_energy",
          info.additionalUserGameEnergy);
    bonus(_autoBattleBonus, "buy_amplification_window_bonus_info_auto_battle_decrease_cost_rate",
          info.adventureAutoBattleDecreaseCostRate);
    if (_pricesContent) {
        for (std::size_t i = 0; i < info.prices.size(); ++i) {
            // Created under the content, since the button searches its parents for the window when
            // it wakes.
            auto& button = _priceButtonTemplate.Instantiate<AmplificationPriceButton>(_pricesContent.Get());
            button.Object().name = fmt::format("Price{}", i + 1);
            button.Init(info.prices[i]);
        }
    }
    UpdateTimer();
    UpdateTheme(false);
    if (_iconRoot) PlaceAmplificationPicture(_type, *_iconRoot);
    co_await NextFrame();
}

bool BuyAmplificationWindow::IsActive() const {
    const auto& amplification = account::UserProfile::Instance().Amplification;
    // HasActive is asked first, so a value left without a running amplification does not count.
    return amplification.HasActive() && amplification.Value() == _type;
}

bool BuyAmplificationWindow::IsStrongerActive() const {
    const auto& amplification = account::UserProfile::Instance().Amplification;
    // Relies on the enum being ordered from weaker to stronger: with WEAK on sale, any running
    // type of a higher value blocks it.
    return amplification.HasActive() && _type < amplification.Value();
}

bool BuyAmplificationWindow::CanBuy() const {
    // A running amplification may be bought again unless it is WEAK, and nothing may be bought
    // below a stronger one.
    return !IsStrongerActive() && !(_type == shop::AmplificationType::WEAK && IsActive());
}

void BuyAmplificationWindow::UpdateTimer() {
    if (!_timer) return;
    const bool active = IsActive();
    _timer->SetActive(active);
    // The timer starts only while this amplification runs; otherwise it is just hidden.
    if (active) _timer->StartTimer(account::UserProfile::Instance().Amplification.DurationInMillis());
}

void BuyAmplificationWindow::UpdateTheme(bool isAmplificationBought) {
    if (!_themeSwitcher) return;
    // The first entry is the state and the second, if there is one, says that buying is open. A
    // running WEAK gives "active" alone, a stronger type running gives "active" and "can_buy", and
    // an idle one under a stronger gives only the empty theme.
    std::vector<std::string> themes;
    if (isAmplificationBought)
        themes.emplace_back("buy");
    else if (IsActive())
        themes.emplace_back("active");
    else
        themes.emplace_back("");
    if (CanBuy()) themes.emplace_back("can_buy");
    // Returns to the plain look first, so that a second purchase in a row also goes from plain to
    // "buy".
    if (isAmplificationBought) _themeSwitcher->ApplyTheme("");
    _themeSwitcher->ApplyTheme(themes);
}

void BuyAmplificationWindow::OnBuyButtonClicked(int priceId, int cost) {
    auto& profile = account::UserProfile::Instance();
    const account::Price price{MoneyType::GOLD, cost};
    // The gold is checked before the stronger amplification, so without enough of it the toast
    // below is not reached. The callback handed over closes this window.
    if (!account::Afford(*this, price, [this] { Close(); })) return;
    if (IsStrongerActive()) {
        if (_windowsManager) {
            _windowsManager->ShowToast(
                app::L10n("buy_amplification_window_toast_already_activated", TypeName(profile.Amplification.Value())));
        }
        return;
    }
    if (!_storeService) return;
    // The request carries only the price id; the cost is used on this side, for the payment. No
    // paid handler is given, so the window stays open and follows the profile's value.
    account::Pay(*this, account::Purchase<shop::BuyGameAmplificationResponse>{
                            .price = price,
                            .item = app::Analytics::ITEM_NAME_GAME_AMPLIFICATION(_type),
                            .send = [this, priceId](auto reply) {
                                _storeService->BuyGameAmplificationRequest(priceId, std::move(reply));
                            }});
}

// Price button

void AmplificationPriceButton::OnAwake() {
    _window = Object().FindInParents<BuyAmplificationWindow>();
}

void AmplificationPriceButton::Init(const shop::AmplificationPriceInfo& info) {
    // Both values are kept because the press comes later and has to send the same price that the
    // label shows.
    _priceId = info.priceId;
    _cost = info.bonusGoldCost;
    SetLabel(_price, core::ToStringGrouped(_cost));
    // The duration is shown in units of 24, so a durationTime of 72 reads as 3.
    SetLabel(_duration, app::L10n("buy_amplification_window_price_button", info.durationTime / 24));
}

void AmplificationPriceButton::OnBuyButtonClicked() {
    // A button created outside such a window has nothing to report to, and its press does nothing.
    if (_window) _window->OnBuyButtonClicked(_priceId, _cost);
}

}  // namespace mg::store
