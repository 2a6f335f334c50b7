/*
 * Helpers for the object tree: clearing a container, ordering and switching siblings, finding by
 * name and describing a path.
 */
#include "core/scene/transform_ext.hpp"

#include <fmt/format.h>

#include "engine/reflection/describe.hpp"
#include "engine/scene/world.hpp"

namespace mg::core {
namespace {

// Searches depth first: a child is tested before what is below it, and its whole branch before the
// next sibling. Skipping an inactive child skips its branch too. The parent itself is not tested.
SceneObject* FindBelow(const SceneObject& parent, std::string_view name, Inactive inactive) {
    for (SceneObject* child : parent.Children()) {
        if (!child->Active() && inactive == Inactive::Skip) continue;
        if (SceneObject* found = child->name == name ? child : FindBelow(*child, name, inactive)) return found;
    }
    return nullptr;
}

// For B inside a top-level A, this gives " root->A->B".
std::string ArrowPath(const SceneObject& object) {
    return (object.Parent() ? ArrowPath(*object.Parent()) : " root") + "->" + object.name;
}

}  // namespace

MG_COMPONENT(UndestroyableTransform, Component);

void TransformExt::Clear(SceneObject& container) {
    const auto children = container.Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (!(*child)->Find<UndestroyableTransform>()) (*child)->DestroyNow();
    }
}

void TransformExt::SetAsPenultSibling(SceneObject& object) {
    object.SetAsLastSibling();
    // Relies on the object being last: among four siblings it moves from index 3 to 2.
    object.SetSiblingIndex(object.SiblingIndex() - 1);
}

SceneObject* GameObjectUtils::Find(const SceneObject& object, std::string_view nameToFind, bool findInactive) {
    // The flag also decides where to search: without it, the search starts at the world's root and
    // the given object plays no part.
    return findInactive ? FindBelow(object, nameToFind, Inactive::Include)
                        : FindBelow(World::Current().Root(), nameToFind, Inactive::Skip);
}

void GameObjectUtils::SetActiveExclusive(SceneObject& object, bool isActive) {
    if (!object.Parent()) return object.SetActive(isActive);
    // With false, the roles swap: the object is switched off and its siblings are switched on.
    for (SceneObject* sibling : object.Parent()->Children()) sibling->SetActive((sibling == &object) == isActive);
}

std::string GameObjectUtils::ScenePath(const SceneObject& object) {
    return fmt::format("ScenePath (\"{}\"): {}", World::Current().SceneName(), ArrowPath(object));
}

}  // namespace mg::core
