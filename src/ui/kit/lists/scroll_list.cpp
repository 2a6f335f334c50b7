/*
 * Shows a long list with cells only for the lines in view. _cells holds consecutive items from
 * _firstIndex on; UpdateCells trims both ends into a pool, then adds what is missing from the pool
 * or the template. Measure works out the geometry afresh for each use, so changes of size or count
 * need no notice. Jumps move the content at once, while glides advance in OnLateUpdate, which
 * places the cells last.
 */
#include "ui/kit/lists/scroll_list.hpp"

#include <algorithm>
#include <cmath>

#include "engine/async/clock.hpp"
#include "engine/device/log.hpp"
#include "engine/input/input.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/world.hpp"

namespace mg::ui {

MG_COMPONENT(ScrollList, ScrollView, _cellTemplate, _cellSize, _spacing, _padding, _lanes);

namespace {

// One faulty cell does not stop the list.
template <class Receiver, class Call>
void Tell(const SceneObject& cell, Call call) {
    // Goes by index and reads the size anew, as a call may add components to the cell.
    for (std::size_t i = 0; i < cell.Components().size(); ++i) {
        if (auto* receiver = dynamic_cast<Receiver*>(cell.Components()[i].get())) Guarded([&] { call(*receiver); });
    }
}

}  // namespace

// Distances count from the content's upper left corner, to the right and down.
struct ScrollList::Grid {
    int along = 0;
    int lanes = 1;
    Vec2 cell{};
    // From the start of one cell to the start of the next, gap included.
    Vec2 pitch{};
    Vec2 origin{};
    Vec2 contentSize{};
    float viewLength = 0;

