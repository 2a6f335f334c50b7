// Components that make something follow the size of their object's rectangle.
#pragma once

#include "engine/widgets/layout.hpp"

namespace mg::ui {

// Scales a picture of the board, which has no rectangle of its own, with the rectangle that it stands in.
class SpriteToUIScaler : public LayoutController {
public:
    void Arrange(int axis) override;

private:
    // The defaults suit what is measured in units of the board; for pixels, the scale is 1.
    Vec2 _transformToCanvasScale{100};
    Vec2 _referenceSize{100};
};

// Makes its object as tall as what scrolls inside it needs, between the least and the most heights, so that a short
// page leaves no empty band below it and a long one still scrolls. What lies around the viewport keeps its height.
class FitToScrolledContent : public LayoutController {
public:
    void Fit(int axis) override;

private:
    Handle<SceneObject> _content;   // what scrolls
    Handle<SceneObject> _viewport;  // what it is seen through
    float _least = 0;
    float _most = 0;  // 0 is no limit
};

// Layouts run at the end of every frame. This one runs them earlier, for code that measures what it has just changed.
class ForceLayoutManager : public Component {
public:
    void SetDirty();

private:
    void OnAwake() override { SetDirtyIf(_forceDirtyOnAwake); }
    void OnStart() override { SetDirtyIf(_forceDirtyOnStart); }
    void OnEnable() override { SetDirtyIf(_forceDirtyOnEnable); }
    void OnDisable() override { SetDirtyIf(_forceDirtyOnDisable); }
    void OnUpdate() override { SetDirtyIf(_forceDirtyOnUpdate); }
    void SetDirtyIf(bool wanted);

    bool _forceDirtyOnAwake = false;
    bool _forceDirtyOnStart = false;
    bool _forceDirtyOnEnable = false;
    bool _forceDirtyOnDisable = false;
    bool _forceDirtyOnUpdate = false;
    bool _rebuildLayoutImmediate = false;
};

// Makes the columns or rows of the grid on its object fill it, by growing either the cells or the gaps.
class AdjustGridLayoutCellSize : public LayoutController {
public:
    enum class Axis { X, Y };
    enum class RatioMode { Free, Fixed };
    enum class Expand { Cell, Space };

    void Arrange(int axis) override;

private:
    Axis _expand = Axis::X;
    RatioMode _ratioMode = RatioMode::Free;
    float _cellRatio = 1;  // of the other axis to the expanded one
    Expand _type = Expand::Cell;
};

}  // namespace mg::ui
