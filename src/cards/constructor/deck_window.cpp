/*
 * Ties the slots of one deck to the panels of cards that can fill them. Clicks, drags and swipes
 * end in a request to the cards manager, and the slots are redrawn from the deck when the manager
 * or the card service reports a change. The single selected slot is the shared state: it says
 * where a chosen card goes, and the info panels read it to pick their buttons. Hiding the last
 * visible panel clears it, so a step that needs the selection must open the next panel or send its
 * request before it hides the current one.
 */
#include "cards/constructor/deck_window.hpp"

#include <algorithm>
#include <stdexcept>

#include "app/localization/l10n.hpp"
#include "app/sound/sound_service.hpp"
#include "cards/constructor/collection_panel.hpp"
#include "cards/constructor/deck_panel.hpp"
#include "cards/constructor/slots.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/reflection/enum_names.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/text_field.hpp"
#include "game/cards/cards_manager.hpp"
#include "game/cards/game_card_service.hpp"
#include "game/cards/info_window_parameters.hpp"
#include "net/hub/app_service.hpp"
#include "ui/windows/progress.hpp"
#include "ui/windows/seams.hpp"
#include "ui/windows/tutorials.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::cards {

MG_RECORD(SlotTrasaction, Direction, Slots);
MG_COMPONENT(DeckWindow, ui::Window, _unitCollectionPanel, _spellCollectionPanel, _unitShortInfoPanel,
             _spellShortInfoPanel, _dragableUnitCollectionItem, _dragableSpellCollectionItem, _deckNameInput,
             _deckNameBackground, _unitSlotTransactions, _randomizeUnitsButton, _randomizeSpellsButton,
             OnChangeNameButtonClicked, OnRemoveDeckButtonClicked, OnWindowsHided, JumpToAdventureZone);

