/*
 * Turns a card record into what a small list or deck item shows, and turns presses on that item
 * into a click, a scroll of its list, or a drag of the card. Both Init methods go through the
 * virtual Clear, store the record, then call the virtual UpdateInfo, in which the hero, unit and
 * spell items pick out their own kind of record and fill their widgets. A long tap decides between
 * scroll and drag: the flag it sets sends pointer moves to the entry's callbacks and keeps drag
 * events from the list until the pointer goes up.
 */
#include "game/card_views/collection_item.hpp"

#include "account/profile/user_profile.hpp"
#include "app/resources/resource_manager.hpp"
#include "app/themes/theme_switcher.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/reflection/enum_names.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/text.hpp"
#include "game/cards/info_window_parameters.hpp"
#include "ui/kit/avatars.hpp"
#include "ui/kit/cards/spell_card_view.hpp"
#include "ui/kit/cards/unit_stats.hpp"
#include "ui/kit/lock_item_manager.hpp"
#include "ui/kit/progress_bars.hpp"
#include "ui/windows/tutorials.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::game {

MG_COMPONENT(CollectionItem, Component, Type, _level, _choosed, OnClick, OnLongTap, OnPointerDrag, OnPointerUp);
MG_COMPONENT(HeroCollectionItem, CollectionItem, _avatar, _abilityIcon, _lightFrame, _itemThemeSwitcher,
             _classThemeSwitcher, _nameLabel);
MG_COMPONENT(UnitCollectionItem, CollectionItem, _avatar, _nameLabel, _unitStats, _itemThemeSwitcher,
             _classThemeSwitcher);
MG_COMPONENT(SpellCollectionItem, CollectionItem, _cardView, _itemThemeSwitcher);
MG_COMPONENT(DragableCollectionItem, Component);

namespace {

// The item grows by a tenth while its card is dragged; OnPointerUp sets the scale back to 1, so an
// item is taken to rest at that scale.
constexpr float kDraggedScale = 1.1f;

std::string LowerName(HeroClass heroClass) {
    return core::ToLower(EnumName(heroClass));
}

std::string ItemTheme(bool isNewCard) {
    return isNewCard ? "NewItem" : "";
}

}  // namespace

std::string CardNameOf(const CardRecord& record) {
    return std::visit(
        [](const auto& card) -> std::string {
            // The empty alternative has nothing to dereference, so it must be split off at compile
            // time; a null card pointer is caught below and also gives an empty name.
            if constexpr (std::is_same_v<std::decay_t<decltype(card)>, std::monostate>) {
                return {};
            } else {
                return card ? CardName(*card) : std::string();
            }
        },
        record);
}

// The entry comes by value, so it outlives the Clear that drops the item's own reference, even
// when an item is given the entry it already shows. A null entry leaves the item cleared:
// UpdateInfo still runs, but finds no card of its kind and returns.
void CollectionItem::Init(ItemDataPtr itemData) {
    Clear();
    if (itemData) {
        _itemData = std::move(itemData);
        _data = _itemData->Data;
        _onClickAction = _itemData->OnClickAction;
        SetChoosed(_itemData->IsChoosed);
    }
    UpdateInfo();
}

// With no entry behind it, _onClickAction stays empty and CanStartDrag says no. Taking the record
// by value lets an item be filled again from its own Data(), which Clear empties.
void CollectionItem::Init(CardRecord record) {
    Clear();
    _data = std::move(record);
    UpdateInfo();
}

// A list's cell goes by the name of the card it shows, so that a tutorial's step can point at that card.
void CollectionItem::ScrollCellContent(const std::any& item) {
    // The held type must match exactly: a HeroCardPtr that was not first wrapped in a CardRecord
    // matches neither cast and throws.
    if (const auto* data = std::any_cast<ItemDataPtr>(&item)) {
        Init(*data);
    } else if (const auto* record = std::any_cast<CardRecord>(&item)) {
        Init(*record);
    } else {
        throw std::invalid_argument(Object().Path() + " was given an entry that is no card");
    }
    if (std::string name = CardNameOf(_data); !name.empty()) Object().name = std::move(name);
}

