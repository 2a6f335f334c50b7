/*
 * Moves the content of a ScrollView in two ways: the snaps shift it once to show a target, and
 * AutoScroller sets its velocity frame by frame. The cycle of AutoScroller is a start pause, a run
 * until no moving axis has way left, and a restart pause. InitAnimationDataIfNeeded then picks the
 * next direction and the end to start from.
 */
#include "ui/kit/lists/scrolling.hpp"

#include "core/scene/rect_transform_ext.hpp"
#include "engine/async/clock.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/world.hpp"
#include "engine/widgets/layout.hpp"

namespace mg::ui {

MG_COMPONENT(AutoScroller, Component, _scrollRect, _speed, _startTimeout, _restartTimeout, _bounce);
MG_COMPONENT(ScrollHelper, Component, OnStartScrolling, OnEndScrolling);

// Of the way from one end to the other.
constexpr float kEndTolerance = 0.001f;

void ScrollRectExtension::SnapTo(ScrollView& view, const SceneObject& target, bool center) {
    // The bounds and positions read below depend on a finished layout.
    RebuildLayout(World::Current().Root());
    view.StopMovement();
    const SceneObject& viewport = view.Viewport();
    const Rect frame = viewport.LocalRect();
    // Without centring, the target's pivot goes to where the content is anchored.
    const Vec2 shift = center ? frame.Center() - core::GetBoundsIn(target, viewport).Center()
                              : frame.At(view.content->anchorMin) - viewport.ToLocal(target.WorldPosition());
    view.content->position += shift * Vec2(view.horizontal, view.vertical);
    view.Clamp();
}

void ScrollRectExtension::SnapToV2(ScrollView& view, const SceneObject& target) {
    if (view.horizontal) SnapToByAxis(view, target, true);
    if (view.vertical) SnapToByAxis(view, target, false);
}

void ScrollRectExtension::SnapToByAxis(ScrollView& view, const SceneObject& target, bool horizontal) {
    const int axis = horizontal ? 0 : 1;
    RebuildLayout(*view.content);
    const float overflow = view.Overflow()[axis];
    if (overflow <= 0) return;
    // Measuring from position 0 keeps the result independent of where the view stood: a centre at
    // 300 with an overflow of 600 gives 0.5.
    view.SetNormalizedPosition(axis, 0);
    view.SetNormalizedPosition(axis, core::GetBoundsIn(target, view.Viewport()).Center()[axis] / overflow);
    view.Clamp();
}

void AutoScroller::OnUpdate() {
    if (!_scrollRect || !_scrollRect->ActiveAndEnabled() || !InitAnimationDataIfNeeded(false)) return;
    const float seconds = Clock::Current().Delta();
    if (_startTimeoutCountdown > 0) {
        _startTimeoutCountdown -= seconds;
        return;
    }

    // Content that moves left or down uncovers its right or upper end, where the position is 1.
    const Vec2 position = _scrollRect->NormalizedPosition();
    const Vec2 velocity = Velocity();
    for (const int axis : {0, 1}) {
        const float way = velocity[axis] < 0 ? 1 - position[axis] : position[axis];
        if (velocity[axis] == 0 || way <= kEndTolerance || _scrollRect->Overflow()[axis] == 0) continue;
        // One axis with way left is enough to set the velocity of both; the restart pause runs
        // only when neither has any.
        _scrollRect->velocity = velocity;
        return;
    }

    _restartTimeoutCountdown -= seconds;
    if (_restartTimeoutCountdown <= 0) InitAnimationDataIfNeeded(true);
}

bool AutoScroller::InitAnimationDataIfNeeded(bool restart) {
    if (!restart && _isAnimDataValid) return true;
    const Vec2 needed = _scrollRect->Overflow() * _speed;
    // Without overflow and speed on the same axis there is nothing to run. The next update tries
    // again, so content that is filled later still starts.
    _isAnimDataValid = needed != Vec2(0);
    if (!_isAnimDataValid) return false;

    // On a bounce the restart pause was just spent at this same end, so no second one follows.
    _startTimeoutCountdown = restart && _bounce ? 0 : _startTimeout;
    _restartTimeoutCountdown = _restartTimeout;
    // From its initial 0 the first run gets 1, and with bounce the next ones get -1, 1 and so on.
    // It must be set before the loop, as Velocity uses it.
    _bounceCoef = _bounce && _bounceCoef > 0 ? -1 : 1;
    for (const int axis : {0, 1}) {
        if (needed[axis] != 0) _scrollRect->SetNormalizedPosition(axis, Velocity()[axis] < 0 ? 0 : 1);
    }
    return true;
}

}  // namespace mg::ui
