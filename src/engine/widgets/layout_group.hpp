// Rows, columns and grids of an object's active children.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/widgets/layout.hpp"

namespace mg::inline engine {

// clang-format off
enum class Alignment {
    TopLeft,    Top,    TopRight,
    Left,       Center, Right,
    BottomLeft, Bottom, BottomRight
};
// clang-format on

// The alignment on the other side of an axis: left for right on axis 0, top for bottom on axis 1.
Alignment Mirrored(Alignment alignment, int axis);

class LayoutGroup : public LayoutController {
public:
    // The room that the children need, with the padding.
    virtual float ContentExtent(int axis) const = 0;

    Insets padding;
    Alignment align = Alignment::Center;

protected:
    struct Member {
        SceneObject* object;
        float flexible;  // 0 without a LayoutElement
    };
    // The active children that take part, in order. The list is kept from frame to frame, so that a frame's layout
    // allocates nothing, and the children and their components are searched again only after a tree changes shape.
    std::vector<Member>& Members() const;
    // The part of any spare room that goes before the children, counted from the left or from the top.
    float Lead(int axis) const;
    // Puts a child's left or top edge at a distance from the left or top of the area, which is the object's rectangle
    // (whole) within the padding. Both are worked out once by the caller, since each costs a climb to the root.
    static void Place(SceneObject& child, int axis, float distance, float extent, const Rect& whole, const Rect& area);

private:
    struct Candidate {
        SceneObject* object;
        const LayoutElement* element;
    };

    mutable std::vector<Candidate> _candidates;
    mutable std::uint64_t _candidatesRevision = 0;
    mutable std::vector<Member> _members;
};

// Children keep their own length, unless a LayoutElement makes them flexible.
class LinearLayout : public LayoutGroup {
public:
    float ContentExtent(int axis) const override;
    void Arrange(int axis) override;

    float spacing = 0;
    bool stretch = false;   // children fill the group from side to side
    bool reverse = false;   // the last child comes first
    bool squeeze = false;   // children that do not fit move closer, and overlap if they must
    bool useScale = false;  // a child takes up its scaled size

protected:
    explicit LinearLayout(int mainAxis) : _mainAxis(mainAxis) {}

private:
    // The child's length along an axis, in the group's rectangle.
    float Extent(const SceneObject& child, int axis, const Rect& whole) const;
    float FixedLength(const std::vector<Member>& members, const Rect& whole) const;
    void ArrangeAlong(std::vector<Member>& members) const;
    void ArrangeAcross(const std::vector<Member>& members) const;

    int _mainAxis;
};

class HorizontalLayout : public LinearLayout {
public:
    HorizontalLayout() : LinearLayout(0) {}
};

class VerticalLayout : public LinearLayout {
public:
    VerticalLayout() : LinearLayout(1) {}
};

// Equal cells, filled row by row; or column by column if the number of rows is given.
class GridLayout : public LayoutGroup {
public:
    float ContentExtent(int axis) const override;
    void Arrange(int axis) override;

    Vec2 cellSize{100};
    Vec2 spacing{0};
    int columns = 0;  // with neither count, as many as fit the width
    int rows = 0;

private:
    glm::ivec2 Cells(int memberCount, const Rect& area) const;
    float Span(int cells, int axis) const;
};

}  // namespace mg::inline engine
