// The arc from whatever is being aimed to the pointer. Aimed at its own start, it stands up and to the right and
// pulses, so that a press shows where the drag will go.
#pragma once

#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Polyline;
}

namespace mg::battle {

class ActionArrow : public Component {
public:
    // The points are in the world.
    void Draw(Vec2 startPos, Vec2 endPos);
    void Hide();
    bool IsShown() const;

private:
    void OnAwake() override { Hide(); }
    // The short form grows and shrinks from frame to frame.
    void OnLateUpdate() override;

    Handle<SceneObject> _arrow;  // the head, which points right
    Handle<Polyline> _lineRenderer;
    float _bend = 0.25f;  // how high the arc rises, as a share of its length
    Vec2 _startPos{};
    Vec2 _endPos{};
};

}  // namespace mg::battle
