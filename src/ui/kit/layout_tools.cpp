/*
 * Holds the sizing steps of several independent layout components, which work on one axis per
 * call. Most of them derive a size or scale from the object's rectangle. ForceLayoutManager
 * instead starts a layout run itself, at the moments that its flags choose.
 */
#include "ui/kit/layout_tools.hpp"

#include <algorithm>

#include "engine/reflection/describe.hpp"
#include "engine/widgets/layout_group.hpp"

namespace mg::ui {

MG_COMPONENT(SpriteToUIScaler, Component, _transformToCanvasScale, _referenceSize);
MG_COMPONENT(FitToScrolledContent, Component, _content, _viewport, _least, _most);
MG_COMPONENT(ForceLayoutManager, Component, _forceDirtyOnAwake, _forceDirtyOnStart, _forceDirtyOnEnable,
             _forceDirtyOnDisable, _forceDirtyOnUpdate, _rebuildLayoutImmediate, SetDirty);
MG_COMPONENT(AdjustGridLayoutCellSize, Component, _expand, _ratioMode, _cellRatio, _type);

void SpriteToUIScaler::Arrange(int axis) {
    // A zero reference leaves the scale on this axis alone, and avoids dividing by zero.
    if (_referenceSize[axis] == 0) return;
    Object().scale[axis] = Object().Size()[axis] * _transformToCanvasScale[axis] / _referenceSize[axis];
}

void FitToScrolledContent::Fit(int axis) {
    if (axis != 1 || !_content || !_viewport) return;
    // With an object 600 high and a viewport of 500, 100 lies around it, so content of 300 asks
    // for 400.
    const float around = Object().Size().y - _viewport->Size().y;
    float extent = _content->Size().y + around;
    if (_most > 0) extent = std::min(extent, _most);
    // The least height is applied last, so it wins over a smaller _most.
    SetExtent(Object(), axis, std::max(extent, _least));
}

void ForceLayoutManager::SetDirty() {
    if (_rebuildLayoutImmediate) RebuildLayout(Object());
}

void ForceLayoutManager::SetDirtyIf(bool wanted) {
    if (wanted) SetDirty();
}

void AdjustGridLayoutCellSize::Arrange(int axis) {
    if (axis != int(_expand)) return;
    auto& grid = Object().Get<GridLayout>();
    const float count = float(std::max({grid.columns, grid.rows, 1}));
    const float room = grid.padding.Shrink(Object().LocalRect()).Size()[axis];

    Vec2& adjusted = _type == Expand::Cell ? grid.cellSize : grid.spacing;
    if (_type == Expand::Cell) {
        // A room of 320 with gaps of 10 and 3 columns gives cells of 100.
        adjusted[axis] = (room - grid.spacing[axis] * (count - 1)) / count;
    } else {
        // Rows keep a gap above and below them too, columns only between them.
        const float gaps = _expand == Axis::Y ? count + 1 : count - 1;
        adjusted[axis] = gaps > 0 ? std::max((room - grid.cellSize[axis] * count) / gaps, 0.f) : 0;
    }
    // The other axis follows whichever was adjusted, the cell or the gap.
    if (_ratioMode == RatioMode::Fixed) adjusted[1 - axis] = adjusted[axis] * _cellRatio;
    // The grid may have had its turn already.
    grid.Arrange(axis);
}

}  // namespace mg::ui
