// The question that a collectible store window asks before it spends gems: the item, its price, and buy or not.
#pragma once

#include "protocol/cards/shop.hpp"
#include "ui/windows/dialogs/simple_dialog.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::app {
class ThemeSwitcher;
}

namespace mg::ui {
class SpellCardView;
class UnitAvatar;
class UserAvatar;
}  // namespace mg::ui

namespace mg::store {

class CollectibleItemDialog : public ui::SimpleDialog {
public:
    // Does nothing while it is showing already.
    void Show(const protocol::shop::CollectibleStoreItemInfo& itemInfo, CloseHandler closeHandler);

    // Kept until it is shown again.
    const protocol::shop::CollectibleStoreItemInfo& ItemInfo() const { return _itemInfo; }

protected:
    void OnShow() override;
    virtual const char* PriceKey() const = 0;
    // The message with its argument, if it has one.
    virtual std::string Message() const = 0;

    Handle<Text> _message, _costLabel;

private:
    protocol::shop::CollectibleStoreItemInfo _itemInfo;
};

class BuyCollectibleSkinDialogBase : public CollectibleItemDialog {
protected:
    void OnShow() override;
    virtual Handle<ui::UnitAvatar>& Avatar() = 0;

    Handle<app::ThemeSwitcher> _classThemeSwitcher;
};

class BuyCollectibleUnitSkinDialog : public BuyCollectibleSkinDialogBase {
    const char* PriceKey() const override { return "buy_collectible_unit_skin_dialog_price"; }
    std::string Message() const override;
    Handle<ui::UnitAvatar>& Avatar() override { return _unitAvatar; }

    Handle<ui::UnitAvatar> _unitAvatar;
};

class BuyCollectibleHeroSkinDialog : public BuyCollectibleSkinDialogBase {
    const char* PriceKey() const override { return "buy_collectible_hero_skin_dialog_price"; }
    std::string Message() const override;
    Handle<ui::UnitAvatar>& Avatar() override { return _heroAvatar; }

    Handle<ui::UnitAvatar> _heroAvatar;
};

class BuyCollectibleGoldCardDialog : public CollectibleItemDialog {
    void OnShow() override;
    const char* PriceKey() const override { return "buy_collectible_gold_card_dialog_price"; }
    std::string Message() const override;

    Handle<ui::SpellCardView> _spellCardView;
    Handle<Text> _missingName;  // may be absent
};

class BuyCollectibleAvatarDialog : public CollectibleItemDialog {
    void OnShow() override;
    const char* PriceKey() const override { return "buy_collectible_avatar_dialog_price"; }
    std::string Message() const override;

    Handle<ui::UserAvatar> _userAvatar;
};

}  // namespace mg::store
