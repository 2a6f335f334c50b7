// The cells of the collectible store windows: one cosmetic for gems each, with its price, marked once it is owned. The
// skins and gold cards are drawn from the player's collection; one that the collection does not know shows the name
// that the server sent and leaves its pictures empty.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.hpp"
#include "protocol/cards/shop.hpp"
#include "protocol/table/card_model_fwd.hpp"
#include "ui/kit/lists/scroll_list.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::app {
class ThemeSwitcher;
}

namespace mg::ui {
class SpellCardView;
class UnitAvatar;
class UnitSkeletonContainer;
class UserAvatar;
}  // namespace mg::ui

namespace mg::store {

namespace shop = protocol::shop;
using CollectibleClickHandler = std::function<void(const shop::CollectibleStoreItemInfo&)>;

// What the list hands a cell.
struct CollectibleItemData {
    shop::CollectibleStoreItemInfo ItemInfo;
    CollectibleClickHandler OnClickHandler;
};

// What a skin's cell and dialog show of its card.
struct CollectibleSkinLook {
    std::string cardTitle;  // the sent name when the collection lacks the card
    std::string skinTitle;  // empty when the card has no such skin
    protocol::card::HeroClass heroClass{};
    bool isKnownCard = false;
};
// For a hero skin or a unit skin.
CollectibleSkinLook LookOfSkin(const shop::CollectibleStoreItemInfo& item);
// The spell's title, or the sent name.
std::string TitleOfGoldCard(const shop::CollectibleStoreItemInfo& item);

class CollectibleItemBase : public Component, public ui::IScrollItem {
public:
    void ScrollCellIndex(int) override {}
    void ScrollCellReturn() override {}
    // Anything but a CollectibleItemData is a mistake of the list.
    void ScrollCellContent(const std::any& item) override;
    // The cell's button.
    void OnItemClick();
    virtual void Init(const shop::CollectibleStoreItemInfo& itemInfo, CollectibleClickHandler onClickHandler);

    const shop::CollectibleStoreItemInfo& ItemInfo() const { return _itemInfo; }

protected:
    virtual void UpdateVisuals();

    Handle<Text> _cost;
    std::string _costTemplate;  // a text key, with the price as its argument
    Handle<app::ThemeSwitcher> _themeSwitcher;

private:
    shop::CollectibleStoreItemInfo _itemInfo;
    CollectibleClickHandler _onClickHandler;
};

// A skin in its card's figure, named after the skin, with the card's name below.
class CollectibleSkinItemBase : public CollectibleItemBase {
protected:
    void UpdateVisuals() override;
    virtual Handle<ui::UnitAvatar>& Avatar() = 0;
    virtual Handle<ui::UnitSkeletonContainer>& Skeleton() = 0;

    Handle<Text> _cardName, _skinName;  // "name" would name an object in a template
    Handle<app::ThemeSwitcher> _classThemeSwitcher;
};

class CollectibleUnitSkinItem : public CollectibleSkinItemBase {
    Handle<ui::UnitAvatar>& Avatar() override { return _unitAvatar; }
    Handle<ui::UnitSkeletonContainer>& Skeleton() override { return _unitSkeletonContainer; }

    Handle<ui::UnitAvatar> _unitAvatar;
    Handle<ui::UnitSkeletonContainer> _unitSkeletonContainer;
};

class CollectibleHeroSkinItem : public CollectibleSkinItemBase {
    Handle<ui::UnitAvatar>& Avatar() override { return _heroAvatar; }
    Handle<ui::UnitSkeletonContainer>& Skeleton() override { return _heroSkeletonContainer; }

    Handle<ui::UnitAvatar> _heroAvatar;
    Handle<ui::UnitSkeletonContainer> _heroSkeletonContainer;
};

class CollectibleGoldCardItem : public CollectibleItemBase {
    void UpdateVisuals() override;

    Handle<ui::SpellCardView> _spellCardView;
    Handle<Text> _missingName;  // may be absent
};

class CollectibleAvatarItem : public CollectibleItemBase {
public:
    void Init(const shop::CollectibleStoreItemInfo& itemInfo, CollectibleClickHandler onClickHandler) override;

private:
    void UpdateVisuals() override;

    Handle<ui::UserAvatar> _userAvatar;
    int _avatarFrameId = 0;
};

// Shows a gold card of the collection, or nothing and the sent name for one that it lacks.
void ShowGoldCard(ui::SpellCardView& view, Text* missingName, const shop::CollectibleStoreItemInfo& item);
// A skin's portrait and class, or nothing for a card that the collection lacks.
void ShowSkinAvatar(ui::UnitAvatar* avatar, app::ThemeSwitcher* classThemes, const CollectibleSkinLook& look,
                    const std::string& cardName, int skinNumber);

}  // namespace mg::store
