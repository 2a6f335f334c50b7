#include "engine/widgets/layout_group.hpp"

#include <algorithm>

#include "engine/reflection/describe.hpp"

namespace mg::inline engine {

MG_COMPONENT(LayoutGroup, LayoutController, padding, align);
MG_COMPONENT(LinearLayout, LayoutGroup, spacing, stretch, reverse, squeeze, useScale);
MG_COMPONENT(HorizontalLayout, LinearLayout);
MG_COMPONENT(VerticalLayout, LinearLayout);
MG_COMPONENT(GridLayout, LayoutGroup, cellSize, spacing, columns, rows);

namespace {

glm::ivec2 ColumnAndRow(Alignment alignment) {
    return {int(alignment) % 3, int(alignment) / 3};
}

float Flexibility(const SceneObject& child) {
    const auto* element = child.Find<LayoutElement>();
    return element ? element->flexible : 0;
}

}  // namespace

Alignment Mirrored(Alignment alignment, int axis) {
    glm::ivec2 cell = ColumnAndRow(alignment);
    cell[axis] = 2 - cell[axis];
    return Alignment(cell.y * 3 + cell.x);
}

std::vector<SceneObject*> LayoutGroup::Members() const {
    std::vector<SceneObject*> members = Object().Children();
    std::erase_if(members, [](const SceneObject* child) {
        if (!child->Active() || child->Doomed()) return true;
        const auto* element = child->Find<LayoutElement>();
        return element && element->ignoreLayout;
    });
    return members;
}

float LayoutGroup::Lead(int axis) const {
    return float(ColumnAndRow(align)[axis]) / 2;
}

void LayoutGroup::Place(SceneObject& child, int axis, float distance, float extent) const {
    const Rect whole = Object().LocalRect();
    const Rect area = padding.Shrink(whole);
    const float low = axis == 0 ? area.min.x + distance : area.max.y - distance - extent;
    child.position[axis] = 0;
    child.position[axis] = low + extent * child.pivot[axis] - child.PositionIn(whole)[axis];
}

float LinearLayout::Extent(const SceneObject& child, int axis) const {
    return child.Size()[axis] * (useScale ? std::abs(child.scale[axis]) : 1);
}

float LinearLayout::FixedLength(const std::vector<SceneObject*>& members) const {
    float length = members.empty() ? 0 : spacing * float(members.size() - 1);
    for (const SceneObject* child : members) {
        if (Flexibility(*child) <= 0) length += Extent(*child, _mainAxis);
    }
    return length;
}

float LinearLayout::ContentExtent(int axis) const {
    if (axis == _mainAxis) return FixedLength(Members()) + padding.Total()[axis];

    float thickest = 0;
    for (const SceneObject* child : Members()) {
        // A child that is anchored to both sides follows the group, and would push it outward for ever.
        if (child->anchorMin[axis] == child->anchorMax[axis]) thickest = std::max(thickest, Extent(*child, axis));
    }
    return thickest + padding.Total()[axis];
}

void LinearLayout::Arrange(int axis) {
    axis == _mainAxis ? ArrangeAlong(Members()) : ArrangeAcross(Members());
}

void LinearLayout::ArrangeAlong(std::vector<SceneObject*> members) const {
    if (reverse) std::ranges::reverse(members);
    float spare = Area().Size()[_mainAxis] - FixedLength(members);
    float gap = spacing;
    if (squeeze && spare < 0 && members.size() > 1) gap += std::exchange(spare, 0) / float(members.size() - 1);

    float shares = 0;
    for (const SceneObject* child : members) shares += Flexibility(*child);

    float distance = shares > 0 ? 0 : spare * Lead(_mainAxis);
    for (SceneObject* child : members) {
        const float share = shares > 0 ? Flexibility(*child) : 0;
        if (share > 0) SetExtent(*child, _mainAxis, std::max(spare, 0.f) * share / shares);
        const float extent = Extent(*child, _mainAxis);
        Place(*child, _mainAxis, distance, extent);
        distance += extent + gap;
    }
}

void LinearLayout::ArrangeAcross(const std::vector<SceneObject*>& members) const {
    const int axis = 1 - _mainAxis;
    const float room = Area().Size()[axis];
    for (SceneObject* child : members) {
        if (stretch) SetExtent(*child, axis, room);
        const float extent = Extent(*child, axis);
        Place(*child, axis, (room - extent) * Lead(axis), extent);
    }
}

glm::ivec2 GridLayout::Cells(int memberCount) const {
    if (memberCount == 0) return {0, 0};
    const auto lines = [memberCount](int perLine) { return (memberCount + perLine - 1) / perLine; };
    if (rows > 0) return {lines(rows), rows};
    if (columns > 0) return {columns, lines(columns)};

    constexpr float kRoundingAllowance = 0.01f;
    const float fitting = (Area().Size().x + spacing.x + kRoundingAllowance) / std::max(cellSize.x + spacing.x, 1.f);
    const int across = std::max(int(fitting), 1);
    return {across, lines(across)};
}

float GridLayout::Span(int cells, int axis) const {
    return cells == 0 ? 0 : float(cells) * (cellSize[axis] + spacing[axis]) - spacing[axis];
}

float GridLayout::ContentExtent(int axis) const {
    return Span(Cells(int(Members().size()))[axis], axis) + padding.Total()[axis];
}

void GridLayout::Arrange(int axis) {
    const std::vector<SceneObject*> members = Members();
    const glm::ivec2 cells = Cells(int(members.size()));
    const float start = (Area().Size()[axis] - Span(cells[axis], axis)) * Lead(axis);
    for (int i = 0; SceneObject * child : members) {
        const glm::ivec2 cell = rows > 0 ? glm::ivec2(i / cells.y, i % cells.y) : glm::ivec2(i % cells.x, i / cells.x);
        SetExtent(*child, axis, cellSize[axis]);
        Place(*child, axis, start + float(cell[axis]) * (cellSize[axis] + spacing[axis]), cellSize[axis]);
        ++i;
    }
}

}  // namespace mg::inline engine
