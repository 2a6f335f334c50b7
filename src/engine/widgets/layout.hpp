// Components that size and place objects. All that are enabled run at the end of every frame, so nothing is ever marked
// as out of date: widths are measured from the leaves up and handed out from the root down, and then heights.
#pragma once

#include "engine/scene/component.hpp"

namespace mg::inline engine {

// Lays out an object and all below it at once, even while it is inactive.
void RebuildLayout(SceneObject& root);

class LayoutController : public Component {
public:
    // The axis is 0 for x and 1 for y, as it is for a Vec2.
    // Sizes this object. Its children have been fitted already.
    virtual void Fit(int /*axis*/) {}
    // Sizes and places this object's children. Its own size is final.
    virtual void Arrange(int /*axis*/) {}

protected:
    void OnEnable() override;
    void OnDisable() override;

    static void SetExtent(SceneObject& object, int axis, float extent);
    // The same for a child of an object whose rectangle is known already.
    static void SetExtent(SceneObject& object, int axis, float extent, const Rect& parentRect);
};

// Sizes its object to its layout group's children or, if it has no group, to its text or image.
class ContentFitter : public LayoutController {
public:
    void Fit(int axis) override;

    bool width = false;
    bool height = false;
    Vec2 minSize{0};
    Vec2 maxSize{0};  // 0 is no limit
};

// How the parent's layout group treats this object.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    // In a row or a column, this object's share of the length that the others leave.
    float flexible = 0;
};

}  // namespace mg::inline engine
