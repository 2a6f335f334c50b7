// Asks whether to change gold for a pack of silver. It closes once the server has answered, whatever it said.
#pragma once

#include "protocol/cards/shop.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::store {

namespace shop = protocol::shop;

class SilverItem;

struct BuySilverForGoldDialogParameters {
    shop::SilverPrice priceInfo;
    int priceIndex = 0;
};

class BuySilverForGoldDialog : public ui::WindowWithParams<BuySilverForGoldDialogParameters> {
public:
    void OnBuyPressed();

private:
    void OnAwake() override;
    Routine InitCoroutine(WindowParameters parameters) override;

    Handle<SilverItem> _silverItem;
    Handle<Text> _message;

    shop::SilverPrice _priceInfo;
};

}  // namespace mg::store
