/*
 * Lets a cell answer drags itself while the ScrollList above it can still be scrolled by the same
 * gesture. The pointer handler looks the list up for each event and forwards it, so outside a list
 * nothing is forwarded. The drag-and-drop handler builds its preview from the index last bound to
 * it, and replays a rejected gesture to the list.
 */
#include "ui/kit/lists/scroll_list_handlers.hpp"

#include <limits>

#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::ui {

MG_COMPONENT(ScrollListPointerHandler, PointerHandler);
MG_COMPONENT(ScrollListDragAndDropHandler, Component);

void ScrollListPointerHandler::OnPotentialDrag(const PointerEvent& event) {
    if (ScrollList* list = Scroll()) list->OnPotentialDrag(event);
}

void ScrollListPointerHandler::OnBeginDrag(const PointerEvent& event) {
    if (ScrollList* list = Scroll()) list->OnBeginDrag(event);
}

void ScrollListPointerHandler::OnDrag(const PointerEvent& event) {
    PointerHandler::OnDrag(event);
    if (ScrollList* list = Scroll()) list->OnDrag(event);
}

void ScrollListPointerHandler::OnEndDrag(const PointerEvent& event) {
    if (ScrollList* list = Scroll()) list->OnEndDrag(event);
}

ScrollList& ScrollListDragAndDropHandler::List() const {
    return *Handle(Object().FindInParents<ScrollList>());
}

DragData ScrollListDragAndDropHandler::CreateDragData(SceneObject& dragged) {
    LogInfo("ActivateDrag for {}: index={}", dragged.name, _itemIndexInScrollList);
    ScrollList& list = List();
    list.StopMovement();
    SceneObject* root = &Object();
    while (root->Parent()) root = root->Parent();

    SceneObject& preview = list.TakeCell(root);
    preview.anchorMin = preview.anchorMax = Vec2(0.5f);
    preview.size = Object().Size();
    // The preview is a pooled cell, so its own order is kept for putAway to restore; otherwise it
    // would go back to the pool with the maximum.
    const auto ownOrder = std::exchange(preview.order, std::numeric_limits<int>::max());
    list.BindCell(preview, _itemIndexInScrollList);

    // The list may be gone when the drag ends, hence the handle: without a pool to return to, the
    // preview is destroyed.
    const auto putAway = [owner = Handle(&list), ownOrder](const DragData& drag, bool) {
        if (!drag.itemPreview) return;
        drag.itemPreview->order = ownOrder;
        owner ? owner->ReturnCell(*drag.itemPreview) : drag.itemPreview->Destroy();
    };
    return {&preview, list.adapter.itemAt(_itemIndexInScrollList), putAway};
}

void ScrollListDragAndDropHandler::OnDragActivationRejected(DragAndDrop& dragAndDrop) {
    const PointerEvent& begin = dragAndDrop.BeginDragPointerEventData();
    const PointerEvent& drag = dragAndDrop.DragPointerEventData();
    LogInfo("OnDragActivationRejected: beginDragEventData=({}, {}) dragEventData=({}, {})", begin.position.x,
            begin.position.y, drag.position.x, drag.position.y);
    ScrollList& list = List();
    // The list has to see the start before the drag: begin supplies the origin, and the latest
    // event the distance covered since.
    list.OnPotentialDrag(begin);
    list.OnBeginDrag(begin);
    list.OnDrag(drag);
    dragAndDrop.SetDragOverride(&list);
}

}  // namespace mg::ui
