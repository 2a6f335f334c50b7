/*
 * Measures objects' rectangles in world and screen space and mirrors layouts in place. The
 * measuring functions build on each other: world corners give the world rectangle, the camera
 * turns that into a screen rectangle, and the visibility test compares two of those. Mirroring
 * walks the whole tree below an object, one axis at a time, with 0 for horizontal and 1 for
 * vertical.
 */
#include "core/scene/rect_transform_ext.hpp"

#include "engine/render/camera.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text.hpp"
#include "engine/widgets/layout_group.hpp"

namespace mg::core::inline RectTransformExt {
namespace {

void Mirror(Insets& padding, int axis) {
    if (axis == 0) return std::swap(padding.left, padding.right);
    std::swap(padding.top, padding.bottom);
}

template <class Side>
void Exchange(Side& side, Side one, Side other) {
    // Any third value, such as a centred one, stays as it is.
    if (side == one || side == other) side = side == one ? other : one;
}

// The object's own anchors and position are left alone; only its children's are mirrored, and the
// recursion then handles each child's pivot and contents.
void MirrorContents(SceneObject& object, int axis) {
    object.pivot[axis] = 1 - object.pivot[axis];
    if (auto* group = object.Find<LayoutGroup>()) {
        Mirror(group->padding, axis);
        group->align = Mirrored(group->align, axis);
    }
    if (auto* text = object.Find<Text>()) {
        Mirror(text->padding, axis);
        if (axis == 0) Exchange(text->align, TextAlign::Left, TextAlign::Right);
        if (axis == 1) Exchange(text->valign, VerticalAlign::Top, VerticalAlign::Bottom);
    }
    for (SceneObject* child : object.Children()) {
        // Kept because the next line overwrites it. Anchors from 0 to 0.25 become 0.75 to 1, and a
        // position of 10 becomes -10.
        const float low = child->anchorMin[axis];
        child->anchorMin[axis] = 1 - child->anchorMax[axis];
        child->anchorMax[axis] = 1 - low;
        child->position[axis] = -child->position[axis];
        MirrorContents(*child, axis);
    }
}

}  // namespace

Rect GetWorldRect(const SceneObject& object) {
    const auto corners = object.WorldCorners();
    return {corners[0], corners[2]};
}

Vec2 ScaledSize(const SceneObject& object) {
    return GetWorldRect(object).Size();
}

Rect GetScreenRect(const SceneObject& object) {
    const Rect world = GetWorldRect(object);
    return {Camera::Current().WorldToScreen(world.min), Camera::Current().WorldToScreen(world.max)};
}

Rect GetBoundsIn(const SceneObject& from, const SceneObject& to) {
    // Goes from the first object's local space to the world, then into the second's local space.
    return (to.WorldMatrix().Inverse() * from.WorldMatrix()).Bounds(from.LocalRect());
}

bool IsCompletelyOutside(const SceneObject& element, const SceneObject* viewport) {
    const Rect view = viewport ? GetScreenRect(*viewport) : Rect{Vec2(0), Camera::Current().ScreenSize()};
    // The view shrinks by one unit on each side, so a mere touch at the edge counts as outside. On
    // a screen 1920 wide, an element that begins at 1919.5 is outside.
    const Vec2 low = view.min + 1.f;
    const Vec2 high = view.max - 1.f;
    const Rect own = GetScreenRect(element);
    return high.x < own.min.x || high.y < own.min.y || own.max.x < low.x || own.max.y < low.y;
}

Vec2 ScreenPointToAnchoredPosition(const SceneObject& element, Vec2 screenPoint) {
    const SceneObject& parent = element.Parent() ? *element.Parent() : World::Current().Root();
    // Local points count from the parent's pivot, so its lower left corner is subtracted.
    return parent.ToLocal(Camera::Current().ScreenToWorld(screenPoint)) - parent.LocalRect().min;
}

void FlipLayoutHorizontally(SceneObject& object) {
    MirrorContents(object, 0);
}

void FlipLayoutVertically(SceneObject& object) {
    MirrorContents(object, 1);
}

}  // namespace mg::core::inline RectTransformExt
