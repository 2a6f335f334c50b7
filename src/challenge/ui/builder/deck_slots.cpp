/*
 * Connects the slots with the drag and drop kit. A drop on a slot or on the eraser is traced back
 * to the item that the dragged object's DragAndDrop carries. A slot only reports that item through
 * OnDropItem, while the eraser acts on it at once.
 */
#include "challenge/ui/builder/deck_slots.hpp"

#include "engine/reflection/describe.hpp"
#include "ui/kit/gestures/drag_and_drop.hpp"

namespace mg::challenge {

MG_COMPONENT(ChallengeCardSlot, Component, _id, _contentRoot);
MG_COMPONENT(HeroSlot, ChallengeCardSlot);
MG_COMPONENT(UnitSlot, ChallengeCardSlot);
MG_COMPONENT(SpellSlot, ChallengeCardSlot);
MG_COMPONENT(SlotEraser, Component);

namespace {

const std::any* DraggedItem(const PointerEvent& event) {
    const ui::DragAndDrop* source = event.dragged ? event.dragged->Find<ui::DragAndDrop>() : nullptr;
    return source ? source->ItemData() : nullptr;
}

ui::DragAndDrop& DragAndDropOf(ChallengeCardSlot& slot) {
    // Throws with the object's path, so a slot set up without the component shows at setup and not
    // as a card that will not move.
    if (auto* dragAndDrop = slot.Object().Find<ui::DragAndDrop>()) return *dragAndDrop;
    throw std::logic_error(slot.Object().Path() + " has no DragAndDrop");
}

}  // namespace

template <class T>
void Slot<T>::OnDrop(const PointerEvent& event) {
    OnDropItem.Raise(*this, DraggedItem(event));
}

// OnDrop is defined in this source file, so a slot with another content type needs its own
// instantiation here to link.
template class Slot<ChallengeCardDataPtr>;

void SlotExtensions::SetDragActivator(ChallengeCardSlot& slot,
                                      std::shared_ptr<ui::IDragAndDropActivator> dragActivator) {
    DragAndDropOf(slot).SetDragActivator(std::move(dragActivator));
}

void SlotExtensions::SetDragHandler(ChallengeCardSlot& slot, Handle<ui::IDragAndDropHandler> dragHandler) {
    DragAndDropOf(slot).SetDragHandler(std::move(dragHandler));
}

void SlotEraser::OnDrop(const PointerEvent& event) {
    const std::any* item = DraggedItem(event);
    if (!item) return;
    // any_cast matches the exact type only, so a hero slot's handle or a card from a collection
    // list changes nothing here.
    if (const auto* unitSlot = std::any_cast<Handle<UnitSlot>>(item); unitSlot && *unitSlot) {
        (*unitSlot)->ClearData();
    } else if (const auto* spellSlot = std::any_cast<Handle<SpellSlot>>(item); spellSlot && *spellSlot) {
        (*spellSlot)->ClearData();
    }
}

}  // namespace mg::challenge
