/*
 * Computes position and scale anew each frame from the time elapsed, so that frame length adds no
 * drift, while the rotation is summed up frame by frame. OnUpdate finds the elapsed time and
 * ApplyCurves turns it into a curve value for Translate and Scale.
 */
#include "ui/timeline/components/auto_move_and_rotate.hpp"

#include <algorithm>
#include <cmath>

#include "engine/async/clock.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::ui {

MG_RECORD(AutoMoveAndRotate::CurveSetting, value, speed, space, animateX, animateY, curve, pivot);
MG_COMPONENT(AutoMoveAndRotate, Component, move, rotate, scale, ignoreTimescale, startDelay, resetOnDisable);

namespace {

using CurveSetting = AutoMoveAndRotate::CurveSetting;

// The product stays a double until fmod has cut it to one cycle, which keeps the fraction exact
// over long runs. At speed 0.2, 7 seconds give 1.4 cycles and so the curve at 0.4.
float AmountAt(const CurveSetting& setting, double elapsed) {
    return setting.curve.Evaluate(float(std::fmod(elapsed * setting.speed, 1.0)));
}

Vec2 OnAnimatedAxes(const CurveSetting& setting, float amount, Vec2 current) {
    return {setting.animateX ? amount * setting.value.x : current.x,
            setting.animateY ? amount * setting.value.y : current.y};
}

}  // namespace

Curve AutoMoveAndRotate::GetDefaultBlendCurve(float minTime, float maxTime, std::initializer_list<float> values) {
    const std::span points(values);
    if (points.size() < 2) return {{{minTime, points.empty() ? 0 : points.front()}}};
    const std::size_t last = points.size() - 1;
    // A point turns if the slopes on its two sides differ in sign or one is zero. The ends look
    // round the cycle at each other's neighbours: in {0, 1, 0, -1, 0} only 1 and -1 turn, giving
    // the eases Out, In, Out, In.
    const auto turnsAt = [&](std::size_t i) {
        return (points[i] - points[i == 0 ? last - 1 : i - 1]) * (points[i == last ? 1 : i + 1] - points[i]) <= 0;
    };
    Curve curve{{{minTime, points.front()}}};
    for (std::size_t i = 1; i <= last; ++i) {
        const Ease ease =
            turnsAt(i - 1) ? (turnsAt(i) ? Ease::Smooth : Ease::In) : (turnsAt(i) ? Ease::Out : Ease::Linear);
        curve.keys.push_back({std::lerp(minTime, maxTime, float(i) / float(last)), points[i], ease});
    }
    return curve;
}

void AutoMoveAndRotate::OnEnable() {
    // Otherwise _enableTime stays 0 and the curves follow the clock itself, so objects with equal
    // settings move in step.
    if (resetOnDisable) _enableTime = Clock::Current().Time();
}

void AutoMoveAndRotate::OnUpdate() {
    const Clock& clock = Clock::Current();
    // During the delay the curves are held at their start; the rotation does not wait.
    ApplyCurves(std::max(clock.Time() - _enableTime - startDelay, 0.0));
    if (rotate == 0) return;
    // Keeps the angle within 180 degrees either way: 170 + 20 becomes -170.
    Object().rotation =
        std::remainder(Object().rotation + rotate * (ignoreTimescale ? clock.RealDelta() : clock.Delta()), 360.f);
}

void AutoMoveAndRotate::OnDisable() {
    if (resetOnDisable) ApplyCurves(0);
}

void AutoMoveAndRotate::ApplyCurves(double elapsed) {
    if ((move.animateX || move.animateY) && move.value != Vec2(0)) Translate(AmountAt(move, elapsed));
    if (scale.animateX || scale.animateY) Scale(AmountAt(scale, elapsed));
}

void AutoMoveAndRotate::Translate(float amount) {
    SceneObject& object = Object();
    if (move.space == Space::Local) {
        object.position = move.pivot + OnAnimatedAxes(move, amount, object.position);
    } else {
        object.SetWorldPosition(move.pivot + OnAnimatedAxes(move, amount, object.WorldPosition()));
    }
}

void AutoMoveAndRotate::Scale(float amount) {
    SceneObject& object = Object();
    const SceneObject* parent = object.Parent();
    const Vec2 outer = scale.space == Space::World && parent ? parent->WorldMatrix().Scale() : Vec2(1);
    // Dividing by the parent's scale makes the result hold in world space: 1.1 under a parent
    // scaled by 2 is stored as 0.55. A parent flattened to zero has no such quotient, so the scale
    // is left alone.
    if (outer.x != 0 && outer.y != 0) object.scale = OnAnimatedAxes(scale, amount, object.scale * outer) / outer;
}

}  // namespace mg::ui
