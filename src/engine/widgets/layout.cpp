/*
 * Runs all layout in two rounds, x and then y. In each, Fit goes from the deepest controllers up
 * and Arrange from the top down, so a parent measures children that are already fitted and places
 * them once its own size is final. Controllers enter themselves in a list held by the world when
 * enabled, and the world's layout phase runs that list each time. RebuildLayout gathers its own
 * list from a subtree and sends it through the same rounds.
 */
#include "engine/widgets/layout.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/reflection/describe.hpp"
#include "engine/render/graphic.hpp"
#include "engine/scene/world.hpp"
#include "engine/widgets/layout_group.hpp"

namespace mg::inline engine {

MG_COMPONENT(LayoutController, Component);
MG_COMPONENT(ContentFitter, LayoutController, width, height, minSize, maxSize);
MG_COMPONENT(LayoutElement, Component, ignoreLayout, flexible);

namespace {

// The controllers lie all over the memory, and so do their objects. Each step asks for what a later one will read, one
// link of the chain at a time, so that each has arrived by the time the next link is read from it.
void FetchAhead(const std::vector<LayoutController*>& controllers, std::size_t index, bool backwards) {
    const auto ahead = [&](std::size_t steps) -> const LayoutController* {
        // Going backwards, the subtraction may wrap round for the first few entries. The test
        // below rejects that index before it is used.
        const std::size_t at = backwards ? index - steps : index + steps;
        return (backwards ? steps <= index : at < controllers.size()) ? controllers[at] : nullptr;
    };
    if (const auto* controller = ahead(24)) __builtin_prefetch(controller);
    if (const auto* controller = ahead(16)) {
        controller->Object().Prefetch();
        controller->Object().PrefetchChildList();
    }
    if (const auto* controller = ahead(10)) {
        controller->Object().PrefetchParent();
        controller->Object().PrefetchChildren();
    }
    if (const auto* controller = ahead(5)) {
        const SceneObject& object = controller->Object();
        for (int i = 0; i < std::min(object.ChildCount(), 8); ++i) object.Child(i).Prefetch();
    }
}

void LayOut(const std::vector<LayoutController*>& parentsFirst) {
    // Both passes of x must end before y begins, because the height of a graphic is asked for at
    // its final width.
    for (const int axis : {0, 1}) {
        // Parents stand before their children in the list, so walking it from the end meets every
        // child before its parent.
        for (std::size_t i = parentsFirst.size(); i-- > 0;) {
            FetchAhead(parentsFirst, i, true);
            parentsFirst[i]->Fit(axis);
        }
        for (std::size_t i = 0; i < parentsFirst.size(); ++i) {
            FetchAhead(parentsFirst, i, false);
            parentsFirst[i]->Arrange(axis);
        }
    }
}

void Collect(const SceneObject& object, std::vector<LayoutController*>& found) {
    // Only children are tested for being active, not the object the search starts from. Adding an
    // object's controllers before going down to its children gives the parents-first order that
    // LayOut needs.
    for (const auto& component : object.Components()) {
        auto* controller = dynamic_cast<LayoutController*>(component.get());
        if (controller && controller->Alive() && controller->Enabled()) found.push_back(controller);
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        if (object.Child(i).Active()) Collect(object.Child(i), found);
    }
}

int Depth(const LayoutController* controller) {
    int depth = 0;
    for (const SceneObject* above = controller->Object().Parent(); above; above = above->Parent()) ++depth;
    return depth;
}

// The enabled controllers, so that a frame's layout does not have to search the tree. They are sorted again only after
// they or the tree have changed.
struct EnabledLayouts {
    void Run() {
        // The plain pointers in parentsFirst are reused as long as neither the set of controllers
        // nor the shape of the tree changes. Whatever alters the set must therefore set changed.
        if (changed || revision != SceneObject::ShapeRevision()) {
            std::erase_if(controllers, [](const auto& controller) { return !controller; });
            parentsFirst.assign(controllers.begin(), controllers.end());
            if (!std::ranges::is_sorted(parentsFirst, {}, Depth)) {
                std::ranges::stable_sort(parentsFirst, {}, Depth);
                // The sorted order is written back to the handles, so the next check usually finds
                // them in order and skips the sort. The sort is stable, so controllers of equal
                // depth keep their order.
                controllers.assign(parentsFirst.begin(), parentsFirst.end());
            }
            changed = false;
            revision = SceneObject::ShapeRevision();
        }
        LayOut(parentsFirst);
    }

    std::vector<Handle<LayoutController>> controllers;
    std::vector<LayoutController*> parentsFirst;
    std::uint64_t revision = 0;
    bool changed = false;
    Subscription layoutPhase = World::Current().OnLayout.Subscribe([this] { Run(); });
};

}  // namespace

void RebuildLayout(SceneObject& root) {
    std::vector<LayoutController*> controllers;
    Collect(root, controllers);
    LayOut(controllers);
}

void LayoutController::OnEnable() {
    auto& enabled = World::Current().Local<EnabledLayouts>();
    enabled.controllers.emplace_back(this);
    enabled.changed = true;
}

void LayoutController::OnDisable() {
    auto& enabled = World::Current().Local<EnabledLayouts>();
    std::erase_if(enabled.controllers, [this](const auto& controller) { return controller.Get() == this; });
    enabled.changed = true;
}

// Assigned outright and never by a difference, whose rounding would make a still screen tremble and be drawn again.
void LayoutController::SetExtent(SceneObject& object, int axis, float extent) {
    // With size at 0, what is measured next is the stretch between the anchors alone. If that is
    // 200 and the extent is to be 250, size becomes 50. Where the anchors coincide, size is the
    // extent itself.
    object.size[axis] = 0;
    if (object.anchorMin[axis] != object.anchorMax[axis]) extent -= object.Size()[axis];
    object.size[axis] = extent;
}

void LayoutController::SetExtent(SceneObject& object, int axis, float extent, const Rect& parentRect) {
    object.size[axis] = 0;
    if (object.anchorMin[axis] != object.anchorMax[axis]) extent -= object.RectIn(parentRect).Size()[axis];
    object.size[axis] = extent;
}

void ContentFitter::Fit(int axis) {
    if (!(axis == 0 ? width : height)) return;

    float extent = 0;
    if (const auto* group = Object().Find<LayoutGroup>()) {
        // A layout group goes before a graphic on the same object. With neither, the extent stays
        // 0 and minSize decides.
        extent = group->ContentExtent(axis);
    } else if (const auto* graphic = Object().Find<Graphic>()) {
        // For the height, the width passed in is the one the x round has settled. For the width
        // there is none yet, so 0 is passed.
        extent = graphic->PreferredSize(axis == 0 ? 0 : Object().Size().x)[axis];
    }
    if (maxSize[axis] > 0) extent = std::min(extent, maxSize[axis]);
    // The minimum is applied last and wins: a maxSize of 100 with a minSize of 120 gives 120.
    SetExtent(Object(), axis, std::max(extent, minSize[axis]));
}

}  // namespace mg::inline engine
