/*
 * Shows the theme and the message of the missing currency, and runs the buy action on request.
 */
#include "ui/windows/dialogs/not_enough_money_dialog.hpp"

#include "app/localization/l10n.hpp"
#include "app/themes/theme_switcher.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"

namespace mg::ui {

MG_COMPONENT(NotEnoughMoneyDialog, Window, _message, _themeSwitcher, OnBuyButtonClicked);

Routine NotEnoughMoneyDialog::InitCoroutine(WindowParameters parameters) {
    _onBuyAction = std::move(parameters.onBuyAction);
    // The lower-case name serves twice: "silver" selects that theme and the text
    // "not_enough_money_dialog_msg_silver", so a new currency needs both.
    const std::string currency = core::ToLower(EnumName(parameters.type));
    _themeSwitcher->ApplyTheme(currency);
    _message->SetText(app::L10n("not_enough_money_dialog_msg_" + currency));
    co_return;
}

void NotEnoughMoneyDialog::OnBuyButtonClicked() {
    // Runs while this dialog is still open.
    if (_onBuyAction) _onBuyAction();
    Close();
}

}  // namespace mg::ui
