// Everyday operations on an object's children and place in the tree.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.hpp"

namespace mg::core {

// Marks a fixed child of a list container, such as a header, which Clear must keep.
class UndestroyableTransform : public Component {};

inline namespace TransformExt {

// Destroys the children at once, the last first.
void Clear(SceneObject& container);

// Only those that have a T.
template <class T>
void Clear(SceneObject& container) {
    const auto children = container.Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if ((*child)->Find<T>() && !(*child)->Find<UndestroyableTransform>()) (*child)->DestroyNow();
    }
}

void SetAsPenultSibling(SceneObject& object);

}  // namespace TransformExt

inline namespace GameObjectUtils {

// With findInactive, a descendant of the object, depth first; without, an active object anywhere in the scene.
SceneObject* Find(const SceneObject& object, std::string_view nameToFind, bool findInactive);
// Sets the object's siblings to the opposite.
void SetActiveExclusive(SceneObject& object, bool isActive);
std::string ScenePath(const SceneObject& object);

}  // namespace GameObjectUtils
}  // namespace mg::core
