// The editing rules of the player's challenge deck: what a drop on a slot does, that a card stands at most once in its
// row, swaps between slots, and the deck as the slots hold it, ready to send.
#pragma once

#include <memory>
#include <vector>

#include "challenge/ui/builder/deck_slots.hpp"
#include "protocol/modes/challenge.hpp"
#include "ui/kit/gestures/drag_and_drop.hpp"

namespace mg::challenge {

class ChallengeCardPreviewFactory;

class DeckSlotsModifier : public Tracked {
public:
    DeckSlotsModifier();
    ~DeckSlotsModifier() override;

    void Construct(Handle<ChallengeCardPreviewFactory> challengeCardPreviewFactory);
    void Init(Handle<HeroSlot> heroSlot, std::vector<Handle<UnitSlot>> unitsSlots,
              std::vector<Handle<SpellSlot>> spellsSlots);

    // Read from the slots now: the hero at the hero slot's id, then the filled unit slots and the filled spell slots in
    // their order, each at its slot's id. Empty slots leave gaps.
    std::vector<protocol::challenge::ChallengeCard> BuildUserDeck() const;

    static void SwapSlotsData(ChallengeCardSlot& a, ChallengeCardSlot& b);
    // Empties every slot of the row that holds a card of that name.
    template <class SlotT>
    static void RemoveDuplicateDataInSlots(const std::vector<Handle<SlotT>>& slots,
                                           const ChallengeCardData& challengeCardData);
    static bool IsChallengeCardCanBeDragged(const ChallengeCardDataPtr& card) { return card != nullptr; }

private:
    void InitSlotsDrag();
    template <class Slot>
    void InitSlotDrag(Slot& slot);
    void SubscribeToEvents();
    void HandleDropItemOnUnitSlot(ChallengeCardSlot& toSlot, const std::any* dropItemData);
    void HandleDropItemOnSpellSlot(ChallengeCardSlot& toSlot, const std::any* dropItemData);
    void ChangeUnitSlotData(ChallengeCardSlot& unitsSlot, const ChallengeCardDataPtr& challengeCardData);
    void ChangeSpellSlotData(ChallengeCardSlot& spellsSlot, const ChallengeCardDataPtr& challengeCardData);

    Handle<HeroSlot> _heroSlot;
    std::vector<Handle<UnitSlot>> _unitsSlots;
    std::vector<Handle<SpellSlot>> _spellsSlots;
    Handle<ChallengeCardPreviewFactory> _challengeCardPreviewFactory;
    // The slots' DragAndDrop components hold only handles to these.
    std::vector<std::unique_ptr<ui::IDragAndDropHandler>> _slotDragHandlers;
};

}  // namespace mg::challenge
