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
    preview.anchorMin = preview.anchorMax = Vec2(0.5f);
    preview.order = std::numeric_limits<int>::max();
}

void SlotDragPreview::HandleDragAndDropComplete(const ui::DragData& dragData, bool /*isOk*/) {
    if (dragData.itemPreview) dragData.itemPreview->Destroy();
}

void ChallengeUnitSlotDragAndDropHandler::Construct(Handle<UnitSlot> unitSlot,
                                                    Handle<ChallengeCardPreviewFactory> challengeCardPreviewFactory) {
    _unitSlot = std::move(unitSlot);
    _challengeCardPreviewFactory = std::move(challengeCardPreviewFactory);
}

SceneObject& ChallengeUnitSlotDragAndDropHandler::CreateUnitPreview() const {
    return _challengeCardPreviewFactory->CreateUnitPreview(_unitSlot->Data(), nullptr).Object();
}

ui::DragData ChallengeUnitSlotDragAndDropHandler::CreateDragData(SceneObject&) {
    SceneObject& preview = CreateUnitPreview();
    SlotDragPreview::MakeOverlappingAllUiElements(preview, *_challengeCardPreviewFactory);
    return {&preview, _unitSlot, &SlotDragPreview::HandleDragAndDropComplete};
}

void ChallengeSpellSlotDragAndDropHandler::Construct(Handle<SpellSlot> spellSlot,
                                                     Handle<ChallengeCardPreviewFactory> challengeCardPreviewFactory) {
    _spellSlot = std::move(spellSlot);
    _challengeCardPreviewFactory = std::move(challengeCardPreviewFactory);
}

SceneObject& ChallengeSpellSlotDragAndDropHandler::CreateSpellPreview() const {
    return _challengeCardPreviewFactory->CreateSpellPreview(_spellSlot->Data(), nullptr).Object();
}

ui::DragData ChallengeSpellSlotDragAndDropHandler::CreateDragData(SceneObject&) {
    SceneObject& preview = CreateSpellPreview();
    SlotDragPreview::MakeOverlappingAllUiElements(preview, *_challengeCardPreviewFactory);
    return {&preview, _spellSlot, &SlotDragPreview::HandleDragAndDropComplete};
}

}  // namespace mg::challenge
