// A short row of big items with the selected one in the middle, chosen by click, swipe or button.
//
// A window derives a view from ScrollViewBase and a cell from CellBase, and describes them as
// MG_COMPONENT(MyView, Carousel) and MG_COMPONENT(MyCell, CarouselCell, ...).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/template.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Animator;
class Button;
}  // namespace mg::inline engine

namespace mg::ui {

class Scroller;
class UnitSkeletonContainer;

struct CarouselContext {
    virtual ~CarouselContext() = default;

    int selectedIndex = -1;
    std::function<void(int)> onCellClicked;
};

class CarouselCell : public Component {
public:
    int Index() const { return _index; }
    // From 0 at one end of the visible row to 1 at the other.
    virtual void UpdatePosition(float position);

    float depth = 0;  // the animator's state "scroll" sets it; the cell with the most is drawn over the others

protected:
    // Once, when the cell has its context and no item yet.
    virtual void Initialize();
    // The cell's animator must come before it on the object, so that it is enabled first.
    void OnEnable() override { UpdatePosition(_currentPosition); }
    void OnDestroy() override;

    std::shared_ptr<CarouselContext> _context;
    Handle<UnitSkeletonContainer> _unitSkeletonContainer;

private:
    friend class Carousel;

    Handle<Animator> _animator;
    Handle<Button> _button;
    int _index = -1;
    float _currentPosition = 0;
};

class Carousel : public Component {
public:
    // -1 for no items.
    static int ClampIndex(int index, int itemsCount);

    int SelectedIndex() const { return _context->selectedIndex; }
    // Does nothing for an index outside the items or, unless it is forced, for the selected one.
    void SelectCell(int index, bool immediate = false, bool force = false);
    void SelectNextCell() { SelectCell(SelectedIndex() + 1); }
    void SelectPrevCell() { SelectCell(SelectedIndex() - 1); }
    void ResetSelection() { _context->selectedIndex = -1; }
    // Replaces the previous callback.
    void OnSelectionChanged(std::function<void(int)> callback) { _onSelectionChanged = std::move(callback); }

    bool Draggable() const;
    void SetDraggable(bool draggable);

    virtual int ItemsCount() const = 0;
    virtual int InteractableItemsCount() const { return ItemsCount(); }

protected:
    explicit Carousel(std::shared_ptr<CarouselContext> context) : _context(std::move(context)) {}

    // Once, before the first fill.
    virtual void Initialize();
    virtual void UpdatePosition(float position);
    virtual void Fill(CarouselCell& cell) = 0;
    // Shows new items, and keeps the selection within them without reporting it.
    void UpdateContents();

    const std::shared_ptr<CarouselContext> _context;

private:
    void OnLateUpdate() override;
    void UpdateSelection(int index);
    void Redraw();
    CarouselCell& CellFor(int index, int cellCount);

    Handle<Scroller> _scroller;
    Handle<SceneObject> _cellContainer;
    Template _cellPrefab;
    float _cellInterval = 0.25f;  // between neighbours, as a share of the visible row

    std::function<void(int)> _onSelectionChanged;
    std::vector<Handle<CarouselCell>> _cells;
    bool _initialized = false;
};

template <class T>
struct CellContextBase : CarouselContext {
    T data{};  // shared by all cells
};

template <class TItemData, class TCellContext, class TCellContextData>
class CellBase : public CarouselCell {
public:
    // Whenever the cell gets an item, and whenever the selection changes.
    virtual void UpdateContent(const TItemData& itemData) = 0;

protected:
    TCellContext& Context() const { return dynamic_cast<TCellContext&>(*_context); }
};

template <class TItemData, class TCellContext, class TCellContextData>
class ScrollViewBase : public Carousel {
public:
    ScrollViewBase() : Carousel(std::make_shared<TCellContext>()) {}

    void UpdateData(TCellContextData data, std::vector<TItemData> items) {
        Context().data = std::move(data);
        _items = std::move(items);
        UpdateContents();
    }

    TCellContext& Context() const { return static_cast<TCellContext&>(*_context); }
    const std::vector<TItemData>& Items() const { return _items; }
    // Null outside the items.
    const TItemData* GetItem(int index) const {
        return index >= 0 && index < ItemsCount() ? &_items[std::size_t(index)] : nullptr;
    }
    int ItemsCount() const override { return int(_items.size()); }

private:
    void Fill(CarouselCell& cell) override {
        dynamic_cast<CellBase<TItemData, TCellContext, TCellContextData>&>(cell).UpdateContent(*GetItem(cell.Index()));
    }

    std::vector<TItemData> _items;
};

}  // namespace mg::ui