// The mark is written back to the shared entry too, so that the entry still knows it when another
// item shows it later.
void CollectionItem::SetChoosed(bool isChoosed) {
    if (_itemData) _itemData->IsChoosed = isChoosed;
    if (_choosed) _choosed->SetActive(isChoosed);
}

// Only the mark is hidden here; the entry's IsChoosed is left as it is, since the card stays in
// the deck when its item is reused. A running drag is not ended either: its flag and scale wait
// for OnPointerUp.
void CollectionItem::Clear() {
    _itemData.reset();
    _data = {};
    _onClickAction = {};
    if (_choosed) _choosed->SetActive(false);
}

void CollectionItem::OnClick() {
    ui::Tutorials::OnTutorialEvent(ui::TutorialType::Deck, "Deck.OnCollectionItemPressed");
    // The entry's own action replaces the info window rather than adding to it.
    if (_onClickAction) return _onClickAction();
    std::visit(
        [](const auto& card) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(card)>, std::monostate>) {
                if (card)
                    ui::WindowsManager::Current().OpenWindow(ui::WindowType::Info,
                                                             InfoWindowParameters::Create(card, true));
            }
        },
        _data);
}

// An entry needs IsDraggable as well as the checker's consent; a missing checker only skips that
// question.
bool CollectionItem::CanStartDrag() const {
    if (!_itemData) return false;
    if (_itemData->DragModeAvailabilityChecker && !_itemData->DragModeAvailabilityChecker()) return false;
    return _itemData->IsDraggable;
}

void CollectionItem::OnLongTap() {
    // Set before the callback runs, so IsDragModeActivated already holds inside it and the list
    // gets no more drag events.
    _isDragModeActivated = CanStartDrag();
    if (!_isDragModeActivated) return;
    // The callback may take the item's data away.
    const ItemDataPtr itemData = _itemData;
    if (itemData->OnLongTap) itemData->OnLongTap(Object().WorldPosition());
    Object().scale = Vec2(kDraggedScale);
}

void CollectionItem::OnPointerDrag(Vec2 position) {
    if (!_isDragModeActivated || !_itemData) return;
    const ItemDataPtr itemData = _itemData;
    if (itemData->OnDrag) itemData->OnDrag(position);
}

void CollectionItem::OnPointerUp(Vec2) {
    if (!_isDragModeActivated) return;
    // The entry may have gone during the drag; the flag and the scale must be reset even then, or
    // the item would stay enlarged and its list would no longer scroll under it.
    const ItemDataPtr itemData = _itemData;
    if (itemData && itemData->OnPointerUp) itemData->OnPointerUp();
    _isDragModeActivated = false;
    Object().scale = Vec2(1);
}

// Looked up from the parent at each event, so an item outside a list gets null and its drag events
// go nowhere.
IDragHandler* CollectionItem::Scroll() const {
    SceneObject* parent = Object().Parent();
    return parent ? parent->FindInParents<ui::ScrollList>() : nullptr;
}

void CollectionItem::OnPotentialDrag(const PointerEvent& event) {
    // Passed on without asking for the drag mode, unlike the three events below.
    if (auto* scroll = Scroll()) scroll->OnPotentialDrag(event);
}

void CollectionItem::OnBeginDrag(const PointerEvent& event) {
    if (auto* scroll = Scroll(); scroll && !_isDragModeActivated) scroll->OnBeginDrag(event);
}

void CollectionItem::OnDrag(const PointerEvent& event) {
    if (auto* scroll = Scroll(); scroll && !_isDragModeActivated) scroll->OnDrag(event);
}

void CollectionItem::OnEndDrag(const PointerEvent& event) {
    if (auto* scroll = Scroll(); scroll && !_isDragModeActivated) scroll->OnEndDrag(event);
}

ui::LockItemManager& CollectionItem::LockItems() {
    if (!_lockItemManager) _lockItemManager = &Object().Get<ui::LockItemManager>();
    return *_lockItemManager;
}

