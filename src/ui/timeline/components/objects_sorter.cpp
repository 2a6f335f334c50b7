/*
 * Sorts by lower-cased name, then moves each child to the end in turn, which leaves them in order.
 * Names equal but for case keep their places.
 */
#include "ui/timeline/components/objects_sorter.hpp"

#include <algorithm>

#include "core/text/string_extensions.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::ui {

MG_COMPONENT(ObjectsSorter, Component, SortByName);

void ObjectsSorter::SortByName() {
    auto children = Object().Children();
    std::ranges::stable_sort(children, {}, [](const SceneObject* child) { return core::ToLower(child->name); });
    for (SceneObject* child : children) child->SetAsLastSibling();
}

}  // namespace mg::ui
