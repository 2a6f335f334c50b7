#include "battle/view/players/interface/action_arrow.hpp"

#include <cmath>
#include <numbers>

#include "engine/reflection/describe.hpp"
#include "engine/render/polyline.hpp"

namespace mg::battle {

MG_COMPONENT(ActionArrow, Component, _arrow, _lineRenderer, _bend);

namespace {

constexpr int kSegments = 24;

Vec2 OnArc(Vec2 start, Vec2 control, Vec2 end, float t) {
    return start * ((1 - t) * (1 - t)) + control * (2 * (1 - t) * t) + end * (t * t);
}

}  // namespace

void ActionArrow::Draw(Vec2 startPos, Vec2 endPos) {
    const Vec2 middle = (startPos + endPos) * 0.5f;
    const float length = std::hypot(endPos.x - startPos.x, endPos.y - startPos.y);
    const Vec2 control{middle.x, middle.y + length * _bend};
    _lineRenderer->worldSpace = true;
    _lineRenderer->points.clear();
    // The line stops short of the head.
    for (int index = 0; index <= kSegments; ++index) {
        _lineRenderer->points.push_back(OnArc(startPos, control, endPos, 0.94f * float(index) / kSegments));
    }
    _lineRenderer->Object().SetActive(true);
    if (_arrow) {
        const Vec2 before = OnArc(startPos, control, endPos, 0.9f);
        _arrow->SetActive(true);
        _arrow->SetWorldPosition(endPos);
        _arrow->rotation = std::atan2(endPos.y - before.y, endPos.x - before.x) * 180 / std::numbers::pi_v<float>;
    }
}

bool ActionArrow::IsShown() const {
    return _lineRenderer && _lineRenderer->Object().Active();
}

void ActionArrow::Hide() {
    if (_lineRenderer) _lineRenderer->Object().SetActive(false);
    if (_arrow) _arrow->SetActive(false);
}

}  // namespace mg::battle
