// Tells the player which currency is short, and offers the way to more.
#pragma once

#include <functional>

#include "protocol/account/money_fwd.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::app {
class ThemeSwitcher;
}

namespace mg::ui {

struct NotEnoughMoneyParameters {
    protocol::money::MoneyType type = protocol::money::MoneyType::SILVER;
    std::function<void()> onBuyAction;
};

class NotEnoughMoneyDialog : public WindowWithParams<NotEnoughMoneyParameters> {
public:
    bool IsTopPopup() const override { return true; }

    void OnBuyButtonClicked();

private:
    Routine InitCoroutine(WindowParameters parameters) override;

    Handle<Text> _message;
    Handle<app::ThemeSwitcher> _themeSwitcher;

    std::function<void()> _onBuyAction;
};

}  // namespace mg::ui
