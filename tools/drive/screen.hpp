// What a player would see of the world, and could reach with the pointer.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_object.hpp"

namespace mg::drive {

// Active, not faded out, and at least partly on the screen and within its masks. In the order of the tree.
std::vector<SceneObject*> VisibleObjects();

// The visible objects at a path: names joined by '/', which may skip levels. "Name[2]" is the third of that name, and
// "~Text" any label that contains the text.
std::vector<SceneObject*> FindVisible(std::string_view path);
// The first of them; throws a Failure if there is none.
SceneObject& RequireVisible(std::string_view path);

// What the object's own label shows, or else the first visible one below it.
std::optional<std::string> ShownText(const SceneObject& object);

// Whether a component of the object answers to a press, a click or a drag.
bool TakesPointer(const SceneObject& object);

// Where a press would get through to an object, in world space; or why there is no such place.
struct Reach {
    std::optional<Vec2> point;
    std::string obstacle;
};
Reach ReachOf(SceneObject& object);
// Of the first object at the path that can be reached.
Reach ReachOf(std::string_view path);

}  // namespace mg::drive
