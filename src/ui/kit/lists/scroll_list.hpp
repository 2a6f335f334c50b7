// A scrolling row, column or grid of any length that has cells only for what is in view, and reuses them.
#pragma once

#include <any>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/template.hpp"
#include "engine/widgets/scroll_view.hpp"

namespace mg::ui {

// For the components on a cell's root. A cell is woken before it is bound, and may be bound again without a return.
struct IScrollItem {
    virtual ~IScrollItem() = default;
    // A copy of the list's element: for a BaseScrollItemsList, a std::shared_ptr to the item.
    virtual void ScrollCellContent(const std::any& /*item*/) {}
    virtual void ScrollCellIndex(int /*index*/) {}
    virtual void ScrollCellReturn() {}
};

// Comes before ScrollCellReturn.
struct IScrollItemReturnToPoolCallback {
    virtual ~IScrollItemReturnToPoolCallback() = default;
    virtual void ReturnObjectToPool(SceneObject& cell) = 0;
};

struct ScrollDataAdapter {
    std::function<std::any(int index)> itemAt;
    bool withIndex = true;
};

// It runs down, or to the right if it is horizontal. It sizes its content, which holds the live cells, in order.
class ScrollList : public ScrollView {
public:
    void SetCellTemplate(Template cellTemplate);

    // Binds every cell anew: from an index, or where the list stands.
    void RefillCells(int startIndex = 0);
    void RefreshCells();
    // Also sets the count to 0.
    void ClearCells();
    // In pixels a second, or at once. An index beyond the list leads to its end.
    void ScrollToCell(int index, float speed = 0);
    // Only as far as shows the whole cell, which may be in view already: the list stays where it stands then.
    void ScrollCellIntoView(int index, float speed = 0);
    // Whether the whole of the cell's line is in view where the list stands.
    bool CellInView(int index) const;
    // Cells side by side, as the list is now laid out.
    int LanesCount() const;

    // The pool, also for a cell that is shown outside the list.
    SceneObject& TakeCell(SceneObject* parent);
    void BindCell(SceneObject& cell, int index) const;
    void ReturnCell(SceneObject& cell);

    void OnPotentialDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;

    // Changes show at the next refill or refresh.
    int totalCount = 0;
    ScrollDataAdapter adapter;

private:
    struct Grid;
    struct Glide {
        int index;
        float speed;
        bool intoView = false;
    };

    void OnAwake() override { vertical = !horizontal; }
    void OnEnable() override { UpdateCells(); }
    void OnLateUpdate() override;

    Grid Measure() const;
    float Offset() const;
    void Go(const Glide& glide);
    float TargetOffset(const Glide& glide) const;
    void SetOffset(float offset);
    void FollowGlide();
    void UpdateCells();
    SceneObject& AddCell(int index, const Grid& grid);
    void ReturnAllCells();

    Template _cellTemplate;
    Vec2 _cellSize{0};  // a side of 0 is the template's; if that is 0 too, the cells share the list's width
    Vec2 _spacing{0};
    Insets _padding;
    int _lanes = 1;  // cells side by side; 0 is as many as fit

    std::deque<Handle<SceneObject>> _cells;
    int _firstIndex = 0;
    Handle<SceneObject> _pool;
    std::optional<Glide> _glide;
};

namespace ScrollListExtensions {

// A new count starts the list over, and the same count binds the cells again in place. False if that could not be done
// because the list is hidden.
bool UpdateData(ScrollList& list, int count, ScrollDataAdapter adapter);

template <class T>
bool UpdateData(ScrollList& list, std::shared_ptr<const std::vector<T>> items, bool withIndex = true) {
    const auto itemAt = [items](int index) { return std::any(items->at(std::size_t(index))); };
    return UpdateData(list, int(items->size()), {itemAt, withIndex});
}

template <class T>
bool UpdateData(ScrollList& list, std::vector<T> items, bool withIndex = true) {
    return UpdateData(list, std::make_shared<const std::vector<T>>(std::move(items)), withIndex);
}

}  // namespace ScrollListExtensions
}  // namespace mg::ui
