// For the cells of a ScrollList that take drags themselves, and must still let the list scroll.
#pragma once

#include "ui/kit/gestures/drag_and_drop.hpp"
#include "ui/kit/gestures/pointer_handler.hpp"
#include "ui/kit/lists/scroll_list.hpp"

namespace mg::ui {

class ScrollListPointerHandler : public PointerHandler {
public:
    void OnPotentialDrag(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    ScrollList* Scroll() const { return Object().FindInParents<ScrollList>(); }
};

// Drags a copy of the cell, with the list's element as the data. A gesture that is no such drag scrolls the list.
class ScrollListDragAndDropHandler : public Component, public IDragAndDropHandler, public IScrollItem {
public:
    int ItemIndexInScrollList() const { return _itemIndexInScrollList; }

    void ScrollCellIndex(int index) override { _itemIndexInScrollList = index; }
    DragData CreateDragData(SceneObject& dragged) override;
    void OnDragActivationRejected(DragAndDrop& dragAndDrop) override;

private:
    ScrollList& List() const;

    int _itemIndexInScrollList = 0;
};

}  // namespace mg::ui
