/*
 * Applies the rules for editing the player's deck directly to the slots. Construct comes before
 * Init, because Init hands the preview factory to every slot's drag handler. A drop from a slot of
 * the same kind swaps the two slots, while a card from elsewhere replaces the target's content and
 * clears its namesakes from the row. BuildUserDeck then reads the result back from the slots.
 */
#include "challenge/ui/builder/deck_slots_modifier.hpp"

#include "challenge/net/data/challenge_card_data.hpp"
#include "challenge/ui/builder/slot_drag_handlers.hpp"
#include "challenge/ui/providers/challenge_card_data_providers.hpp"

namespace mg::challenge {

namespace {

using protocol::challenge::CardType;

// The card that a dropped item brings, if it is one of that type: a card, or a collection list's item.
ChallengeCardDataPtr DroppedCard(const std::any& item, CardType type) {
    ChallengeCardDataPtr card;
    if (const auto* data = std::any_cast<ChallengeCardDataPtr>(&item)) {
        card = *data;
    } else if (const auto* provider = std::any_cast<std::shared_ptr<CollectionChallengeCardDataProvider>>(&item)) {
        // A std::any holding a pointer to the derived provider does not match a cast to the base
        // pointer, so both types are tried.
        if (*provider) card = (*provider)->Data();
    } else if (const auto* anyProvider = std::any_cast<std::shared_ptr<IChallengeCardDataProvider>>(&item)) {
        if (*anyProvider) card = (*anyProvider)->Data();
    }
    // A unit card over a spell slot ends as null, just like an item of an unknown type, and the
    // callers then leave the slots alone.
    return card && card->CardType == type ? card : nullptr;
}

}  // namespace

DeckSlotsModifier::DeckSlotsModifier() = default;
DeckSlotsModifier::~DeckSlotsModifier() = default;

void DeckSlotsModifier::Construct(Handle<ChallengeCardPreviewFactory> challengeCardPreviewFactory) {
    _challengeCardPreviewFactory = std::move(challengeCardPreviewFactory);
}

// The lists are stored first because both later steps walk them. Call it once per modifier: a
// second call would add handlers and subscriptions to the earlier ones.
void DeckSlotsModifier::Init(Handle<HeroSlot> heroSlot, std::vector<Handle<UnitSlot>> unitsSlots,
                             std::vector<Handle<SpellSlot>> spellsSlots) {
    _heroSlot = std::move(heroSlot);
    _unitsSlots = std::move(unitsSlots);
    _spellsSlots = std::move(spellsSlots);
    InitSlotsDrag();
    SubscribeToEvents();
}

void DeckSlotsModifier::InitSlotsDrag() {
    for (const Handle<UnitSlot>& slot : _unitsSlots) InitSlotDrag(*slot);
    for (const Handle<SpellSlot>& slot : _spellsSlots) InitSlotDrag(*slot);
}

template <class Slot>
void DeckSlotsModifier::InitSlotDrag(Slot& slot) {
    const Handle<Slot> held(&slot);
    // The slot's card is read at each check, so the answer follows swaps and replacements without
    // a new activator.
    SlotExtensions::SetDragActivator(slot, std::make_shared<ui::SimpleDragAndDropActivator>(
                                               [held] { return held && IsChallengeCardCanBeDragged(held->Data()); }));
    auto handler = std::make_unique<ChallengeSlotDragAndDropHandler<Slot>>();
    handler->Construct(held, _challengeCardPreviewFactory);
    SlotExtensions::SetDragHandler(slot, handler.get());
    // The slot received only a handle, so this list is what keeps the handler alive. Moving the
    // unique_ptr leaves the handler at the same address.
    _slotDragHandlers.push_back(std::move(handler));
}

void DeckSlotsModifier::SubscribeToEvents() {
    // Tied to this modifier: a slot that outlives it, or is destroyed first, leaves nothing behind.
    for (const Handle<UnitSlot>& slot : _unitsSlots)
        slot->OnDropItem.Subscribe(this, &DeckSlotsModifier::HandleDropItemOnUnitSlot);
    for (const Handle<SpellSlot>& slot : _spellsSlots)
        slot->OnDropItem.Subscribe(this, &DeckSlotsModifier::HandleDropItemOnSpellSlot);
}

void DeckSlotsModifier::HandleDropItemOnUnitSlot(ChallengeCardSlot& toSlot, const std::any* dropItemData) {
    if (!dropItemData) return;
    // A spell slot's handle fails this cast and is no card for DroppedCard either, so units and
    // spells cannot trade places.
    if (const auto* fromSlot = std::any_cast<Handle<UnitSlot>>(dropItemData)) {
        if (*fromSlot) SwapSlotsData(toSlot, **fromSlot);
    } else if (ChallengeCardDataPtr card = DroppedCard(*dropItemData, CardType::UNIT)) {
        ChangeUnitSlotData(toSlot, card);
    }
}

void DeckSlotsModifier::HandleDropItemOnSpellSlot(ChallengeCardSlot& toSlot, const std::any* dropItemData) {
    if (!dropItemData) return;
    if (const auto* fromSlot = std::any_cast<Handle<SpellSlot>>(dropItemData)) {
        if (*fromSlot) SwapSlotsData(toSlot, **fromSlot);
    } else if (ChallengeCardDataPtr card = DroppedCard(*dropItemData, CardType::SPELL)) {
        ChangeSpellSlotData(toSlot, card);
    }
}

// Dropping card A from slot 1 on empty slot 3 keeps null, puts A into slot 3 and null into slot 1,
// so the swap acts as a move. A slot dropped on itself keeps its card.
void DeckSlotsModifier::SwapSlotsData(ChallengeCardSlot& a, ChallengeCardSlot& b) {
    ChallengeCardDataPtr kept = a.Data();
    a.ChangeData(b.Data());
    b.ChangeData(std::move(kept));
}

template <class SlotT>
void DeckSlotsModifier::RemoveDuplicateDataInSlots(const std::vector<Handle<SlotT>>& slots,
                                                   const ChallengeCardData& challengeCardData) {
    for (const Handle<SlotT>& slot : slots) {
        // Names are compared, not pointers, so two data objects for the same card count as
        // duplicates.
        if (slot->HasData() && slot->Data()->Name == challengeCardData.Name) slot->ChangeData(nullptr);
    }
}

void DeckSlotsModifier::ChangeUnitSlotData(ChallengeCardSlot& unitsSlot,
                                           const ChallengeCardDataPtr& challengeCardData) {
    // Duplicates go first, since the reverse order would clear the card just placed. With A, B and
    // C in three slots, dropping A from the list on the third leaves the first empty, then B and
    // A, and C is out.
    RemoveDuplicateDataInSlots(_unitsSlots, *challengeCardData);
    unitsSlot.ChangeData(challengeCardData);
}

void DeckSlotsModifier::ChangeSpellSlotData(ChallengeCardSlot& spellsSlot,
                                            const ChallengeCardDataPtr& challengeCardData) {
    RemoveDuplicateDataInSlots(_spellsSlots, *challengeCardData);
    spellsSlot.ChangeData(challengeCardData);
}

// Each card is written with its slot's id, so gaps survive: units in slots 0 and 2 keep 0 and 2.
// Empty slots add nothing, and the result may be empty, as completeness is not checked here.
std::vector<protocol::challenge::ChallengeCard> DeckSlotsModifier::BuildUserDeck() const {
    std::vector<protocol::challenge::ChallengeCard> deck;
    if (_heroSlot && _heroSlot->HasData()) deck.push_back(_heroSlot->Data()->ToChallengeCardProto(_heroSlot->Id()));
    for (const Handle<UnitSlot>& slot : _unitsSlots) {
        if (slot->HasData()) deck.push_back(slot->Data()->ToChallengeCardProto(slot->Id()));
    }
    for (const Handle<SpellSlot>& slot : _spellsSlots) {
        if (slot->HasData()) deck.push_back(slot->Data()->ToChallengeCardProto(slot->Id()));
    }
    return deck;
}

}  // namespace mg::challenge
