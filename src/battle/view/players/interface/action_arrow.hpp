// The arrow from whatever is being aimed to the pointer.
#pragma once

#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Polyline;
}

namespace mg::battle {

class ActionArrow : public Component {
public:
    // The points are in the world. An arrow too short to read pulses outward instead, to invite the drag.
    void Draw(Vec2 startPos, Vec2 endPos);
    void Hide();

private:
    void OnAwake() override { Hide(); }
    void OnLateUpdate() override;

    Handle<SceneObject> _arrow;        // the head, which points left
    Handle<SceneObject> _endPosition;  // where the line meets the head
    Handle<Polyline> _lineRenderer;
    Vec2 _startPos{};
    Vec2 _endPos{};
};

}  // namespace mg::battle
