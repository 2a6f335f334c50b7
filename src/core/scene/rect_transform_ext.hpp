// Where an object's rectangle is on the screen, and the mirroring of a layout. Screen points count from the lower left.
#pragma once

#include "engine/scene/scene_object.hpp"

namespace mg::core::inline RectTransformExt {

// From the bottom left corner to the top right one, so a mirrored object has a negative size.
Rect GetWorldRect(const SceneObject& object);
Vec2 ScaledSize(const SceneObject& object);
Rect GetScreenRect(const SceneObject& object);
// The box around one object in the local space of another.
Rect GetBoundsIn(const SceneObject& from, const SceneObject& to);

// Of the viewport, or of the screen if there is none.
bool IsCompletelyOutside(const SceneObject& element, const SceneObject* viewport = nullptr);
inline bool IsVisible(const SceneObject& element, const SceneObject* viewport = nullptr) {
    return !IsCompletelyOutside(element, viewport);
}

// Counted from the bottom left corner of the element's parent.
Vec2 ScreenPointToAnchoredPosition(const SceneObject& element, Vec2 screenPoint);

// The object turns about its pivot, which stays where it is, and what is inside it changes sides. Pictures and letters
// are not turned over.
void FlipLayoutHorizontally(SceneObject& object);
void FlipLayoutVertically(SceneObject& object);

}  // namespace mg::core::inline RectTransformExt
