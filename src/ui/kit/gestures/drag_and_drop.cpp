/*
 * Turns a pointer gesture into a drag of a preview object. OnBeginDrag notes the starting point,
 * and each OnDrag then asks the activator whether to reject the drag, start it or keep waiting.
 * Once started, the handler's DragData is held and its preview follows the pointer. Release,
 * cancelling, disabling and return to a pool all end in CompleteDragging, which resets the
 * gesture's state and runs the callback.
 */
#include "ui/kit/gestures/drag_and_drop.hpp"

#include "core/logging/log_service.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/group.hpp"

namespace mg::ui {

MG_COMPONENT(DragAndDrop, Component, _dragAndDropHandler, _dragAndDropActivator, _dragActivationDistance, CancelDrag);

namespace {

const core::LogService kLog("DRAG_AND_DROP");

std::string Written(Vec2 delta) {
    return fmt::format("({:.1f}, {:.1f})", delta.x, delta.y);
}

// A group is added only to stop blocking; an object without one has nothing to restore. The added
// group stays for later gestures.
void SetBlocksPointer(SceneObject* object, bool blocks) {
    if (!object) return;
    Group* group = object->Find<Group>();
    if (!group && !blocks) group = &object->Add<Group>();
    if (group) group->blocksPointer = blocks;
}

}  // namespace

SimpleDragAndDropActivator::SimpleDragAndDropActivator(IsItemCanBeDragged canBeDragged,
                                                       IsDragDirectionValid directionValid)
    : _isItemCanBeDragged(std::move(canBeDragged)), _isDragDirectionValid(std::move(directionValid)) {}

void SimpleDragAndDropActivator::Init(float dragActivationDistance) {
    // Kept squared to compare with a dot product without a root. For a distance of 5 this is 25,
    // which a delta of (3, 4) just reaches.
    _dragActivationDistanceSquare = dragActivationDistance * dragActivationDistance;
}

bool SimpleDragAndDropActivator::NeedActivateDrag(Vec2 possibleDragDelta) {
    return CheckItemCanBeDragged() && IsDistanceOk(possibleDragDelta);
}

bool SimpleDragAndDropActivator::NeedCancelDragActivation(Vec2 possibleDragDelta) {
    const bool canBeDragged = CheckItemCanBeDragged();
    const bool directionValid = CheckDragDirectionIsValid(possibleDragDelta);
    LogInfo("NeedCancelDragActivation: CheckItemCanBeDragged()={} CheckDragDirectionIsValid({})={}", canBeDragged,
            Written(possibleDragDelta), directionValid);
    // Direction counts only once the distance is reached, so a small wobble the wrong way rejects
    // nothing. As this is asked before NeedActivateDrag, that one needn't check the direction
    // again.
    return !canBeDragged || (IsDistanceOk(possibleDragDelta) && !directionValid);
}

void DragAndDrop::SetDragActivator(std::shared_ptr<IDragAndDropActivator> activator) {
    _dragActivator = std::move(activator);
    Activator().Init(_dragActivationDistance);
}

// An activator set from code comes before the template's. With neither, a simple one is made that
// accepts any item and direction.
IDragAndDropActivator& DragAndDrop::Activator() {
    if (!_dragActivator && !_dragAndDropActivator) _dragActivator = std::make_shared<SimpleDragAndDropActivator>();
    return _dragActivator ? *_dragActivator : *_dragAndDropActivator;
}

void DragAndDrop::OnBeginDrag(const PointerEvent& event) {
    // Clears what an earlier gesture left, including the pointer blocking that a rejection
    // switched off. It also resets the starting point, so the new one must be set after it.
    CompleteDragging(false);
    _beginDragPointerEventData = event;
    _dragStartPoint = event.position;
}

void DragAndDrop::OnDrag(const PointerEvent& event) {
    // The override takes the event whole: neither the stored drag event nor the preview is updated
    // here.
    if (_dragHandlerOverride) return _dragHandlerOverride->OnDrag(event);
    _dragPointerEventData = event;
    if (IsDragActivated() || TryActivateDrag(event.position)) MovePreview(event.position);
}

bool DragAndDrop::TryActivateDrag(Vec2 point) {
    // No starting point means that this gesture was rejected or completed, so the activator isn't
    // asked again until the next OnBeginDrag.
    if (!_dragStartPoint) {
        kLog.LogDebug("TryActivateDrag: IsDragActivationCanceled = true [FALSE]");
        return false;
    }
    const Vec2 delta = point - *_dragStartPoint;
    if (Activator().NeedCancelDragActivation(delta)) {
        kLog.LogDebug("TryActivateDrag: NeedCancelDragActivation = true possibleDragDelta={} [FALSE]", Written(delta));
        kLog.LogDebug("TryActivateDrag: CancelDragActivation [FALSE]");
        CancelDragActivation();
    } else if (Activator().NeedActivateDrag(delta)) {
        kLog.LogDebug("TryActivateDrag: NeedActivateDrag = true possibleDragDelta={} [TRUE]", Written(delta));
        kLog.LogDebug("TryActivateDrag: ActivateDrag {} [TRUE]", Object().name);
        ActivateDrag();
    } else {
        kLog.LogDebug("TryActivateDrag: [FALSE]");
    }
    return IsDragActivated();
}

void DragAndDrop::CancelDragActivation() {
    _dragStartPoint.reset();
    // The release must not count as a click on this object.
    SetBlocksPointer(&Object(), false);
    // The handler may call SetDragOverride from here to pass the gesture on, for example to a
    // scrolling list; the next OnDrag then goes there.
    _dragAndDropHandler->OnDragActivationRejected(*this);
}

void DragAndDrop::ActivateDrag() {
    _dragData = _dragAndDropHandler->CreateDragData(Object());
    // The drop must reach what lies under the preview.
    SetBlocksPointer(_dragData->itemPreview, false);
}

void DragAndDrop::MovePreview(Vec2 point) const {
    if (_dragData && _dragData->itemPreview) _dragData->itemPreview->SetWorldPosition(point);
}

void DragAndDrop::OnEndDrag(const PointerEvent& event) {
    kLog.LogDebug("HandleEndDrag: IsDragActivated={}", IsDragActivated());
    try {
        if (_dragHandlerOverride) _dragHandlerOverride->OnEndDrag(event);
        MovePreview(event.position);
    } catch (...) {
        // A failure still ends the drag, as not completed well, before the exception travels on.
        // Otherwise the preview and the override would outlive the gesture.
        CompleteDragging(false);
        throw;
    }
    CompleteDragging(true);
}

void DragAndDrop::ReturnObjectToPool(SceneObject& cell) {
    if (IsDragActivated()) kLog.LogDebug("ReturnObjectToPool: {}", cell.name);
    CompleteDragging(false);
}

// May be called at any time, also without a drag: the state is reset either way, but the callback
// runs only if a drag was activated.
void DragAndDrop::CompleteDragging(bool isDragCompletedOk) {
    // A cell that is reused in the middle of a gesture must not start dragging its new item.
    const bool began = std::exchange(_dragStartPoint, std::nullopt).has_value();
    if (began || _dragHandlerOverride) kLog.LogDebug("CleanUpDragging");
    SetBlocksPointer(&Object(), true);
    ClearDragOverride();

    // Taken first, because the callback may lead back here.
    const std::optional<DragData> drag = std::exchange(_dragData, std::nullopt);
    if (!drag) return;
    // Done before the callback, which may hand the preview on for reuse.
    SetBlocksPointer(drag->itemPreview, true);
    if (drag->onDragCompleteCallback) drag->onDragCompleteCallback(*drag, isDragCompletedOk);
}

}  // namespace mg::ui
