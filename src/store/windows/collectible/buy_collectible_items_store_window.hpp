// The store's windows of cosmetics for gems, one kind to a window: every item on offer, owned ones marked. A press on
// an item that is not owned asks first, checks the gems, buys it, and plays it out in the safe window.
#pragma once

#include "protocol/cards/shop.hpp"
#include "ui/windows/dialogs/simple_dialog.hpp"
#include "ui/windows/window.hpp"

namespace mg::ui {
class ScrollList;
}

namespace mg::store {

class CollectibleItemDialog;
class CollectibleItemsMicroService;

class BuyCollectibleItemsStoreWindowBase : public ui::Window {
public:
    using ItemType = protocol::shop::CollectibleStoreItemInfo::CollectibleStoreItemType;

    virtual ItemType ItemsType() const = 0;
    // An owned item does nothing; another is offered in the window's dialog.
    virtual void HandleItemClick(const protocol::shop::CollectibleStoreItemInfo& clickedItem);
    void BuyCollectibleItemConfirmDialogResultHandler(ui::SimpleDialog::CloseResult result,
                                                      const protocol::shop::CollectibleStoreItemInfo& itemInfo);
    // Escape closes an open dialog before the window.
    void OnBackButtonPressed() override;

protected:
    void OnAwake() override;
    Routine InitCoroutine(std::any parameters) override;
    virtual CollectibleItemDialog& ConfirmDialog() const = 0;

private:
    void RebuildList();
    void TryToBuy(const protocol::shop::CollectibleStoreItemInfo& itemInfo);

    Handle<ui::ScrollList> _scrollList;
    Handle<SceneObject> _emptyState;  // may be absent
    CollectibleItemsMicroService* _collectibleItemsMicroService = nullptr;
};

class BuyCollectibleUnitSkinDialog;
class BuyCollectibleHeroSkinDialog;
class BuyCollectibleGoldCardDialog;
class BuyCollectibleAvatarDialog;

class BuyCollectibleUnitSkinStoreWindow : public BuyCollectibleItemsStoreWindowBase {
public:
    ItemType ItemsType() const override { return ItemType::UNIT_SKIN; }

private:
    CollectibleItemDialog& ConfirmDialog() const override;

    Handle<BuyCollectibleUnitSkinDialog> _buyCollectibleUnitSkinDialog;
};

class BuyCollectibleHeroSkinStoreWindow : public BuyCollectibleItemsStoreWindowBase {
public:
    ItemType ItemsType() const override { return ItemType::HERO_SKIN; }

private:
    CollectibleItemDialog& ConfirmDialog() const override;

    Handle<BuyCollectibleHeroSkinDialog> _buyCollectibleHeroSkinDialog;
};

class BuyCollectibleGoldCardsStoreWindow : public BuyCollectibleItemsStoreWindowBase {
public:
    ItemType ItemsType() const override { return ItemType::SPELL_SKIN; }

private:
    CollectibleItemDialog& ConfirmDialog() const override;

    Handle<BuyCollectibleGoldCardDialog> _buyCollectibleGoldCardDialog;
};

class BuyCollectibleAvatarsStoreWindow : public BuyCollectibleItemsStoreWindowBase {
public:
    ItemType ItemsType() const override { return ItemType::AVATAR; }

private:
    CollectibleItemDialog& ConfirmDialog() const override;

    Handle<BuyCollectibleAvatarDialog> _buyCollectibleAvatarDialog;
};

}  // namespace mg::store
