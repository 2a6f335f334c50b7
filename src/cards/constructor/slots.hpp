// The deck constructor's places for cards: one for the hero, one for each unit place and one for each spell index.
// A unit slot's card can be dragged onto another unit slot, or swiped towards it, to swap the two.
#pragma once

#include <string>

#include "engine/input/pointer.hpp"
#include "engine/scene/component.hpp"
#include "game/card_views/collection_item.hpp"
#include "ui/kit/gestures/swipe_controller.hpp"

namespace mg::inline engine {
class Image;
class Text;
}  // namespace mg::inline engine

namespace mg::app {
class ThemeSwitcher;
}

namespace mg::ui {
class UnitAvatar;
}

namespace mg::cards {

class DeckWindow;

class Slot : public Component, public IPointerClickHandler {
public:
    protocol::cards::CardType Type{};
    int SlotNumber = 0;

    bool IsEmpty() const { return _isEmpty; }
    const game::CardRecord& Data() const { return _data; }
    const std::string& CardName() const { return _cardName; }
    bool IsReadyForChange() const { return _isReadyForChange; }
    void SetReadyForChange(bool isReady);

    virtual void Init(game::CardRecord data);
    virtual void Clear();
    // The card glides to that slot, or home.
    virtual void MoveToSlot(Slot&) {}
    virtual void ResetContentPosition(bool /*smoothly*/) {}

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnAwake() override;
    DeckWindow& Window();
    void SetCardName(std::string name) { _cardName = std::move(name); }

    Handle<SceneObject> _content;  // active while the slot holds a card
    Handle<SceneObject> _selectedLight;

private:
    bool _isEmpty = true;
    game::CardRecord _data;
    std::string _cardName;
    bool _isReadyForChange = false;
    Handle<DeckWindow> _deckWindow;
};

class HeroSlot : public Slot {
public:
    void Init(game::CardRecord data) override;

private:
    Handle<Text> _heroName;  // may be absent
    Handle<Text> _abilityName;
    Handle<Image> _heroAbilityIcon;
    Handle<ui::UnitAvatar> _avatar;
    Handle<app::ThemeSwitcher> _classThemeSwitcher;  // may be absent
};

class UnitSlot : public Slot {
public:
    void Init(game::CardRecord data) override;
    void Clear() override;
    void MoveToSlot(Slot& slot) override;
    void ResetContentPosition(bool smoothly) override;
    void OnPointerClick(const PointerEvent& event) override;

    bool IsSlotDragged() const { return _isSlotDragged; }
    bool IsContentMoving() const { return _isContentMoving; }
    game::UnitCollectionItem& Item() const { return *_unitCollectionItem; }

    void OnSlotSwipe(ui::SwipeController::SwipeDirection direction);
    // A new press on the card: a swipe from now on is a swipe.
    void OnCardPressed() { _longTapped = false; }
    bool CanStartDrag();
    void OnLongTap();
    void OnSlotDrag(Vec2 position);
    void OnSlotPointerUp();

private:
    void OnUpdate() override;
    // Takes the card out to the window, keeping it where it is on the screen.
    void LiftCard(bool onTop);

    Handle<game::UnitCollectionItem> _unitCollectionItem;
    bool _isSlotDragged = false;
    bool _ignoreClick = false;
    bool _longTapped = false;
    bool _isContentMoving = false;
    Vec2 _movePosition{};
};

class SpellSlot : public Slot {
public:
    void Init(game::CardRecord data) override;
    void Clear() override;

private:
    Handle<game::SpellCollectionItem> _spellCollectionItem;
};

}  // namespace mg::cards
