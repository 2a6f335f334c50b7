// The coins store: the server's packs of challenge coins, each bought for gold, or the mini store when gold is short.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/sprite.hpp"
#include "engine/assets/template.hpp"
#include "protocol/modes/challenge.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Image;
class Text;
}  // namespace mg::inline engine

namespace mg::challenge {

class ChallengeCoinsPresenter;
class ChallengeMoneyMicroService;
class IChallengeState;

// One pack of the list. Its picture grows with its place.
class ChallengeCoinPriceItem : public Component {
public:
    void Init(const protocol::challenge::CoinPrice& coinPrice, int priceQuantityIndex);
    void OnPointerClicked() { OnClick.Raise(*this); }

    const protocol::challenge::CoinPrice& Price() const { return _price; }

    Event<ChallengeCoinPriceItem&> OnClick;

private:
    Handle<Text> _priceLabel;
    Handle<Text> _amountLabel;
    Handle<Image> _icon;
    std::vector<Sprite> _amountIcons;

    protocol::challenge::CoinPrice _price;
};

class BuyChallengeCoinsWindow : public ui::Window {
public:
    bool CreateBackgroundSnapshot() const override { return true; }

    void UpdateVisuals() { RebuildPriceList(); }

private:
    Routine InitCoroutine(std::any parameters) override;
    void RebuildPriceList();
    void BuyCoins(const protocol::challenge::CoinPrice& price);

    Handle<ChallengeCoinsPresenter> _coinsPresenter;
    Handle<SceneObject> _priceListContent;
    Template _priceItemPrefab;
    Handle<SceneObject> _emptyState;  // may be absent

    ChallengeMoneyMicroService* _moneyMicroService = nullptr;  // the service's, which outlives every window
    IChallengeState* _challengeState = nullptr;
};

}  // namespace mg::challenge
