#include "engine/widgets/layout.hpp"

#include <algorithm>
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

void LayOut(const std::vector<LayoutController*>& parentsFirst) {
    for (const int axis : {0, 1}) {
        std::for_each(parentsFirst.rbegin(), parentsFirst.rend(), [axis](auto* controller) { controller->Fit(axis); });
        for (LayoutController* controller : parentsFirst) controller->Arrange(axis);
    }
}

void Collect(const SceneObject& object, std::vector<LayoutController*>& found) {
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

// The enabled controllers, so that a frame's layout does not have to search the tree.
struct EnabledLayouts {
    void Run() {
        std::erase_if(controllers, [](const auto& controller) { return !controller; });
        std::vector<LayoutController*> parentsFirst(controllers.begin(), controllers.end());
        if (!std::ranges::is_sorted(parentsFirst, {}, Depth)) {
            std::ranges::stable_sort(parentsFirst, {}, Depth);
            controllers.assign(parentsFirst.begin(), parentsFirst.end());
        }
        LayOut(parentsFirst);
    }

    std::vector<Handle<LayoutController>> controllers;
    Subscription layoutPhase = World::Current().OnLayout.Subscribe([this] { Run(); });
};

}  // namespace

void RebuildLayout(SceneObject& root) {
    std::vector<LayoutController*> controllers;
    Collect(root, controllers);
    LayOut(controllers);
}

void LayoutController::OnEnable() {
    World::Current().Local<EnabledLayouts>().controllers.emplace_back(this);
}

void LayoutController::OnDisable() {
    std::erase_if(World::Current().Local<EnabledLayouts>().controllers,
                  [this](const auto& controller) { return controller.Get() == this; });
}

// Assigned outright and never by a difference, whose rounding would make a still screen tremble and be drawn again.
void LayoutController::SetExtent(SceneObject& object, int axis, float extent) {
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
        extent = group->ContentExtent(axis);
    } else if (const auto* graphic = Object().Find<Graphic>()) {
        extent = graphic->PreferredSize(axis == 0 ? 0 : Object().Size().x)[axis];
    }
    if (maxSize[axis] > 0) extent = std::min(extent, maxSize[axis]);
    SetExtent(Object(), axis, std::max(extent, minSize[axis]));
}

}  // namespace mg::inline engine
