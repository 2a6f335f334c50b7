/*
 * Keeps a few cells for the items around the scroller's position and poses each by setting its
 * animation to a point. A selection comes from SelectCell, which a click reaches through the
 * shared context, or from the scroller snapping; both end in UpdateSelection, which refills the
 * cells and then reports. UpdateContents must come first, as it subscribes to the scroller.
 */
#include "ui/kit/lists/carousel.hpp"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/widgets/button.hpp"
#include "ui/kit/cards/card_skeleton_pools.hpp"
#include "ui/kit/cards/unit_skeleton_container.hpp"
#include "ui/kit/lists/scroller.hpp"

namespace mg::ui {

MG_COMPONENT(CarouselCell, Component, _animator, _button, _unitSkeletonContainer, depth);
MG_COMPONENT(Carousel, Component, _scroller, _cellContainer, _cellPrefab, _cellInterval, SelectNextCell,
             SelectPrevCell);

constexpr float kMiddle = 0.5f;
constexpr float kScrollSeconds = 0.35f;

void CarouselCell::Initialize() {
    if (!_button) return;
    _button->OnClick.Subscribe(this, [this] {
        if (_context->onCellClicked) _context->onCellClicked(_index);
    });
}

void CarouselCell::UpdatePosition(float position) {
    _currentPosition = position;
    // The animation serves as a pose for each position, so it must not run by itself. A cell that
    // is not enabled only remembers the position, and OnEnable applies it.
    _animator->speed = 0;
    if (!_animator->ActiveAndEnabled()) return;
    _animator->Play("scroll", position);
    _animator->Update(0);

    if (UnitSkeletonUI* unit = _unitSkeletonContainer ? _unitSkeletonContainer->CurrentUnit() : nullptr) {
        // Full brightness in the middle, falling to half at a quarter of the row away: 0.5 gives
        // 1, 0.625 gives 0.75, 0.75 and beyond give 0.5.
        const float brightness = 1 - 0.5f * std::min(std::abs(kMiddle - position) * 4, 1.f);
        unit->SetColor({brightness, brightness, brightness, 1});
    }
}

void CarouselCell::OnDestroy() {
    if (_unitSkeletonContainer) _unitSkeletonContainer->Clear();
}

int Carousel::ClampIndex(int index, int itemsCount) {
    return itemsCount == 0 ? -1 : std::clamp(index, 0, itemsCount - 1);
}

bool Carousel::Draggable() const {
    return _scroller->draggable;
}

void Carousel::SetDraggable(bool draggable) {
    _scroller->draggable = draggable;
}

void Carousel::Initialize() {
    _context->onCellClicked = Bound(this, [this](int index) { SelectCell(index); });
    ResetSelection();
    _scroller->OnValueChanged.Subscribe(this, &Carousel::UpdatePosition);
    _scroller->OnSnapped.Subscribe(this, &Carousel::UpdateSelection);
}

void Carousel::UpdateContents() {
    if (!std::exchange(_initialized, true)) Initialize();
    // The first time, the selection is -1 and becomes 0 if there are items.
    _context->selectedIndex = ClampIndex(SelectedIndex(), ItemsCount());
    _scroller->SetTotalCount(ItemsCount());
    Redraw();
}

void Carousel::SelectCell(int index, bool immediate, bool force) {
    if (index < 0 || index >= ItemsCount()) return;
    // With -1 selected, both this check and the one in UpdateSelection see a change, so the same
    // index is reported again.
    if (force) ResetSelection();
    if (index == SelectedIndex()) return;
    UpdateSelection(index);
    // The callback may have chosen another.
    _scroller->ScrollTo(SelectedIndex(), immediate ? 0 : kScrollSeconds, Ease::OutCubic);
}

void Carousel::UpdateSelection(int index) {
    if (std::exchange(_context->selectedIndex, index) == index) return;
    Redraw();
    // Calls a copy, as the callback may replace itself through OnSelectionChanged.
    if (const auto callback = _onSelectionChanged) callback(index);
}

void Carousel::Redraw() {
    for (CarouselCell* cell : _cells) {
        // No item has this index, so UpdatePosition fills each visible cell again.
        if (cell) cell->_index = -1;
    }
    UpdatePosition(_scroller->Position());
}

CarouselCell& Carousel::CellFor(int index, int cellCount) {
    _cells.resize(std::size_t(cellCount));
    // Neighbouring items take different slots, and an item keeps its slot while it is in view, so
    // scrolling refills only the cells that change items.
    Handle<CarouselCell>& cell = _cells[std::size_t(index % cellCount)];
    if (!cell) {
        cell = &_cellPrefab.Instantiate<CarouselCell>(_cellContainer);
        cell->_context = _context;
        cell->Initialize();
    }
    return *cell;
}

void Carousel::UpdatePosition(float position) {
    // How many items lie between the middle and either end of the row.
    const float reach = kMiddle / _cellInterval;
    // An interval of 0.25 gives a reach of 2 and 5 cells. Items exactly at either end are left
    // out: position 3 shows items 2 to 4, and 3.5 shows 2 to 5.
    const int cellCount = int(2 * reach) + 1;
    const int first = std::max(int(std::floor(position - reach)) + 1, 0);
    const int last = std::min(int(std::ceil(position + reach)), ItemsCount()) - 1;

    for (int index = first; index <= last; ++index) {
        CarouselCell& cell = CellFor(index, cellCount);
        cell.Object().SetActive(true);
        if (std::exchange(cell._index, index) != index) Fill(cell);
        cell.UpdatePosition(kMiddle + (float(index) - position) * _cellInterval);
    }
    for (CarouselCell* cell : _cells) {
        if (cell && (cell->_index < first || cell->_index > last)) cell->Object().SetActive(false);
    }
}

void Carousel::OnLateUpdate() {
    // Not where the cells are placed, because those of a hidden carousel learn their depth only when it is shown.
    auto cells = _cellContainer->FindAllInChildren<CarouselCell>();
    // Ascending, so that the deepest value becomes the last sibling and is drawn on top; equal
    // depths keep their order.
    std::ranges::stable_sort(cells, {}, &CarouselCell::depth);
    for (CarouselCell* cell : cells) cell->Object().SetAsLastSibling();
}

}  // namespace mg::ui
