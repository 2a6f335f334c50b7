// The deck constructor: one deck's hero, units and spells in their slots, its name, a random fill, its removal, and the
// four panels that slide in to choose a card or to show one. A slot is filled by choosing it and then a card, by
// choosing a card and then a slot, or by a drag; units swap by a drag or a swipe.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "game/card_views/collection_item.hpp"
#include "ui/kit/gestures/swipe_controller.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Button;
class Image;
class TextField;
}  // namespace mg::inline engine

namespace mg::game {
class CardsManager;
class Deck;
class GameCardService;
class SpellCollectionItem;
class UnitCollectionItem;
}  // namespace mg::game

namespace mg::cards {

class CollectionPanel;
class DeckPanel;
class HeroSlot;
class ShortInfoPanel;
class Slot;
class SpellSlot;
class UnitSlot;

// Two unit slots that a swipe in this direction swaps.
struct SlotTrasaction {
    ui::SwipeController::SwipeDirection Direction = ui::SwipeController::SwipeDirection::Up;
    std::vector<Handle<Slot>> Slots;
};

class DeckWindow : public ui::Window {
public:
    using SwipeDirection = ui::SwipeController::SwipeDirection;
    using ItemDataPtr = game::CollectionItem::ItemDataPtr;

    // Null when the window was opened without one.
    game::Deck* GetDeck() const { return _deck; }
    Slot* SelectedSlot() const { return _selectedSlot.Get(); }
    void SetSelectedSlot(Slot* slot);
    game::CardsManager* Cards() const { return _cardsManager; }

    // Refresh.
    void UpdateDeck(game::Deck* deck);
    void OnCardCollectionUpdated(const game::UpdateCardCollectionNotify& notify);
    void ShowCollection(game::CardType cardType);
    ItemDataPtr CreateUnitCollectionItemData(const game::UnitCardPtr& unit);
    ItemDataPtr CreateSpellCollectionItemData(const game::SpellCardPtr& spell);

    // Selection.
    void SetSlotsReadyForChange(game::CardType type, bool isReady);
    void OnSlotClicked(Slot& slot);
    void OnCollectionItemClicked(game::CardType type, const game::CardRecord& data, bool isAlreadyInDeck);
    void OnTakeButtonClick(const std::string& cardName, game::CardType type);
    void ReplaceCard(const std::string& currentCardName, game::CardType type);
    void ChooseCardForReplace(game::CardType type, const std::string& cardName);
    Slot* GetSlotByCardName(game::CardType type, std::string_view cardName) const;
    void SelectSlotByCardName(game::CardType cardType, std::string_view cardName);
    void DisableAllSlots();
    void DisableAllSlotsAndInfos();

    // Panels.
    ShortInfoPanel* GetInfoPanel(game::CardType cardType) const;
    CollectionPanel* GetCollectionPanel(game::CardType cardType) const;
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
    void ChooseSlotByPosition(game::CardType type, Vec2 position);
    void SwapSelectedSlot(Slot& slot);
    void ResetUnitSlotsPosition(bool smoothly);

    // The name.
    void OnChangeNameButtonClicked() { StartEditDeckName(); }
    void StartEditDeckName();

    // The deck.
    void RandomizeDeck(game::CardType cardType);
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
    void OnCollectionItemLongTap(game::CardType type, const game::CardRecord& card, Vec2 position);
    void OnCollectionItemDrag(game::CardType type, Vec2 position);
    void OnCollectionItemPointerUp(game::CardType type, const std::string& cardName);
    game::CollectionItem* DraggedImage(game::CardType type) const;
    void InitDeckNameEditor();
    Routine StopEditDeckName(std::string name);
    Routine SlotSwapAnim(int slot1Number, int slot2Number);
    Routine CloseAndOpenAdventure();
    // Clears the selection once the server agrees.
    void AddCard(game::CardType type, std::string cardName, int slotNumber);

    Handle<CollectionPanel> _unitCollectionPanel;
    Handle<CollectionPanel> _spellCollectionPanel;
    Handle<ShortInfoPanel> _unitShortInfoPanel;
    Handle<ShortInfoPanel> _spellShortInfoPanel;
    Handle<game::UnitCollectionItem> _dragableUnitCollectionItem;
    Handle<game::SpellCollectionItem> _dragableSpellCollectionItem;
    Handle<TextField> _deckNameInput;
    Handle<Image> _deckNameBackground;
    std::vector<SlotTrasaction> _unitSlotTransactions;
    Handle<Button> _randomizeUnitsButton;
    Handle<Button> _randomizeSpellsButton;

    game::Deck* _deck = nullptr;
    Handle<Slot> _selectedSlot;
    game::CardsManager* _cardsManager = nullptr;
    game::GameCardService* _gameCardService = nullptr;
    HeroSlot* _heroSlot = nullptr;
    std::vector<UnitSlot*> _unitSlots;
    std::vector<SpellSlot*> _spellSlots;
    std::vector<Handle<DeckPanel>> _allPanels;
};

}  // namespace mg::cards
