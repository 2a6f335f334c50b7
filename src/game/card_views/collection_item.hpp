// The small view of one card that the card lists show, the deck constructor's slots hold, and a drag carries. Its base
// keeps the record, the chosen mark, the lock, the click, and the long tap that turns a scroll of its list into a drag
// of the card.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "engine/input/pointer.hpp"
#include "engine/scene/component.hpp"
#include "game/cards/card_records.hpp"
#include "ui/kit/lists/scroll_list.hpp"

namespace mg::inline engine {
class Image;
class Text;
}  // namespace mg::inline engine

namespace mg::app {
class ThemeSwitcher;
}

namespace mg::ui {
class LevelProgress;
class LockItemManager;
class SpellCardView;
class UnitAvatar;
class UnitStats;
}  // namespace mg::ui

namespace mg::game {

// One card of the collection, or none.
using CardRecord = std::variant<std::monostate, HeroCardPtr, UnitCardPtr, SpellCardPtr>;

// The card's name; empty for none.
std::string CardNameOf(const CardRecord& record);

class CollectionItem : public Component,
                       public IDragHandler,
                       public ui::IScrollItem,
                       public ui::IScrollItemReturnToPoolCallback {
public:
    // A list's entry. Its creator owns it; an item refers to it while it shows it.
    struct ItemData {
        std::string CardName;
        CardRecord Data;
        Action OnClickAction;                             // none opens the card's info window
        std::function<bool()> DragModeAvailabilityChecker;  // asked before a drag starts; none allows it
        std::function<void(Vec2)> OnLongTap;              // a drag starts, at the item's own position
        std::function<void(Vec2)> OnDrag;
        Action OnPointerUp;
        bool IsChoosed = false;  // the card is in the deck
        bool IsDraggable = false;
    };
    using ItemDataPtr = std::shared_ptr<ItemData>;

    protocol::cards::CardType Type{};

    const std::string& Name() const { return _name; }
    const CardRecord& Data() const { return _data; }
    const ItemDataPtr& GetItemData() const { return _itemData; }
    virtual bool IsLocked() const { return _isLocked; }
    virtual void SetLocked(bool locked) { _isLocked = locked; }

    void Init(ItemDataPtr itemData);
    // A bare record: the item draws it, opens its info window on a click and cannot be dragged.
    void Init(CardRecord record);
    void SetChoosed(bool isChoosed);
    virtual void UpdateInfo() {}
    virtual void Clear();
    virtual void OnClick();

    // The gestures of the item's PointerHandler, with points in world space.
    bool CanStartDrag() const;
    void OnLongTap();
    void OnPointerDrag(Vec2 position);
    void OnPointerUp(Vec2 position);
    bool IsDragModeActivated() const { return _isDragModeActivated; }

    // The list scrolls under the item unless the card is being dragged.
    void OnPotentialDrag(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    void ScrollCellContent(const std::any& item) override;
    void ScrollCellReturn() override { Clear(); }
    void ReturnObjectToPool(SceneObject&) override { Clear(); }

protected:
    void SetName(std::string name) { _name = std::move(name); }
    // The manager on the item, found once.
    ui::LockItemManager& LockItems();

    Handle<ui::LevelProgress> _level;  // not on hero items
    Handle<SceneObject> _choosed;      // may be absent

private:
    IDragHandler* Scroll() const;

    std::string _name;
    CardRecord _data;
    Action _onClickAction;
    ItemDataPtr _itemData;
    bool _isLocked = false;
    bool _isDragModeActivated = false;
    Handle<ui::LockItemManager> _lockItemManager;
};

class HeroCollectionItem;

// A window above a hero item that may take its click for a choice of hero.
struct IHeroChooser {
    virtual ~IHeroChooser() = default;
    // True if it took the click.
    virtual bool OnChooseHero(HeroCollectionItem& item) = 0;
};

class HeroCollectionItem : public CollectionItem {
public:
    void UpdateInfo() override;
    void Clear() override;
    void OnClick() override;
    // Never while the hero is locked.
    void SetLightActive(bool isActive);

private:
    void OnDestroy() override { Clear(); }

    Handle<ui::UnitAvatar> _avatar;
    Handle<Image> _abilityIcon;                     // may be absent
    Handle<SceneObject> _lightFrame;                // may be absent
    Handle<app::ThemeSwitcher> _itemThemeSwitcher;
    Handle<app::ThemeSwitcher> _classThemeSwitcher;  // may be absent
    Handle<Text> _nameLabel;                        // may be absent
    HeroCardPtr _heroCardInfo;
};

class UnitCollectionItem : public CollectionItem {
public:
    void UpdateInfo() override;
    void Clear() override;

private:
    Handle<ui::UnitAvatar> _avatar;
    Handle<Text> _nameLabel;  // may be absent
    Handle<ui::UnitStats> _unitStats;
    Handle<app::ThemeSwitcher> _itemThemeSwitcher;
    Handle<app::ThemeSwitcher> _classThemeSwitcher;  // may be absent
    UnitCardPtr _unitCardInfo;
};

class SpellCollectionItem : public CollectionItem {
public:
    void UpdateInfo() override;
    void Clear() override;
    // Also greys the card.
    void SetLocked(bool locked) override;

private:
    Handle<ui::SpellCardView> _cardView;
    Handle<app::ThemeSwitcher> _itemThemeSwitcher;
    SpellCardPtr _spellCardInfo;
};

// Marks the image that follows the finger while a card is dragged out of a list.
class DragableCollectionItem : public Component {};

}  // namespace mg::game
