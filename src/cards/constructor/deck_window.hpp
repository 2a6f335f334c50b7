// The deck constructor: one deck's hero, units and spells in their slots, its name, a random fill, its removal, and the
// four panels that slide in to choose a card or to show one. A slot is filled by choosing it and then a card, by
// choosing a card and then a slot, or by a drag; units swap by a drag or a swipe.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "cards/constructor/collection_item.hpp"
#include "ui/kit/gestures/swipe_controller.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Button;
class Image;
class TextField;
}  // namespace mg::inline engine

namespace mg::cards {

class CardsManager;
class CollectionPanel;
class Deck;
class DeckPanel;
class GameCardService;
class HeroSlot;
class ShortInfoPanel;
class Slot;
class SpellCollectionItem;
class SpellSlot;
class UnitCollectionItem;
class UnitSlot;

// Two unit slots that a swipe in this direction swaps.
struct SlotTrasaction {
    ui::SwipeController::SwipeDirection Direction = ui::SwipeController::SwipeDirection::Up;
    std::vector<Handle<Slot>> Slots;
};

class DeckWindow : public ui::Window {
public:
    using SwipeDirection = ui::SwipeController::SwipeDirection;
    using ItemDataPtr = CollectionItem::ItemDataPtr;

    // Null when the window was opened without one.
    Deck* GetDeck() const { return _deck; }
    Slot* SelectedSlot() const { return _selectedSlot.Get(); }
    void SetSelectedSlot(Slot* slot);
    CardsManager* Cards() const { return _cardsManager; }

    // Refresh.
    void UpdateDeck(Deck* deck);
    void OnCardCollectionUpdated(const UpdateCardCollectionNotify& notify);
    void ShowCollection(CardType cardType);
    ItemDataPtr CreateUnitCollectionItemData(const UnitCardPtr& unit);
    ItemDataPtr CreateSpellCollectionItemData(const SpellCardPtr& spell);

    // Selection.
    void SetSlotsReadyForChange(CardType type, bool isReady);
    void OnSlotClicked(Slot& slot);
    void OnCollectionItemClicked(CardType type, const CardRecord& data, bool isAlreadyInDeck);
    void OnTakeButtonClick(const std::string& cardName, CardType type);
    void ReplaceCard(const std::string& currentCardName, CardType type);
    void ChooseCardForReplace(CardType type, const std::string& cardName);
    Slot* GetSlotByCardName(CardType type, std::string_view cardName) const;
    void SelectSlotByCardName(CardType cardType, std::string_view cardName);
    void DisableAllSlots();
    void DisableAllSlotsAndInfos();

    // Panels.
    ShortInfoPanel* GetInfoPanel(CardType cardType) const;
    CollectionPanel* GetCollectionPanel(CardType cardType) const;
    void HideVisibleCollection();
    void HideVisibleInfoPanels();
    // Whether any was open.
    bool HideAllPanels();
    void OnPanelHidden();

    // Swipes and drags.
    bool CanSwipeOrDrag() const;
    bool IsSlotSelection() const;
    void OnSlotSwipe(int slotNumber, SwipeDirection direction);
    void OnUnitSlotDrag(UnitSlot& slot, Vec2 position);
    void ChooseSlotByPosition(CardType type, Vec2 position);
    void SwapSelectedSlot(Slot& slot);
    void ResetUnitSlotsPosition(bool smoothly);

    // The name.
    void OnChangeNameButtonClicked() { StartEditDeckName(); }
    void StartEditDeckName();

    // The deck.
    void RandomizeDeck(CardType cardType);
    void OnRemoveDeckButtonClicked();

    // Navigation.
    void OnBackButtonPressed() override;
    void OnWindowsHided() { Window::OnBackButtonPressed(); }
    void JumpToAdventureZone();

    const std::vector<UnitSlot*>& UnitSlots() const { return _unitSlots; }
    const std::vector<SpellSlot*>& SpellSlots() const { return _spellSlots; }
    HeroSlot* GetHeroSlot() const { return _heroSlot; }

private:
    void OnAwake() override;
    void OnDestroy() override;
    Routine InitCoroutine(std::any parameters) override;

    std::vector<ItemDataPtr> UnitItems();
    std::vector<ItemDataPtr> SpellItems();
    // The three steps of a drag out of a collection panel.
    void OnCollectionItemLongTap(CardType type, const CardRecord& card, Vec2 position);
    void OnCollectionItemDrag(CardType type, Vec2 position);
    void OnCollectionItemPointerUp(CardType type, const std::string& cardName);
    CollectionItem* DraggedImage(CardType type) const;
    void InitDeckNameEditor();
    Routine StopEditDeckName(std::string name);
    Routine SlotSwapAnim(int slot1Number, int slot2Number);
    Routine CloseAndOpenAdventure();
    // Clears the selection once the server agrees.
    void AddCard(CardType type, std::string cardName, int slotNumber);

    Handle<CollectionPanel> _unitCollectionPanel;
    Handle<CollectionPanel> _spellCollectionPanel;
    Handle<ShortInfoPanel> _unitShortInfoPanel;
    Handle<ShortInfoPanel> _spellShortInfoPanel;
    Handle<UnitCollectionItem> _dragableUnitCollectionItem;
    Handle<SpellCollectionItem> _dragableSpellCollectionItem;
    Handle<TextField> _deckNameInput;
    Handle<Image> _deckNameBackground;
    std::vector<SlotTrasaction> _unitSlotTransactions;
    Handle<Button> _randomizeUnitsButton;
    Handle<Button> _randomizeSpellsButton;

    Deck* _deck = nullptr;
    Handle<Slot> _selectedSlot;
    CardsManager* _cardsManager = nullptr;
    GameCardService* _gameCardService = nullptr;
    HeroSlot* _heroSlot = nullptr;
    std::vector<UnitSlot*> _unitSlots;
    std::vector<SpellSlot*> _spellSlots;
    std::vector<Handle<DeckPanel>> _allPanels;
};

}  // namespace mg::cards
