// The arc from whatever is being aimed to the pointer.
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

    Handle<SceneObject> _arrow;  // the head, which points right
    Handle<Polyline> _lineRenderer;
    float _bend = 0.25f;  // how high the arc rises, as a share of its length
};

}  // namespace mg::battle
