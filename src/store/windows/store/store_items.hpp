// The tiles of goods inside the store's sections: what the goods are, what they cost, and what a press on them opens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/sprite.hpp"
#include "engine/scene/component.hpp"
#include "protocol/account/action.hpp"
#include "protocol/account/payment.hpp"
#include "protocol/cards/cards_fwd.hpp"
#include "protocol/cards/shop.hpp"
#include "ui/windows/seams.hpp"
#include "ui/windows/window_type.hpp"

namespace mg::inline engine {
class Image;
class Text;
}  // namespace mg::inline engine

namespace mg::app {
class LocalizedText;
class ThemeSwitcher;
}

namespace mg::ui {
class LevelProgress;
class LockItemManager;
class TextTimer;
class UnitAvatar;
class WindowsManager;
}  // namespace mg::ui

namespace mg::account {
class PaymentService;
class PurchasingMicroService;
}  // namespace mg::account

namespace mg::game {
class GameCardService;
}

namespace mg::store {

namespace shop = protocol::shop;

class ActionDailyBonusNetworkMicroService;
class CollectibleItemsMicroService;
class DailyBonusAwardItem;

// A press anywhere on the tile runs the kind's action; the template binds its button to OnItemPressed.
class StoreItem : public Component {
public:
    virtual void OnItemPressed() {}

protected:
    void OnAwake() override;
    ui::WindowsManager* Windows() const;

    Handle<ui::WindowsManager> _windowsManager;
};

// The index-th picture, the last one beyond the end, none of an empty list.
Sprite PictureByIndex(const std::vector<Sprite>& pictures, int index);

class AmplificationItem : public StoreItem {
public:
    void Init(const shop::AmplificationInfo& info);
    void OnItemPressed() override;

    const shop::AmplificationInfo& Info() const { return _info; }

private:
    void OnAwake() override;
    void UpdateState();

    Handle<app::LocalizedText> _title;  // in capitals
    Handle<Text> _description;
    Handle<Text> _cost;
    Handle<Text> _ordinaryCost;
    Handle<SceneObject> _ordinaryCostContainer;
    Handle<ui::TextTimer> _timer;
    Handle<SceneObject> _iconRoot;
    Handle<app::ThemeSwitcher> _themeSwitcher;

    shop::AmplificationInfo _info;
};

class SafeItem : public StoreItem {
public:
    void Init(const shop::SafeInfo& info);
    void OnItemPressed() override;

    const shop::SafeInfo& Info() const { return _safeInfo; }

private:
    Handle<app::LocalizedText> _title;  // in capitals
    Handle<Text> _cost;
    Handle<SceneObject> _safeAnimRoot;

    shop::SafeInfo _safeInfo;
};

class SilverItem : public StoreItem {
public:
    void Init(const shop::SilverPrice& info, int priceIndex);
    void OnItemPressed() override;

private:
    Handle<Text> _cost;
    Handle<Text> _value;
    Handle<Image> _amountIconImage;
    std::vector<Sprite> _amountIcons;

    shop::SilverPrice _priceInfo;
    int _priceIndex = 0;
};

// A pack of gold or gems for real money.
class PurchasableItem : public StoreItem {
public:
    void Init(account::PaymentService& paymentService, const protocol::payment::PaymentSystemPrice& info,
              int priceIndex);
    void OnItemPressed() override;

private:
    ui::PurchasableContentType _contentType = ui::PurchasableContentType::GOLD;
    Handle<Text> _cost;
    Handle<Text> _value;
    Handle<SceneObject> _bonusPlate;
    Handle<Text> _bonusValue;
    Handle<Image> _amountIconImage;
    std::vector<Sprite> _amountIcons;
    std::string _bonusValueLabelTemplate;

    protocol::payment::PaymentSystemPrice _priceInfo;
    Handle<account::PaymentService> _paymentService;
    Handle<account::PurchasingMicroService> _purchasingMicroService;
};

class TrainItem : public StoreItem {
public:
    enum class ThemesList { TrainForAds, TrainForSilver };

    void Init(const shop::UserTrainingCardInfo& info);
    void OnItemPressed() override;

    std::int64_t TrainId() const { return _info.trainingCardId; }
    const shop::UserTrainingCardInfo& Info() const { return _info; }

private:
    void OnAwake() override;
    Routine RefreshLevelLater(protocol::cards::UnitCardInfo card);

    Handle<ui::UnitAvatar> _avatar;
    Handle<ui::LevelProgress> _level;
    Handle<Text> _unitName;
    Handle<Text> _cost;
    Handle<ui::LockItemManager> _lockItemManager;
    Handle<app::ThemeSwitcher> _themeSwitcher;

    shop::UserTrainingCardInfo _info;
    Handle<game::GameCardService> _gameCardService;
};

// The entry to one kind of collectible goods, with the count of those the player lacks.
class CollectibleStoreItem : public StoreItem {
public:
    void Init(ui::WindowsManager& windowsManager, CollectibleItemsMicroService& collectibleItemsMicroService);
    void OnItemPressed() override;

    shop::CollectibleStoreItemInfo::CollectibleStoreItemType ItemType() const { return _itemType; }
    int Counter() const { return _counter; }

private:
    void UpdateCounter();

    shop::CollectibleStoreItemInfo::CollectibleStoreItemType _itemType{};
    Handle<Text> _counterLabel;
    ui::WindowType _openWindowType{};

    Handle<CollectibleItemsMicroService> _collectibleItemsMicroService;
    bool _wasInit = false;
    int _counter = 0;
};

// The daily bonus's next award, for a store that places it.
class DailyBonusItem : public StoreItem {
public:
    void Init(ActionDailyBonusNetworkMicroService& dailyBonusNetworkMicroService);
    void OnItemPressed() override;
    void UpdateTimer(std::int64_t nextAwardTimeout);

    // The first available award, else the first not yet available, else the last picked up; null without any.
    static const protocol::action::UserLoginAwardInfo* AwardToShow(
        const protocol::List<protocol::action::UserLoginAwardInfo>& awards);

private:
    void Show();

    Handle<DailyBonusAwardItem> _item;
    Handle<ui::TextTimer> _timer;
    Handle<ActionDailyBonusNetworkMicroService> _dailyBonusNetworkMicroService;
};

// Goods without a section of their own.
class StockItem : public Component {
public:
    void Init() {}
};

}  // namespace mg::store
