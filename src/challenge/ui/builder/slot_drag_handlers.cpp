/*
 * Builds what a drag out of a unit or spell slot carries. CreateDragData has the factory make a
 * view of the slot's current card, lifts it to the top of the factory's tree and returns it with
 * the slot and a completion callback that destroys the view. Construct has to come first, since a
 * drag reads both handles.
 */
#include "challenge/ui/builder/slot_drag_handlers.hpp"

#include <limits>

#include "challenge/ui/cards/card_controllers.hpp"
#include "challenge/ui/cards/challenge_card_preview_factory.hpp"

namespace mg::challenge {

void SlotDragPreview::MakeOverlappingAllUiElements(SceneObject& preview, const Component& factory) {
    SceneObject* root = &factory.Object();
    while (root->Parent()) root = root->Parent();
    preview.SetParent(root, Keep::Local);
    preview.SetAsLastSibling();
    // Both anchors at 0.5 tie the preview to the middle of the root instead of stretching it.
    preview.anchorMin = preview.anchorMax = Vec2(0.5f);
    preview.order = std::numeric_limits<int>::max();
}

void SlotDragPreview::HandleDragAndDropComplete(const ui::DragData& dragData, bool /*isOk*/) {
    if (dragData.itemPreview) dragData.itemPreview->Destroy();
}

template <class Slot>
void ChallengeSlotDragAndDropHandler<Slot>::Construct(Handle<Slot> slot,
                                                      Handle<ChallengeCardPreviewFactory> challengeCardPreviewFactory) {
    _slot = std::move(slot);
    _challengeCardPreviewFactory = std::move(challengeCardPreviewFactory);
}

// Both specializations stand before the explicit instantiations below, because instantiating
// CreateDragData uses CreatePreview.
template <>
SceneObject& ChallengeSlotDragAndDropHandler<UnitSlot>::CreatePreview() const {
    return _challengeCardPreviewFactory->CreateUnitPreview(_slot->Data(), nullptr).Object();
}

template <>
SceneObject& ChallengeSlotDragAndDropHandler<SpellSlot>::CreatePreview() const {
    return _challengeCardPreviewFactory->CreateSpellPreview(_slot->Data(), nullptr).Object();
}

template <class Slot>
ui::DragData ChallengeSlotDragAndDropHandler<Slot>::CreateDragData(SceneObject&) {
    SceneObject& preview = CreatePreview();
    SlotDragPreview::MakeOverlappingAllUiElements(preview, *_challengeCardPreviewFactory);
    return {&preview, _slot, &SlotDragPreview::HandleDragAndDropComplete};
}

// The member templates are defined here, so a new kind of slot needs its own line to link
// elsewhere.
template class ChallengeSlotDragAndDropHandler<UnitSlot>;
template class ChallengeSlotDragAndDropHandler<SpellSlot>;

}  // namespace mg::challenge
