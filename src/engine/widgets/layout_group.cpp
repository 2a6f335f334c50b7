/*
 * Measures and places the children of rows, columns and grids. A ContentFitter asks for
 * ContentExtent while sizes travel up the tree, and Arrange places the children on the way down,
 * one axis per call. Both start from Members, which refills one shared list, and work in two
 * rectangles: the object's own (whole) and the same within the padding (area). Distances count
 * from the left or the top, and Place alone turns them into positions.
 */
#include "engine/widgets/layout_group.hpp"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "engine/reflection/describe.hpp"

namespace mg::inline engine {

MG_COMPONENT(LayoutGroup, LayoutController, padding, align);
MG_COMPONENT(LinearLayout, LayoutGroup, spacing, stretch, reverse, squeeze, useScale);
MG_COMPONENT(HorizontalLayout, LinearLayout);
MG_COMPONENT(VerticalLayout, LinearLayout);
MG_COMPONENT(GridLayout, LayoutGroup, cellSize, spacing, columns, rows);

namespace {

glm::ivec2 ColumnAndRow(Alignment alignment) {
    // Relies on the order of the enum, three to a row: BottomLeft is 6, which gives column 0 and
    // row 2.
    return {int(alignment) % 3, int(alignment) / 3};
}

// A child's layout settings. Whether a class is a LayoutElement is worked out once per class: a cast through the class
// tree costs more than all the rest of a member's layout, and most children have no settings at all.
const LayoutElement* ElementOf(const SceneObject& child) {
    thread_local std::vector<std::pair<const std::type_info*, bool>> known;
    for (const auto& component : child.Components()) {
        const Component& each = *component;
        const std::type_info* type = &typeid(each);
        auto entry = std::ranges::find(known, type, &std::pair<const std::type_info*, bool>::first);
        if (entry == known.end())
            entry = known.insert(known.end(), {type, dynamic_cast<const LayoutElement*>(&each) != nullptr});
        // A settings component that is no longer alive is passed over, and the search goes on to
        // the next.
        if (entry->second && each.Alive()) return dynamic_cast<const LayoutElement*>(&each);
    }
    return nullptr;
}

}  // namespace

Alignment Mirrored(Alignment alignment, int axis) {
    glm::ivec2 cell = ColumnAndRow(alignment);
    // TopRight is column 2, row 0. Mirrored on axis 0 it becomes column 0, row 0, which is
    // TopLeft.
    cell[axis] = 2 - cell[axis];
    return Alignment(cell.y * 3 + cell.x);
}

std::vector<LayoutGroup::Member>& LayoutGroup::Members() const {
    // The stored pointers to children and settings hold only for this revision of the tree.
    if (_candidatesRevision != SceneObject::ShapeRevision()) {
        const SceneObject& object = Object();
        _candidates.clear();
        for (int i = 0, count = object.ChildCount(); i < count; ++i) {
            SceneObject& child = object.Child(i);
            if (child.Active() && !child.Doomed()) _candidates.push_back({&child, ElementOf(child)});
        }
        _candidatesRevision = SceneObject::ShapeRevision();
    }
    // Built anew on every call, since ignoreLayout and flexible can change without a change of the
    // tree's shape. The list returned is shared: the next call overwrites it.
    _members.clear();
    for (const auto& [child, element] : _candidates) {
        if (element && element->ignoreLayout) continue;
        _members.push_back({child, element ? element->flexible : 0});
    }
    return _members;
}

float LayoutGroup::Lead(int axis) const {
    // Gives 0, 0.5 or 1 for left, centre and right, and likewise from top to bottom.
    return float(ColumnAndRow(align)[axis]) / 2;
}

void LayoutGroup::Place(SceneObject& child, int axis, float distance, float extent, const Rect& whole,
                        const Rect& area) {
    // The y axis points up, so a distance from the top is taken off max.y. With the top at 200, a
    // distance of 10 and an extent of 50, the low edge lies at 140.
    const float low = axis == 0 ? area.min.x + distance : area.max.y - distance - extent;
    // At position 0, PositionIn tells where the anchors alone put the child. The difference from
    // there to the wanted pivot point is the position to set.
    child.position[axis] = 0;
    child.position[axis] = low + extent * child.pivot[axis] - child.PositionIn(whole)[axis];
}

float LinearLayout::Extent(const SceneObject& child, int axis, const Rect& whole) const {
    return child.RectIn(whole).Size()[axis] * (useScale ? std::abs(child.scale[axis]) : 1);
}

float LinearLayout::FixedLength(const std::vector<Member>& members, const Rect& whole) const {
    // The empty case is split off because size() - 1 is unsigned and would wrap round.
    float length = members.empty() ? 0 : spacing * float(members.size() - 1);
    for (const Member& member : members) {
        // Flexible children count as nothing here, as they only share out what the others leave.
        if (member.flexible <= 0) length += Extent(*member.object, _mainAxis, whole);
    }
    return length;
}

float LinearLayout::ContentExtent(int axis) const {
    const Rect whole = Object().LocalRect();
    if (axis == _mainAxis) return FixedLength(Members(), whole) + padding.Total()[axis];

    float thickest = 0;
    for (const Member& member : Members()) {
        const SceneObject& child = *member.object;
        // A child that is anchored to both sides follows the group, and would push it outward for ever.
        if (child.anchorMin[axis] == child.anchorMax[axis]) thickest = std::max(thickest, Extent(child, axis, whole));
    }
    return thickest + padding.Total()[axis];
}

void LinearLayout::Arrange(int axis) {
    axis == _mainAxis ? ArrangeAlong(Members()) : ArrangeAcross(Members());
}

void LinearLayout::ArrangeAlong(std::vector<Member>& members) const {
    const Rect whole = Object().LocalRect();
    const Rect area = padding.Shrink(whole);
    // Reverses the shared list in place. It does not flip back next time, because Members fills it
    // afresh.
    if (reverse) std::ranges::reverse(members);
    float spare = area.Size()[_mainAxis] - FixedLength(members, whole);
    float gap = spacing;
    // With 60 too little, three children and a spacing of 10, the gap becomes 10 - 60 / 2 = -20.
    // Setting spare to 0 keeps the alignment below from shifting the row as well.
    if (squeeze && spare < 0 && members.size() > 1) gap += std::exchange(spare, 0) / float(members.size() - 1);

    float shares = 0;
    for (const Member& member : members) shares += member.flexible;

    // Flexible children use up the spare room, so the row then starts at the edge. Without them, a
    // negative spare lets a centred row stick out equally at both ends.
    float distance = shares > 0 ? 0 : spare * Lead(_mainAxis);
    for (const Member& member : members) {
        SceneObject& child = *member.object;
        const float share = shares > 0 ? member.flexible : 0;
        // With 120 to spare, children with shares of 1 and 2 get 40 and 80.
        if (share > 0) SetExtent(child, _mainAxis, std::max(spare, 0.f) * share / shares, whole);
        const float extent = Extent(child, _mainAxis, whole);
        Place(child, _mainAxis, distance, extent, whole, area);
        distance += extent + gap;
    }
}

void LinearLayout::ArrangeAcross(const std::vector<Member>& members) const {
    const int axis = 1 - _mainAxis;
    const Rect whole = Object().LocalRect();
    const Rect area = padding.Shrink(whole);
    const float room = area.Size()[axis];
    for (const Member& member : members) {
        SceneObject& child = *member.object;
        if (stretch) SetExtent(child, axis, room, whole);
        const float extent = Extent(child, axis, whole);
        Place(child, axis, (room - extent) * Lead(axis), extent, whole, area);
    }
}

glm::ivec2 GridLayout::Cells(int memberCount, const Rect& area) const {
    if (memberCount == 0) return {0, 0};
    // Rounds up: 7 members at 3 per line need (7 + 2) / 3 = 3 lines.
    const auto lines = [memberCount](int perLine) { return (memberCount + perLine - 1) / perLine; };
    // A given number of rows overrides columns.
    if (rows > 0) return {lines(rows), rows};
    if (columns > 0) return {columns, lines(columns)};

    constexpr float kRoundingAllowance = 0.01f;
    // Every cell but the last carries a spacing, so one is added to the width: (320 + 10) / (100 +
    // 10) = 3 cells. The allowance keeps a sum that rounds to just under 3 from dropping a column.
    const float fitting = (area.Size().x + spacing.x + kRoundingAllowance) / std::max(cellSize.x + spacing.x, 1.f);
    const int across = std::max(int(fitting), 1);
    return {across, lines(across)};
}

float GridLayout::Span(int cells, int axis) const {
    return cells == 0 ? 0 : float(cells) * (cellSize[axis] + spacing[axis]) - spacing[axis];
}

float GridLayout::ContentExtent(int axis) const {
    const Rect area = padding.Shrink(Object().LocalRect());
    return Span(Cells(int(Members().size()), area)[axis], axis) + padding.Total()[axis];
}

void GridLayout::Arrange(int axis) {
    const std::vector<Member>& members = Members();
    const Rect whole = Object().LocalRect();
    const Rect area = padding.Shrink(whole);
    const glm::ivec2 cells = Cells(int(members.size()), area);
    const float start = (area.Size()[axis] - Span(cells[axis], axis)) * Lead(axis);
    for (int i = 0; const Member& member : members) {
        SceneObject& child = *member.object;
        // With 3 rows, member 5 goes to column 1, row 2. With 3 columns it goes to column 2, row
        // 1. Neither divisor can be 0, since Cells gives at least one line when there are members.
        const glm::ivec2 cell = rows > 0 ? glm::ivec2(i / cells.y, i % cells.y) : glm::ivec2(i % cells.x, i / cells.x);
        SetExtent(child, axis, cellSize[axis], whole);
        Place(child, axis, start + float(cell[axis]) * (cellSize[axis] + spacing[axis]), cellSize[axis], whole, area);
        ++i;
    }
}

}  // namespace mg::inline engine