void HeroCollectionItem::UpdateInfo() {
    const auto* hero = std::get_if<HeroCardPtr>(&Data());
    _heroCardInfo = hero ? *hero : nullptr;
    if (!_heroCardInfo) return;
    const HeroCardInfo& info = *_heroCardInfo;
    const auto& card = info.heroCard.OrDefault();
    SetName(card.name);
    // The lock is set before the avatar and the lock manager, which both read it back through
    // IsLocked.
    SetLocked(!info.isUserOwned);
    _avatar->Init(card.name, info.skinNumber);
    _avatar->SetLocked(IsLocked());
    if (_abilityIcon) {
        _abilityIcon->overrideSprite = app::ResourceManager::Instance().GetHeroAbilitySprite(LowerName(card.heroClass));
    }
    LockItems().SetLocked(IsLocked());
    if (_nameLabel) _nameLabel->SetText(info.title);
    _itemThemeSwitcher->ApplyTheme(ItemTheme(info.isNewCard));
    if (_classThemeSwitcher) _classThemeSwitcher->ApplyTheme(LowerName(card.heroClass));
}

// OnDestroy runs this as well, so the theme switcher is tested here, though UpdateInfo relies on
// it.
void HeroCollectionItem::Clear() {
    CollectionItem::Clear();
    SetLightActive(false);
    if (_itemThemeSwitcher) _itemThemeSwitcher->ApplyTheme("");
    SetLocked(false);
    _heroCardInfo.reset();
}

void HeroCollectionItem::OnClick() {
    // A chooser above the item that takes the click stops it here, so neither the tutorial event
    // nor the info window follows.
    if (auto* chooser = Object().FindInParents<IHeroChooser>(); chooser && chooser->OnChooseHero(*this)) return;
    CollectionItem::OnClick();
}

void HeroCollectionItem::SetLightActive(bool isActive) {
    // The lock is read only at this call: a hero unlocked later stays dark until the light is
    // asked for again.
    if (_lightFrame) _lightFrame->SetActive(isActive && !IsLocked());
}

void UnitCollectionItem::UpdateInfo() {
    const auto* unit = std::get_if<UnitCardPtr>(&Data());
    _unitCardInfo = unit ? *unit : nullptr;
    if (!_unitCardInfo) return;
    const UnitCardInfo& info = *_unitCardInfo;
    const auto& card = info.unitCard.OrDefault();
    SetName(card.name);
    SetLocked(!info.isUserOwned);
    LockItems().SetLocked(IsLocked());
    _unitStats->Init(card);
    _avatar->Init(card.name, info.skinNumber);
    _avatar->SetLocked(IsLocked());
    _level->SetProgress(info.level, info.points, info.levelUpPoints, info.currLevelPoints);
    // A unit the player does not own shows no level, though its progress has been set.
    _level->SetActive(info.isUserOwned);
    if (_nameLabel) _nameLabel->SetText(info.title);
    _itemThemeSwitcher->ApplyTheme(ItemTheme(info.isNewCard));
    if (_classThemeSwitcher) _classThemeSwitcher->ApplyTheme(LowerName(card.heroClass));
}

void UnitCollectionItem::Clear() {
    CollectionItem::Clear();
    if (_itemThemeSwitcher) _itemThemeSwitcher->ApplyTheme("");
    if (_classThemeSwitcher) _classThemeSwitcher->ApplyTheme("");
    SetLocked(false);
    _unitCardInfo.reset();
}

void SpellCollectionItem::UpdateInfo() {
    const auto* spell = std::get_if<SpellCardPtr>(&Data());
    _spellCardInfo = spell ? *spell : nullptr;
    if (!_spellCardInfo) return;
    const SpellCardInfo& info = *_spellCardInfo;
    SetName(CardName(info));
    _cardView->cardBackId = account::UserProfile::Instance().CardBackId;
    _cardView->Init(info, info.spellCard.OrDefault());
    _level->SetLevel(info.level);
    _level->SetActive(info.isUserOwned);
    _itemThemeSwitcher->ApplyTheme(ItemTheme(info.isNewCard));
    // This goes through the override below, so it comes after Init has given the view its card and
    // locks both the item and the view.
    SetLocked(!info.isUserOwned);
}

void SpellCollectionItem::Clear() {
    CollectionItem::Clear();
    if (_cardView) _cardView->Clear();
    if (_itemThemeSwitcher) _itemThemeSwitcher->ApplyTheme("");
    SetLocked(false);
    _spellCardInfo.reset();
}

void SpellCollectionItem::SetLocked(bool locked) {
    CollectionItem::SetLocked(locked);
    if (_cardView) _cardView->SetLocked(locked);
}

}  // namespace mg::game
