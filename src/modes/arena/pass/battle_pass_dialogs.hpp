// The two purchases of the battle pass: the next level for gold, and the paid track through the platform's store.
#pragma once

#include <string>

#include "protocol/account/payment.hpp"
#include "protocol/modes/arena.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::app {
class ThemeSwitcher;
}

namespace mg::account {
class PurchasingMicroService;
}

namespace mg::modes {

class BattlePassRewardSet;
class GameArenaService;

struct BattlePassBuyNextLevelParameters {
    protocol::arena::UserBattlePassAwardInfo info;  // the award of the level bought
    bool isFreeReward = false;
};

// Sells the next level for gold at the season's price, showing the award that it brings.
class BattlePassBuyNextLevelDialog : public ui::WindowWithParams<BattlePassBuyNextLevelParameters> {
public:
    void OnBuyNextBattlePassLevelClicked();

private:
    void OnAwake() override;
    Routine InitCoroutine(WindowParameters parameters) override;
    int NextLevelGoldCost() const;

    Handle<BattlePassRewardSet> _rewards;
    Handle<Text> _price;
    Handle<Text> _rewardDescription;
    Handle<app::ThemeSwitcher> _rewardTypeThemeSwitcher;
    protocol::arena::UserBattlePassAwardInfo _info;
    Handle<GameArenaService> _gameArenaService;
};

struct BattlePassPurchaseParameters {
    protocol::payment::PaymentSystemPrice BattlePassPrice;
    std::string ContentName;  // what the payment service sells: the season's paid track
};

// Sells the paid track, and closes once the server says that it is unblocked.
class BattlePassPurchaseDialog : public ui::WindowWithParams<BattlePassPurchaseParameters> {
public:
    bool CreateBackgroundSnapshot() const override { return true; }
    void OnPurchaseButtonPressed();

private:
    void OnAwake() override;
    Routine InitCoroutine(WindowParameters parameters) override;

    Handle<Text> _priceLabel;
    Handle<account::PurchasingMicroService> _purchasingMicroService;
    protocol::payment::PaymentSystemPrice _battlePassPrice;
    std::string _battlePassContentName;
};

}  // namespace mg::modes