namespace {

constexpr Color kNameEditingColor{0, 0, 0, 0.25f};
constexpr Color kNameRestingColor{0, 0, 0, 0};

std::string Describe(const Slot* slot) {
    return slot ? fmt::format("{} {} #{}", slot->Object().name, EnumName(slot->Type), slot->SlotNumber) : "none";
}

// An empty text counts as blank too. The characters are taken as unsigned because isspace is
// undefined for negative values, which bytes of non-ASCII text can be where char is signed.
bool IsBlank(std::string_view text) {
    return std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

void DeckWindow::OnAwake() {
    Window::OnAwake();
    // The services may be absent. The pointers then stay null, and the methods that use them check
    // before they act.
    _gameCardService = _appService ? _appService->Find<game::GameCardService>() : nullptr;
    _cardsManager = _gameCardService ? _gameCardService->CardsManager() : nullptr;
    if (_cardsManager) _cardsManager->DeckUpdated.Subscribe(this, [this](game::Deck* deck) { UpdateDeck(deck); });
    if (_gameCardService) {
        _gameCardService->CardCollectionUpdated.Subscribe(
            this, [this](const game::UpdateCardCollectionNotify& notify) { OnCardCollectionUpdated(notify); });
    }

    _allPanels = {_unitCollectionPanel.Get(), _spellCollectionPanel.Get(), _unitShortInfoPanel.Get(),
                  _spellShortInfoPanel.Get()};
    for (const Handle<DeckPanel>& panel : _allPanels) {
        // Each panel reports its hide here, so the selection can be dropped when the last one
        // goes, whichever way it was hidden.
        if (panel) panel->OnHide.Subscribe(this, [this] { OnPanelHidden(); });
    }

    _heroSlot = Object().FindInChildren<HeroSlot>();
    _unitSlots = Object().FindAllInChildren<UnitSlot>();
    _spellSlots = Object().FindAllInChildren<SpellSlot>();

    if (_randomizeUnitsButton)
        _randomizeUnitsButton->OnClick.Subscribe(this, [this] { RandomizeDeck(game::CardType::UNIT); });
    if (_randomizeSpellsButton) {
        _randomizeSpellsButton->OnClick.Subscribe(this, [this] { RandomizeDeck(game::CardType::SPELL); });
    }
}

Routine DeckWindow::InitCoroutine(std::any parameters) {
    // Opened without a deck, the window keeps a null one, and the updates, lists and requests
    // below then do nothing.
    _deck = ui::ParametersAs<std::optional<game::Deck*>>(std::move(parameters)).value_or(nullptr);
    UpdateDeck(_deck);
    InitDeckNameEditor();
    co_await NextFrame();
}

void DeckWindow::OnDestroy() {
    for (UnitSlot* slot : _unitSlots) slot->Clear();
    for (SpellSlot* slot : _spellSlots) slot->Clear();
    if (_heroSlot) _heroSlot->Clear();
    HideAllPanels();
    Window::OnDestroy();
}

// Keeps at most one slot selected: the old one loses its highlight before the new one gets it, and
// null only clears. Selecting the same slot again returns early and does not renew a highlight
// that was put out in the meantime.
void DeckWindow::SetSelectedSlot(Slot* slot) {
    if (_selectedSlot.Get() == slot) {
        LogInfo("SelectedSlot not changed, current value={}", Describe(slot));
        return;
    }
    LogInfo("SelectedSlot changed from {} to {}", Describe(_selectedSlot.Get()), Describe(slot));
    if (_selectedSlot) _selectedSlot->SetReadyForChange(false);
    _selectedSlot = slot;
    if (slot) slot->SetReadyForChange(true);
}

// The argument is ignored: whichever deck was reported, the window redraws its own from the
// current data.
void DeckWindow::UpdateDeck(game::Deck*) {
    if (!_deck || !_cardsManager) return;
    if (_deckNameInput) _deckNameInput->SetValue(_deck->ShownName());
    ResetUnitSlotsPosition(false);
    if (_heroSlot) {
        game::HeroCardPtr hero = _cardsManager->GetHeroCardInfo(_deck->Hero);
        _heroSlot->Init(hero ? game::CardRecord(std::move(hero)) : game::CardRecord());
    }
    for (const game::UserUnitCardsDeck& entry : _deck->Units) {
        // Entries find their slot by number, not by position in the list, and an entry with no
        // matching slot is skipped. An empty or unknown card name gives the slot an empty record,
        // which removes the card shown there before.
        const auto slot = std::ranges::find(_unitSlots, entry.place, &UnitSlot::SlotNumber);
        if (slot == _unitSlots.end()) continue;
        game::UnitCardPtr unit =
            entry.unitCardName.empty() ? nullptr : _cardsManager->GetUnitCardInfo(entry.unitCardName);
        (*slot)->Init(unit ? game::CardRecord(std::move(unit)) : game::CardRecord());
    }
    for (const game::UserSpellCardsDeck& entry : _deck->Spells) {
        const auto slot = std::ranges::find(_spellSlots, entry.index, &SpellSlot::SlotNumber);
        if (slot == _spellSlots.end()) continue;
        game::SpellCardPtr spell =
            entry.spellCardName.empty() ? nullptr : _cardsManager->GetSpellCardInfo(entry.spellCardName);
        (*slot)->Init(spell ? game::CardRecord(std::move(spell)) : game::CardRecord());
    }
    for (CollectionPanel* panel : {_unitCollectionPanel.Get(), _spellCollectionPanel.Get()}) {
        // Only the marks are renewed, so the list keeps its cells and its place while cards go in
        // and out of the deck.
        if (panel && panel->IsVisible()) panel->RefreshItemsSelection();
    }
}

void DeckWindow::OnCardCollectionUpdated(const game::UpdateCardCollectionNotify&) {
    UpdateDeck(_deck);
    if (!_deck || !_cardsManager) return;
    // Both lists are rebuilt, also on a hidden panel, and keep their scroll position, so a push
    // from the server does not throw the player back to the top.
    if (_unitCollectionPanel) _unitCollectionPanel->UpdateItems(UnitItems(), true);
    if (_spellCollectionPanel) _spellCollectionPanel->UpdateItems(SpellItems(), true);
}

std::vector<DeckWindow::ItemDataPtr> DeckWindow::UnitItems() {
    std::vector<ItemDataPtr> items;
    if (!_deck || !_cardsManager) return items;
    for (const game::UnitCardPtr& unit : _cardsManager->GetUnitsCardsByDeck(*_deck)) {
        items.push_back(CreateUnitCollectionItemData(unit));
    }
    return items;
}

std::vector<DeckWindow::ItemDataPtr> DeckWindow::SpellItems() {
    std::vector<ItemDataPtr> items;
    if (!_deck || !_cardsManager) return items;
    for (const game::SpellCardPtr& spell : _cardsManager->GetSpellCardsByDeck(*_deck)) {
        items.push_back(CreateSpellCollectionItemData(spell));
    }
    return items;
}

// A panel that is already visible is left alone, with its filter and scroll position. Heroes have
// no list here, and a value outside the enum throws.
void DeckWindow::ShowCollection(game::CardType cardType) {
    switch (cardType) {
    case game::CardType::HERO: return;
    case game::CardType::SPELL:
        if (_spellCollectionPanel && !_spellCollectionPanel->IsVisible()) _spellCollectionPanel->Show(SpellItems());
        return;
    case game::CardType::UNIT:
        if (_unitCollectionPanel && !_unitCollectionPanel->IsVisible()) _unitCollectionPanel->Show(UnitItems());
        return;
    }
    throw std::out_of_range("cardType");
}

namespace {

// What a card of the collection does in the constructor's lists, for a unit or a spell.
template <class Card>
game::CollectionItem::ItemDataPtr CollectionEntry(DeckWindow& window, const std::shared_ptr<Card>& card,
                                                  game::CardType type, bool isChoosed) {
    const std::string name = game::CardName(*card);
    // Ownership is read from the shared record at each click, so an entry built while the card was
    // locked works once that record says it is owned.
    const auto owned = [card] { return card->isUserOwned; };
    return std::make_shared<game::CollectionItem::ItemData>(game::CollectionItem::ItemData{
        .CardName = name,
        .Data = card,
        .OnClickAction =
            [&window, card, name, type, owned] {
                if (!owned()) return;
                const game::Deck* deck = window.GetDeck();
                // Whether the deck holds the card is asked anew at the click, since the mark set
                // when the entry was built may be out of date.
                window.OnCollectionItemClicked(type, card, deck && deck->ContainsCard(name));
            },
        .IsChoosed = isChoosed,
        .IsDraggable = true,
    });
}

}  // namespace

DeckWindow::ItemDataPtr DeckWindow::CreateUnitCollectionItemData(const game::UnitCardPtr& unit) {
    auto data = CollectionEntry(*this, unit, game::CardType::UNIT, _deck && _deck->ContainsUnitCard(*unit));
    data->OnLongTap = [this, unit](Vec2 position) {
        if (unit->isUserOwned) OnCollectionItemLongTap(game::CardType::UNIT, unit, position);
    };
    data->OnDrag = [this, unit](Vec2 position) {
        if (unit->isUserOwned) OnCollectionItemDrag(game::CardType::UNIT, position);
    };
    data->OnPointerUp = [this, unit] {
        // The release is reported for a locked card as well, but with an empty name: the dragged
        // image is hidden and no card is added.
        OnCollectionItemPointerUp(game::CardType::UNIT, unit->isUserOwned ? game::CardName(*unit) : "");
    };
    return data;
}

DeckWindow::ItemDataPtr DeckWindow::CreateSpellCollectionItemData(const game::SpellCardPtr& spell) {
    auto data = CollectionEntry(*this, spell, game::CardType::SPELL, _deck && _deck->ContainsSpellCard(*spell));
    data->OnLongTap = [this, spell](Vec2 position) {
        if (spell->isUserOwned) OnCollectionItemLongTap(game::CardType::SPELL, spell, position);
    };
    data->OnDrag = [this, spell](Vec2 position) {
        if (spell->isUserOwned) OnCollectionItemDrag(game::CardType::SPELL, position);
    };
    data->OnPointerUp = [this, spell] {
        OnCollectionItemPointerUp(game::CardType::SPELL, spell->isUserOwned ? game::CardName(*spell) : "");
    };
    return data;
}

game::CollectionItem* DeckWindow::DraggedImage(game::CardType type) const {
    if (type == game::CardType::UNIT) return _dragableUnitCollectionItem.Get();
    if (type == game::CardType::SPELL) return _dragableSpellCollectionItem.Get();
    return nullptr;
}

void DeckWindow::OnCollectionItemLongTap(game::CardType type, const game::CardRecord& card, Vec2 position) {
    // A selection left from an earlier click is dropped, so that it cannot receive the card when
    // the drag ends.
    if (_selectedSlot) DisableAllSlots();
    game::CollectionItem* image = DraggedImage(type);
    if (!image) return;
    SceneObject& object = image->Object();
    object.SetActive(true);
    object.SetAsLastSibling();
    object.SetWorldPosition(position);
    object.rotation = 0;
    image->Init(card);
}

void DeckWindow::OnCollectionItemDrag(game::CardType type, Vec2 position) {
    // The slot is chosen again at every move, so the selection follows the pointer and is empty
    // while the pointer is over no slot.
    ChooseSlotByPosition(type, position);
    if (game::CollectionItem* image = DraggedImage(type)) image->Object().SetWorldPosition(position);
}

void DeckWindow::OnCollectionItemPointerUp(game::CardType type, const std::string& cardName) {
    if (game::CollectionItem* image = DraggedImage(type)) image->Object().SetActive(false);
    if (cardName.empty()) return;
    // The slot's number has to be read before the line below clears the selection. A release over
    // slot 3 asks for the card in slot 3, and a release beside the slots asks for nothing.
    if (_selectedSlot) AddCard(type, cardName, _selectedSlot->SlotNumber);
    DisableAllSlots();
}

void DeckWindow::AddCard(game::CardType type, std::string cardName, int slotNumber) {
    if (!_deck || !_cardsManager) return;
    // The selection is cleared only in the callback, and the bound window is not used by it
    // directly before then.
    _cardsManager->AddCardToDeck(*_deck, type, std::move(cardName), slotNumber,
                                 Bound(this, [this] { SetSelectedSlot(nullptr); }));
}

void DeckWindow::SetSlotsReadyForChange(game::CardType type, bool isReady) {
    if (type == game::CardType::SPELL) {
        for (SpellSlot* slot : _spellSlots) slot->SetReadyForChange(isReady);
    } else if (type == game::CardType::UNIT) {
        for (UnitSlot* slot : _unitSlots) slot->SetReadyForChange(isReady);
    }
}

// Puts out every unit and spell slot, not just the selected one, because a whole kind may be lit
// while a card waits for its slot.
void DeckWindow::DisableAllSlots() {
    for (UnitSlot* slot : _unitSlots) slot->SetReadyForChange(false);
    for (SpellSlot* slot : _spellSlots) slot->SetReadyForChange(false);
    SetSelectedSlot(nullptr);
}

void DeckWindow::DisableAllSlotsAndInfos() {
    DisableAllSlots();
    HideVisibleInfoPanels();
}

// What a click does depends on the info panel of the slot's kind. If it waits for a slot, this one
// is selected for its card; if it offers a card for this lit and filled slot, the card goes in.
// Otherwise a filled slot shows its own card and an empty one opens the collection.
void DeckWindow::OnSlotClicked(Slot& slot) {
    LogInfo("OnSlotClicked: {} from {}", Describe(&slot), slot.Object().Path());
    ui::Tutorials::OnTutorialEvent(ui::TutorialType::Deck, "Deck.OnSlotClicked");
    if (_soundService) _soundService->PlaySound(app::SoundId::DeckWindowSlotClick);

    // The hero slot only opens the hero's page, and does nothing while it is empty. It has no info
    // panel in this window.
    if (slot.Type == game::CardType::HERO) {
        if (const auto* hero = std::get_if<game::HeroCardPtr>(&slot.Data()); hero && *hero) {
            _windowsManager->OpenWindow(ui::WindowType::Info, game::InfoWindowParameters::Create(*hero, false));
        }
        return;
    }
    ShortInfoPanel* panel = GetInfoPanel(slot.Type);
    if (!panel) return;
    const bool visible = panel->IsVisible();
    if (visible && panel->IsSelectSlot()) {
        // All slots of the kind go dark first, since doing it after the selection would put out
        // the chosen one as well. The panel is told last because it reads the selected slot to
        // decide on its use button.
        SetSlotsReadyForChange(slot.Type, false);
        SetSelectedSlot(&slot);
        panel->OnSlotSelected();
    } else if (visible && !slot.IsEmpty() && slot.IsReadyForChange() && panel->IsReplace() &&
               !panel->CurrentCardName().empty()) {
        // The hide blanks the name at once on a panel without clips.
        std::string cardName = panel->CurrentCardName();
        // A second way to use the card. With slot 2 selected and a new card shown for it, another
        // click on slot 2 places the card there as the use button would.
        panel->Hide();
        slot.Clear();
        SetSlotsReadyForChange(slot.Type, false);
        AddCard(slot.Type, std::move(cardName), slot.SlotNumber);
    } else if (!slot.IsEmpty()) {
        // Viewing a card starts without a target, so a selection left by another slot does not
        // carry over to it.
        SetSelectedSlot(nullptr);
        // A copy: the show replaces what the panel holds.
        const game::CardRecord data = slot.Data();
        panel->Show(data, false);
    } else {
        // The order matters: the collection is visible before the info panel hides, so the hide
        // does not count as the last one and the new selection survives.
        SetSelectedSlot(&slot);
        ShowCollection(slot.Type);
        if (panel->IsVisible()) panel->Hide();
    }
}

void DeckWindow::OnCollectionItemClicked(game::CardType type, const game::CardRecord& data, bool isAlreadyInDeck) {
    if (_soundService) _soundService->PlaySound(app::SoundId::DeckWindowCardItemClick);
    // With a slot selected the card is always offered for use, even if the deck holds it already.
    // With none, a card in the deck is shown with the replace button, and a card outside it is
    // offered for use once a slot is chosen.
    const bool replace = _selectedSlot || !isAlreadyInDeck;
    if (ShortInfoPanel* panel = GetInfoPanel(type)) panel->Show(data, replace);
    // No target yet, so every slot of the kind is lit to invite the choice.
    if (replace && !_selectedSlot) SetSlotsReadyForChange(type, true);
}

void DeckWindow::OnTakeButtonClick(const std::string& cardName, game::CardType type) {
    if (_soundService) _soundService->PlaySound(app::SoundId::DeckWindowTakeButtonClick);
    ReplaceCard(cardName, type);
}

void DeckWindow::ReplaceCard(const std::string& currentCardName, game::CardType type) {
    // Only the highlights go; the selected slot stays selected and gives its number to the request
    // below.
    SetSlotsReadyForChange(type, false);
    // A hero needs no choice of slot, as the window has just one for it.
    if (type == game::CardType::HERO && !_selectedSlot) SetSelectedSlot(_heroSlot);
    if (_selectedSlot) AddCard(type, currentCardName, _selectedSlot->SlotNumber);
}

void DeckWindow::ChooseCardForReplace(game::CardType type, const std::string& cardName) {
    if (_soundService) _soundService->PlaySound(app::SoundId::DeckWindowReplaceButtonClick);
    // The slot that holds the card becomes the target for its replacement. If no slot holds it,
    // the selection is cleared and the collection still opens.
    Slot* slot = GetSlotByCardName(type, cardName);
    SetSelectedSlot(slot);
    ShowCollection(type);
    // Needed when this slot was selected already: the selection then returns early and would leave
    // a darkened slot dark.
    if (slot) slot->SetReadyForChange(true);
}

Slot* DeckWindow::GetSlotByCardName(game::CardType type, std::string_view cardName) const {
    const auto find = [&](const auto& slots) -> Slot* {
        for (Slot* slot : slots) {
            // Empty slots are passed over before the names are compared, and letter case does not
            // count.
            if (!slot->IsEmpty() && core::EqualsIgnoreCase(game::CardNameOf(slot->Data()), cardName)) return slot;
        }
        return nullptr;
    };
    if (type == game::CardType::SPELL) return find(_spellSlots);
    if (type == game::CardType::UNIT) return find(_unitSlots);
    return nullptr;
}

void DeckWindow::SelectSlotByCardName(game::CardType cardType, std::string_view cardName) {
    SetSelectedSlot(GetSlotByCardName(cardType, cardName));
}

ShortInfoPanel* DeckWindow::GetInfoPanel(game::CardType cardType) const {
    if (cardType == game::CardType::SPELL) return _spellShortInfoPanel.Get();
    if (cardType == game::CardType::UNIT) return _unitShortInfoPanel.Get();
    return nullptr;
}

CollectionPanel* DeckWindow::GetCollectionPanel(game::CardType cardType) const {
    if (cardType == game::CardType::SPELL) return _spellCollectionPanel.Get();
    if (cardType == game::CardType::UNIT) return _unitCollectionPanel.Get();
    return nullptr;
}

void DeckWindow::HideVisibleCollection() {
    for (CollectionPanel* panel : {_unitCollectionPanel.Get(), _spellCollectionPanel.Get()}) {
        if (panel && panel->IsVisible()) panel->Hide();
    }
}

void DeckWindow::HideVisibleInfoPanels() {
    for (ShortInfoPanel* panel : {_unitShortInfoPanel.Get(), _spellShortInfoPanel.Get()}) {
        if (panel && panel->IsVisible()) panel->Hide();
    }
}

// Tells whether anything was visible, which lets the back button close the panels on one press and
// leave the window on the next.
bool DeckWindow::HideAllPanels() {
    bool anyVisible = false;
    for (const Handle<DeckPanel>& panel : _allPanels) {
        if (panel && panel->IsVisible()) {
            anyVisible = true;
            panel->Hide();
        }
    }
    // Runs also when no panel was visible, since a slot can be selected by a drag alone.
    DisableAllSlots();
    return anyVisible;
}

void DeckWindow::OnPanelHidden() {
    const bool anyVisible = std::ranges::any_of(_allPanels, [](const Handle<DeckPanel>& panel) {
        return panel && panel->IsVisible();
    });
    // While another panel is visible the selection is still in use, for example when the
    // collection has just opened for an empty slot and the info panel goes.
    if (!anyVisible) DisableAllSlots();
}

bool DeckWindow::IsSlotSelection() const {
    // Only a filled slot that is lit counts. An empty one may be lit without making this true.
    const auto highlighted = [](const Slot* slot) { return slot->IsReadyForChange() && !slot->IsEmpty(); };
    return std::ranges::any_of(_unitSlots, highlighted) || std::ranges::any_of(_spellSlots, highlighted);
}

bool DeckWindow::CanSwipeOrDrag() const {
    return !_selectedSlot && !IsSlotSelection();
}

void DeckWindow::OnSlotSwipe(int slotNumber, SwipeDirection direction) {
    // A swipe during a pending choice cancels that choice and then goes on as a swipe.
    if (!CanSwipeOrDrag()) {
        DisableAllSlots();
        HideVisibleInfoPanels();
    }
    // Each usable entry pairs two slots for one direction, and a swipe on either of them finds it.
    // With an entry of slots 1 and 2, a swipe that way on 1 or on 2 swaps the same two. No entry
    // means no swap.
    const auto transaction = std::ranges::find_if(_unitSlotTransactions, [&](const SlotTrasaction& each) {
        return each.Direction == direction && each.Slots.size() == 2 &&
               std::ranges::any_of(each.Slots, [&](const Handle<Slot>& slot) {
                   return slot && slot->SlotNumber == slotNumber;
               });
    });
    if (transaction == _unitSlotTransactions.end()) return;
    StartRoutine(SlotSwapAnim(transaction->Slots[0]->SlotNumber, transaction->Slots[1]->SlotNumber));
}

Routine DeckWindow::SlotSwapAnim(int slot1Number, int slot2Number) {
    const auto first = std::ranges::find(_unitSlots, slot1Number, &UnitSlot::SlotNumber);
    const auto second = std::ranges::find(_unitSlots, slot2Number, &UnitSlot::SlotNumber);
    if (first == _unitSlots.end() || second == _unitSlots.end()) co_return;
    UnitSlot& one = **first;
    UnitSlot& other = **second;
    // Both contents glide to each other's place first, and the deck is swapped only when neither
    // is moving any more. The cards thus arrive before the slots are redrawn with the new order.
    one.MoveToSlot(other);
    other.MoveToSlot(one);
    while (one.IsContentMoving() || other.IsContentMoving()) co_await NextFrame();
    if (_deck && _cardsManager) _cardsManager->SwapCards(*_deck, slot1Number, slot2Number);
    // A refusal to swap locally leaves the cards where they glided.
    ResetUnitSlotsPosition(false);
}

void DeckWindow::OnUnitSlotDrag(UnitSlot& slot, Vec2 position) {
    // Sends home whatever an earlier move displaced, except the content being dragged. Dragging
    // slot 1 over 3 brings the card of 3 to slot 1; moving on to 2 returns that card and brings
    // the one of 2 instead.
    ResetUnitSlotsPosition(true);
    ChooseSlotByPosition(game::CardType::UNIT, position);
    if (_selectedSlot && _selectedSlot->SlotNumber != slot.SlotNumber) _selectedSlot->MoveToSlot(slot);
}

void DeckWindow::ChooseSlotByPosition(game::CardType type, Vec2 position) {
    // Cleared before the search, so a position outside all slots leaves nothing selected. If
    // bounds overlap, the first slot in the list wins.
    DisableAllSlots();
    const auto under = [&](const auto& slots) -> Slot* {
        for (Slot* slot : slots) {
            if (slot->Object().WorldBounds().Contains(position)) return slot;
        }
        return nullptr;
    };
    Slot* slot = type == game::CardType::SPELL  ? under(_spellSlots)
                 : type == game::CardType::UNIT ? under(_unitSlots)
                                                : nullptr;
    if (slot) SetSelectedSlot(slot);
}

void DeckWindow::SwapSelectedSlot(Slot& slot) {
    // With no slot selected, or with the same slot on both sides, nothing is swapped, but the
    // highlights still go out and the contents still return to their places.
    if (_selectedSlot && _selectedSlot->SlotNumber != slot.SlotNumber && _deck && _cardsManager) {
        _cardsManager->SwapCards(*_deck, _selectedSlot->SlotNumber, slot.SlotNumber);
    }
    DisableAllSlots();
    ResetUnitSlotsPosition(false);
}

void DeckWindow::ResetUnitSlotsPosition(bool smoothly) {
    for (UnitSlot* slot : _unitSlots) {
        // A slot under the player's finger is left out, or its content would be pulled away in the
        // middle of the drag.
        if (!slot->IsSlotDragged()) slot->ResetContentPosition(smoothly);
    }
}

void DeckWindow::InitDeckNameEditor() {
    if (!_deckNameInput) return;
    // The name can be edited only between StartEditDeckName and the end of that edit.
    _deckNameInput->interactable = false;
    _deckNameInput->OnEndEdit.Subscribe(this, [this](const std::string& text) { StartRoutine(StopEditDeckName(text)); });
}

void DeckWindow::StartEditDeckName() {
    if (!_deckNameInput) return;
    _deckNameInput->interactable = true;
    _deckNameInput->Focus();
    if (_deckNameBackground) _deckNameBackground->color = kNameEditingColor;
}

// Takes the name by value, because the routine goes on in a later frame, when the text passed to
// the event handler may be gone.
Routine DeckWindow::StopEditDeckName(std::string name) {
    co_await NextFrame();
    _deckNameInput->interactable = false;
    if (_deckNameBackground) _deckNameBackground->color = kNameRestingColor;
    if (!_deck || !_gameCardService) co_return;
    // Keeping the game's own name for the deck leaves it unnamed, so that it follows the player's language.
    if (name == _deck->ShownName() || IsBlank(name)) {
        // Puts the shown name back in place of a blank entry, and no request is sent.
        _deckNameInput->SetValue(_deck->ShownName());
        co_return;
    }
    _gameCardService->ChangeDeckNameRequest(_deck->Number, std::move(name));
}

void DeckWindow::RandomizeDeck(game::CardType cardType) {
    if (!_deck || !_cardsManager) return;
    // The callback has nothing to do: the slots are redrawn through the subscription to deck
    // updates.
    _cardsManager->RandomizeDeck(*_deck, cardType, ui::WithProgress(this, [] {}));
}

void DeckWindow::OnRemoveDeckButtonClicked() {
    if (!_deck || !_cardsManager || !_gameCardService) return;
    // The last created deck cannot be removed: with one the player gets a toast, with two or more
    // the dialog.
    if (_cardsManager->CreatedDecksCount() < 2) {
        _windowsManager->ShowToast(app::L10n("deck_window_remove_last_deck_toast"));
        return;
    }
    _windowsManager->OpenDialog(app::L10n("deck_window_remove_deck_dialog_title"),
                                app::L10n("deck_window_remove_deck_dialog_msg"),
                                app::L10n("deck_window_remove_deck_dialog_btn_remove"), "", Bound(this, [this] {
                                    // Checked again because the answer to the dialog comes later
                                    // than the click that opened it.
                                    if (!_deck || !_gameCardService) return;
                                    _gameCardService->ClearDeckRequest(_deck->Number, Bound(this, [this] {
                                                                           // Must come first: with a panel still visible, the
                                                                           // back press would only close it and the window of
                                                                           // the removed deck would stay open.
                                                                           HideAllPanels();
                                                                           OnBackButtonPressed();
                                                                       }));
                                }),
                                {}, true);
}

void DeckWindow::OnBackButtonPressed() {
    if (HideAllPanels()) return;
    if (_animation) {
        // With a clip player the window starts its closing clip here and does not call the base
        // handler; without one the base handler acts at once.
        _animation->Play("HideConstructor");
    } else {
        Window::OnBackButtonPressed();
    }
}

void DeckWindow::JumpToAdventureZone() {
    StartRoutine(CloseAndOpenAdventure());
}

Routine DeckWindow::CloseAndOpenAdventure() {
    co_await EndOfFrame();
    // Taken before the first close, which is of this very window, so that the next calls do not go
    // through its member.
    ui::WindowsManager& windows = *_windowsManager;
    windows.CloseWindow(ui::WindowType::DeckConstructor);
    windows.CloseWindow(ui::WindowType::CardCollection);
    windows.OpenWindow(ui::WindowType::Adventure, ui::AdventureWindowParameters{.OpenCurrentBattle = true});
}

}  // namespace mg::cards
