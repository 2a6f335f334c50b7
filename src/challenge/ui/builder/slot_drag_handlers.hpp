// What a drag out of a deck slot carries: a floating copy of the slot's card above everything, and the slot itself as
// the item, so that the drop's target decides what becomes of the card. The slot keeps its card meanwhile.
#pragma once

#include "challenge/ui/builder/deck_slots.hpp"
#include "ui/kit/gestures/drag_and_drop.hpp"

namespace mg::challenge {

class ChallengeCardPreviewFactory;

// One for units and one for spells: they differ only in how the factory draws the slot's card.
template <class Slot>
class ChallengeSlotDragAndDropHandler : public Tracked, public ui::IDragAndDropHandler {
public:
    void Construct(Handle<Slot> slot, Handle<ChallengeCardPreviewFactory> challengeCardPreviewFactory);

    ui::DragData CreateDragData(SceneObject& draggedItem) override;
    void OnDragActivationRejected(ui::DragAndDrop&) override {}

private:
    SceneObject& CreatePreview() const;

    Handle<Slot> _slot;
    Handle<ChallengeCardPreviewFactory> _challengeCardPreviewFactory;
};

using ChallengeUnitSlotDragAndDropHandler = ChallengeSlotDragAndDropHandler<UnitSlot>;
using ChallengeSpellSlotDragAndDropHandler = ChallengeSlotDragAndDropHandler<SpellSlot>;

namespace SlotDragPreview {

// Moves the preview under the root of the factory's tree, drawn above every other element.
void MakeOverlappingAllUiElements(SceneObject& preview, const Component& factory);
// The preview goes however the drag ended.
void HandleDragAndDropComplete(const ui::DragData& dragData, bool isOk);

}  // namespace SlotDragPreview

}  // namespace mg::challenge