    Vec2 Center(int index) const {
        Vec2 steps(float(index % lanes));
        steps[along] = float(index / lanes);
        return origin + steps * pitch + cell / 2.f;
    }
    // May be negative or past the last line; UpdateCells clamps the result.
    int LineAt(float offset) const { return int(std::floor((offset - origin[along]) / pitch[along])); }
    float Farthest() const { return std::max(contentSize[along] - viewLength, 0.f); }
    // Leaves out the origin, so the margin before the line stays in view.
    float OffsetOf(int index) const { return std::clamp(float(index / lanes) * pitch[along], 0.f, Farthest()); }
    // From the offset, the nearest one at which the cell's line is wholly in view, its margin included; a line longer
    // than the view shows its start.
    float OffsetShowing(int index, float offset) const {
        const float start = float(index / lanes) * pitch[along];
        const float end = start + cell[along] + 2 * origin[along];
        if (end - start > viewLength || offset > start) return OffsetOf(index);
        return std::clamp(std::max(offset, end - viewLength), 0.f, Farthest());
    }
};

ScrollList::Grid ScrollList::Measure() const {
    const int along = horizontal ? 0 : 1;
    const int across = 1 - along;
    const Vec2 view = Viewport().Size();
    const float room = view[across] - _padding.Total()[across];

    Grid grid{.along = along, .lanes = std::max(_lanes, 1), .cell = _cellSize, .viewLength = view[along]};
    for (const int axis : {0, 1}) {
        // A size that is not set comes from the template.
        if (grid.cell[axis] <= 0 && _cellTemplate) grid.cell[axis] = _cellTemplate.Prototype().size[axis];
    }
    const float gap = _spacing[across];
    if (grid.cell[across] <= 0) {
        // With no width from either, the lanes share the room: 320 with gaps of 10 and 3 lanes
        // gives 100.
        grid.cell[across] = (room + gap) / float(grid.lanes) - gap;
    } else if (_lanes == 0) {
        // As many lanes as fit. The last has no gap after it, hence the gap added to the room: 330
        // / 110 is 3.
        grid.lanes = std::max(int((room + gap) / (grid.cell[across] + gap)), 1);
    }
    // At least 1, as LineAt divides by it.
    grid.pitch = glm::max(grid.cell + _spacing, 1.f);
    grid.origin = {_padding.left, _padding.top};
    // Centres the lanes in what room is left over.
    grid.origin[across] += (room + gap - float(grid.lanes) * grid.pitch[across]) / 2;

    // Rounds up, so 7 items in 3 lanes take 3 lines.
    const int lines = (totalCount + grid.lanes - 1) / grid.lanes;
    grid.contentSize = view;
    grid.contentSize[along] = float(lines) * grid.pitch[along] - _spacing[along] + _padding.Total()[along];
    return grid;
}

float ScrollList::Offset() const {
    // Content moves left to scroll right, and up to scroll down, where y grows upwards.
    return horizontal ? -content->position.x : content->position.y;
}

void ScrollList::SetOffset(float offset) {
    content->position = horizontal ? Vec2(-offset, 0) : Vec2(0, offset);
    StopMovement();
}

void ScrollList::SetCellTemplate(Template cellTemplate) {
    if (std::exchange(_cellTemplate, cellTemplate) == cellTemplate) return;
    // Cells in use go to the pool first, so that destroying it removes all that came from the old
    // template.
    ReturnAllCells();
    if (SceneObject* pool = std::exchange(_pool, nullptr)) pool->Destroy();
}

void ScrollList::RefillCells(int startIndex) {
    ReturnAllCells();
    ScrollToCell(startIndex);
}

void ScrollList::RefreshCells() {
    // A hidden list binds its cells when it is shown.
    if (!ActiveAndEnabled()) ReturnAllCells();
    // Walks a copy, as binding may change the list. Cells beyond a smaller count are not bound;
    // UpdateCells puts them away.
    for (int index = _firstIndex; SceneObject * cell : std::deque(_cells)) {
        if (cell && index < totalCount) BindCell(*cell, index);
        ++index;
    }
    UpdateCells();
}

void ScrollList::ClearCells() {
    totalCount = 0;
    RefillCells();
}

void ScrollList::ScrollToCell(int index, float speed) {
    Go({index, speed});
}

void ScrollList::ScrollCellIntoView(int index, float speed) {
    Go({index, speed, true});
}

bool ScrollList::CellInView(int index) const {
    return Measure().OffsetShowing(index, Offset()) == Offset();
}

void ScrollList::Go(const Glide& glide) {
    // A glide only starts here and moves at the next late update; a speed of 0 jumps now and drops
    // a glide under way.
    if (glide.speed > 0) {
        _glide = glide;
        return;
    }
    _glide.reset();
    SetOffset(TargetOffset(glide));
    UpdateCells();
}

float ScrollList::TargetOffset(const Glide& glide) const {
    const Grid grid = Measure();
    return glide.intoView ? grid.OffsetShowing(glide.index, Offset()) : grid.OffsetOf(glide.index);
}

int ScrollList::LanesCount() const {
    return Measure().lanes;
}

void ScrollList::OnPotentialDrag(const PointerEvent& event) {
    // A touch takes over from a glide, which would otherwise pull against the finger.
    _glide.reset();
    ScrollView::OnPotentialDrag(event);
}

void ScrollList::OnScroll(const PointerEvent& event) {
    _glide.reset();
    ScrollView::OnScroll(event);
}

void ScrollList::OnLateUpdate() {
    // A cell that passes a drag on to the list may scroll out of view and be put away, so the list follows by itself.
    if (const Input& input = Input::Current(); Dragging()) {
        input.PointerHeld() ? OnDrag(input.Pointer()) : OnEndDrag(input.Pointer());
    }
    FollowGlide();
    ScrollView::OnLateUpdate();
    UpdateCells();
}

void ScrollList::FollowGlide() {
    if (!_glide) return;
    // Worked out each frame, so the glide still arrives if the content or the view changes size
    // meanwhile.
    const float target = TargetOffset(*_glide);
    const float step = _glide->speed * Clock::Current().RealDelta();
    // At most one step either way: from 100 towards 400 with a step of 30 gives 130. Within a step
    // it gives the target exactly, which ends the glide.
    const float offset = std::clamp(target, Offset() - step, Offset() + step);
    SetOffset(offset);
    if (offset == target) _glide.reset();
    World::Current().RequestFrame();
}

void ScrollList::UpdateCells() {
    if (!ActiveAndEnabled()) return;
    const Grid grid = Measure();
    content->anchorMin = content->anchorMax = content->pivot = {0, 1};
    // A shorter content may leave the offset past its end.
    if (std::exchange(content->size, grid.contentSize) != grid.contentSize) Clamp();

    const int first = std::clamp(grid.LineAt(Offset()) * grid.lanes, 0, totalCount);
    const int end = std::clamp((grid.LineAt(Offset() + grid.viewLength) + 1) * grid.lanes, first, totalCount);
    const auto endIndex = [this] { return _firstIndex + int(_cells.size()); };

    while (!_cells.empty() && (_firstIndex < first || endIndex() > end)) {
        const bool atFront = _firstIndex < first;
        SceneObject* cell = atFront ? _cells.front() : _cells.back();
        atFront ? _cells.pop_front() : _cells.pop_back();
        // Adds 1 only when the front cell went, to keep _firstIndex the index of the front.
        _firstIndex += atFront;
        if (cell) ReturnCell(*cell);
    }
    // After a jump nothing is kept, so the range starts afresh instead of growing from the old
    // place.
    if (_cells.empty()) _firstIndex = first;
    while (_firstIndex > first) _cells.emplace_front(&AddCell(--_firstIndex, grid))->SetAsFirstSibling();
    while (endIndex() < end) _cells.emplace_back(&AddCell(endIndex(), grid));

    for (int index = _firstIndex; SceneObject * cell : _cells) {
        const Vec2 center = grid.Center(index++);
        if (!cell) continue;
        cell->size = grid.cell;
        // Grid counts downwards, positions upwards.
        cell->position = {center.x, -center.y};
    }
}

SceneObject& ScrollList::AddCell(int index, const Grid& grid) {
    SceneObject& cell = TakeCell(content);
    cell.anchorMin = cell.anchorMax = {0, 1};
    cell.size = grid.cell;
    // Bound once it has its parent and size, so that its contents can measure it.
    BindCell(cell, index);
    return cell;
}

SceneObject& ScrollList::TakeCell(SceneObject* parent) {
    const bool pooled = _pool && _pool->ChildCount() > 0;
    SceneObject& cell = pooled ? _pool->Child(_pool->ChildCount() - 1) : _cellTemplate.Instantiate(parent);
    cell.pivot = Vec2(0.5f);
    cell.SetParent(parent);
    cell.SetActive(true);
    return cell;
}

void ScrollList::BindCell(SceneObject& cell, int index) const {
    const std::any item = adapter.itemAt(index);
    // The item is fetched once and shared by the cell's receivers, which get the index only after
    // the content.
    Tell<IScrollItem>(cell, [&](IScrollItem& receiver) { receiver.ScrollCellContent(item); });
    if (adapter.withIndex) Tell<IScrollItem>(cell, [&](IScrollItem& receiver) { receiver.ScrollCellIndex(index); });
}

void ScrollList::ReturnCell(SceneObject& cell) {
    Tell<IScrollItemReturnToPoolCallback>(cell, [&](auto& receiver) { receiver.ReturnObjectToPool(cell); });
    Tell<IScrollItem>(cell, [](IScrollItem& receiver) { receiver.ScrollCellReturn(); });
    if (!_pool) {
        _pool = &SceneObject::Create("Pool", &Object());
        _pool->SetActive(false);
    }
    // The pool is inactive, so cells in it are neither drawn nor updated.
    cell.SetParent(_pool);
}

void ScrollList::ReturnAllCells() {
    // Emptied before the callbacks run, so they find no half-returned list.
    for (SceneObject* cell : std::exchange(_cells, {})) {
        if (cell) ReturnCell(*cell);
    }
}

bool ScrollListExtensions::UpdateData(ScrollList& list, int count, ScrollDataAdapter adapter) {
    list.adapter = std::move(adapter);
    if (std::exchange(list.totalCount, count) != count) {
        // A new count starts again from the top, while the same count keeps the scroll position
        // and rebinds the cells in place.
        list.RefillCells();
        return true;
    }
    list.RefreshCells();
    return list.ActiveAndEnabled();
}

}  // namespace mg::ui
