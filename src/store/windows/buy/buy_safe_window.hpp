// Sells a safe for gold: what is inside, and the price. Once bought it closes, and the safe opens.
#pragma once

#include "protocol/cards/shop.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::app {
class LocalizedText;
}

namespace mg::store {

namespace shop = protocol::shop;

class StoreService;

struct BuySafeWindowParameters {
    shop::SafeInfo Info;
};

class BuySafeWindow : public ui::WindowWithParams<BuySafeWindowParameters> {
public:
    bool DisableWhenClose() const override { return false; }

    void OnBuySafeButtonClicked();

private:
    void OnAwake() override;
    Routine InitCoroutine(WindowParameters parameters) override;

    Handle<app::LocalizedText> _title;  // in capitals
    Handle<Text> _costLabel;
    Handle<Text> _unitExperience;
    Handle<Text> _newCard;
    Handle<Text> _silverBonus;
    Handle<SceneObject> _safeAnimRoot;

    Handle<StoreService> _storeService;
    shop::SafeType _type = shop::SafeType::COMMON;
    int _cost = 0;
};

}  // namespace mg::store
