// Sells an amplification: what it adds to the adventure, and one price button for each duration. It stays open after a
// purchase and shows the amplification running.
#pragma once

#include "engine/assets/template.hpp"
#include "protocol/cards/shop.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::app {
class LocalizedText;
class ThemeSwitcher;
}

namespace mg::ui {
class TextTimer;
}

namespace mg::store {

namespace shop = protocol::shop;

class StoreService;

struct BuyAmplificationWindowParameters {
    shop::AmplificationInfo Info;
};

class BuyAmplificationWindow : public ui::WindowWithParams<BuyAmplificationWindowParameters> {
public:
    bool DisableWhenClose() const override { return false; }

    void OnBuyButtonClicked(int priceId, int cost);

private:
    void OnAwake() override;
    Routine InitCoroutine(WindowParameters parameters) override;
    // Which of the player's amplifications this one is beside.
    bool IsActive() const;
    bool IsStrongerActive() const;
    bool CanBuy() const;
    void UpdateTimer();
    void UpdateTheme(bool isAmplificationBought);

    Handle<app::LocalizedText> _nameLabel;  // in capitals
    Handle<Text> _description;
    Handle<Text> _silverBonus;
    Handle<Text> _expBonus;
    Handle<Text> _energyRestoreBonus;
    Handle<Text> _energyVolumeBonus;
    Handle<Text> _autoBattleBonus;
    Handle<SceneObject> _pricesContent;
    Handle<ui::TextTimer> _timer;
    Handle<SceneObject> _iconRoot;
    Template _priceButtonTemplate;
    Handle<app::ThemeSwitcher> _themeSwitcher;

    Handle<StoreService> _storeService;
    shop::AmplificationType _type = shop::AmplificationType::WEAK;
};

// One duration of an amplification, and what it costs now.
class AmplificationPriceButton : public Component {
public:
    void Init(const shop::AmplificationPriceInfo& info);
    void OnBuyButtonClicked();

    int Cost() const { return _cost; }

private:
    void OnAwake() override;

    Handle<Text> _price;
    Handle<Text> _duration;
    int _priceId = 0;
    int _cost = 0;
    Handle<BuyAmplificationWindow> _window;
};

}  // namespace mg::store
