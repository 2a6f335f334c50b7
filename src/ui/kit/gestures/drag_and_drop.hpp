// Lets the player drag a preview of its object onto a target. An activator tells such a drag from another gesture, and
// a handler supplies the preview and the data. A target is an IDropHandler that reads DragAndDrop::ItemDataOf(event).
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>

#include "engine/input/pointer.hpp"
#include "ui/kit/lists/scroll_list.hpp"

namespace mg::ui {

class DragAndDrop;

struct DragData {
    Handle<SceneObject> itemPreview;
    std::any itemData;
    // Runs once. The drag is completed well if the player let go, wherever that was.
    std::function<void(const DragData&, bool isDragCompletedOk)> onDragCompleteCallback;
};

struct IDragAndDropHandler {
    virtual ~IDragAndDropHandler() = default;
    virtual DragData CreateDragData(SceneObject& dragged) = 0;
    virtual void OnDragActivationRejected(DragAndDrop& dragAndDrop) = 0;
};

struct IDragAndDropActivator {
    virtual ~IDragAndDropActivator() = default;
    virtual void Init(float dragActivationDistance) = 0;
    virtual bool NeedActivateDrag(Vec2 possibleDragDelta) = 0;
    // Asked first.
    virtual bool NeedCancelDragActivation(Vec2 possibleDragDelta) = 0;
};

class SimpleDragAndDropActivator : public IDragAndDropActivator {
public:
    using IsItemCanBeDragged = std::function<bool()>;
    using IsDragDirectionValid = std::function<bool(Vec2 delta)>;

    explicit SimpleDragAndDropActivator(IsItemCanBeDragged canBeDragged = {}, IsDragDirectionValid directionValid = {});

    void Init(float dragActivationDistance) override;
    bool NeedActivateDrag(Vec2 possibleDragDelta) override;
    bool NeedCancelDragActivation(Vec2 possibleDragDelta) override;

private:
    bool CheckItemCanBeDragged() const { return !_isItemCanBeDragged || _isItemCanBeDragged(); }
    bool CheckDragDirectionIsValid(Vec2 delta) const { return !_isDragDirectionValid || _isDragDirectionValid(delta); }
    bool IsDistanceOk(Vec2 delta) const { return glm::dot(delta, delta) >= _dragActivationDistanceSquare; }

    IsItemCanBeDragged _isItemCanBeDragged;
    IsDragDirectionValid _isDragDirectionValid;
    float _dragActivationDistanceSquare = 0;
};

class DragAndDrop : public Component, public IDragHandler, public IScrollItemReturnToPoolCallback {
public:
    // What is being dragged in this gesture, if it is a T.
    template <class T>
    static const T* ItemDataOf(const PointerEvent& event) {
        const DragAndDrop* source = event.dragged ? event.dragged->Find<DragAndDrop>() : nullptr;
        return source ? std::any_cast<T>(source->ItemData()) : nullptr;
    }

    // Either replaces the one named in the template. The handler is a component, or otherwise Tracked.
    void SetDragActivator(std::shared_ptr<IDragAndDropActivator> activator);
    void SetDragHandler(Handle<IDragAndDropHandler> handler) { _dragAndDropHandler = std::move(handler); }

    bool IsDragActivated() const { return _dragData.has_value(); }
    // Null unless a drag is activated.
    const std::any* ItemData() const { return _dragData ? &_dragData->itemData : nullptr; }
    void CancelDrag() { CompleteDragging(false); }

    // Hands the rest of this gesture to somebody else.
    void SetDragOverride(Handle<IDragHandler> receiver) { _dragHandlerOverride = std::move(receiver); }
    void ClearDragOverride() { _dragHandlerOverride = nullptr; }

    const PointerEvent& BeginDragPointerEventData() const { return _beginDragPointerEventData; }
    const PointerEvent& DragPointerEventData() const { return _dragPointerEventData; }

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void ReturnObjectToPool(SceneObject& cell) override;

private:
    void OnAwake() override { Activator().Init(_dragActivationDistance); }
    void OnDisable() override { CompleteDragging(false); }

    IDragAndDropActivator& Activator();
    bool TryActivateDrag(Vec2 point);
    void CancelDragActivation();
    void ActivateDrag();
    void MovePreview(Vec2 point) const;
    void CompleteDragging(bool isDragCompletedOk);

    Handle<IDragAndDropHandler> _dragAndDropHandler;
    Handle<IDragAndDropActivator> _dragAndDropActivator;
    float _dragActivationDistance = 5;

    std::shared_ptr<IDragAndDropActivator> _dragActivator;
    Handle<IDragHandler> _dragHandlerOverride;
    PointerEvent _beginDragPointerEventData;
    PointerEvent _dragPointerEventData;
    std::optional<Vec2> _dragStartPoint;  // none once this gesture can no longer become a drag
    std::optional<DragData> _dragData;
};

}  // namespace mg::ui
