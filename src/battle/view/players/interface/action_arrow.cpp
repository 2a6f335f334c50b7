/*
 * Draws a curved line with a head from a start point to an aim point, and redraws it each late
 * update while the head is active. Draw stores both points and shows the arrow, and Hide stops the
 * redrawing by switching the head off.
 */
#include "battle/view/players/interface/action_arrow.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/scene/vector_math.hpp"
#include "engine/async/clock.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/polyline.hpp"

namespace mg::battle {

MG_COMPONENT(ActionArrow, Component, _arrow, _lineRenderer, _bend);

namespace {

constexpr int kSegments = 24;
// Below this length the arrow takes its short form, which is between one and two of these long.
constexpr float kShortLength = 1.5f * core::kWorldUnit;
constexpr float kTiny = 0.00001f;

// A vector of almost no length gives zero instead of a division by zero; Draw relies on this when
// the aim is on the start.
Vec2 Normalized(Vec2 vector) {
    const float length = std::hypot(vector.x, vector.y);
    return length <= kTiny ? Vec2{} : vector / length;
}

// Three pulses in two seconds, from 0 to 1 and back.
float Pulse() {
    const float r = std::fmod(3 * float(Clock::Current().Time()), 2.f);
    return 1 - std::abs(r - 1);
}

Vec2 OnArc(Vec2 start, Vec2 control, Vec2 end, float t) {
    return start * ((1 - t) * (1 - t)) + control * (2 * (1 - t) * t) + end * (t * t);
}

}  // namespace

void ActionArrow::Draw(Vec2 startPos, Vec2 endPos) {
    // Stored before endPos is lengthened below, so that each redraw starts from the real aim and
    // the pulse does not build up.
    _startPos = startPos;
    _endPos = endPos;
    const Vec2 way = endPos - startPos;
    const float distance = std::hypot(way.x, way.y);
    if (distance <= kShortLength) {
        // Blends the direction from the true one at the threshold (t = 0) to the diagonal at no
        // distance (t = 1).
        const float t = std::clamp((kShortLength - distance) / kShortLength, 0.f, 1.f);
        const Vec2 direction = Normalized(way);
        const Vec2 diagonal{0.70710677f, 0.70710677f};
        endPos = startPos + Normalized(direction + (diagonal - direction) * t) * (kShortLength * (1 + Pulse()));
    }
    const Vec2 middle = (startPos + endPos) * 0.5f;
    const float length = std::hypot(endPos.x - startPos.x, endPos.y - startPos.y);
    // A length of 100 with a bend of 0.25 puts the control point 25 above the middle, and the
    // curve itself passes 12.5 above it.
    const Vec2 control{middle.x, middle.y + length * _bend};
    _lineRenderer->worldSpace = true;
    _lineRenderer->points.clear();
    // The line stops short of the head.
    for (int index = 0; index <= kSegments; ++index) {
        _lineRenderer->points.push_back(OnArc(startPos, control, endPos, 0.94f * float(index) / kSegments));
    }
    _lineRenderer->Object().SetActive(true);
    if (_arrow) {
        // The head is turned along the last tenth of the curve, so it follows the bend and not the
        // straight line between the ends.
        const Vec2 before = OnArc(startPos, control, endPos, 0.9f);
        _arrow->SetActive(true);
        _arrow->SetWorldPosition(endPos);
        _arrow->rotation = std::atan2(endPos.y - before.y, endPos.x - before.x) * 180 / std::numbers::pi_v<float>;
    }
}

void ActionArrow::OnLateUpdate() {
    if (_arrow && _arrow->Active()) Draw(_startPos, _endPos);
}

bool ActionArrow::IsShown() const {
    return _lineRenderer && _lineRenderer->Object().Active();
}

void ActionArrow::Hide() {
    if (_lineRenderer) _lineRenderer->Object().SetActive(false);
    if (_arrow) _arrow->SetActive(false);
}

}  // namespace mg::battle
