// Ways to move a scroll view without the player, and to hear when the player does.
#pragma once

#include "engine/widgets/scroll_view.hpp"

namespace mg::ui {

namespace ScrollRectExtension {

// Brings a child of the content to the start of the view, or to its middle, as far as the content allows.
void SnapTo(ScrollView& view, const SceneObject& target, bool center);
// Goes by the target's place as a share of the way that there is to scroll.
void SnapToV2(ScrollView& view, const SceneObject& target);
void SnapToByAxis(ScrollView& view, const SceneObject& target, bool horizontal);

}  // namespace ScrollRectExtension

// Runs through content that does not fit its view, again and again or back and forth, with a pause at either end.
class AutoScroller : public Component {
private:
    void OnUpdate() override;
    bool InitAnimationDataIfNeeded(bool restart);
    // Of the content: y is up, as it is when a list is read from the top down.
    Vec2 Velocity() const { return Vec2(-_speed.x, _speed.y) * _bounceCoef; }

    Handle<ScrollView> _scrollRect;
    Vec2 _speed{0};  // pixels a second, from the left and from the top
    float _startTimeout = 0;
    float _restartTimeout = 0;
    bool _bounce = false;

    float _startTimeoutCountdown = 0;
    float _restartTimeoutCountdown = 0;
    bool _isAnimDataValid = false;
    float _bounceCoef = 0;
};

// Stands beside a scroll view.
class ScrollHelper : public Component, public IDragHandler {
public:
    void OnBeginDrag(const PointerEvent&) override { OnStartScrolling.Raise(); }
    void OnDrag(const PointerEvent&) override {}
    void OnEndDrag(const PointerEvent&) override { OnEndScrolling.Raise(); }

    Event<> OnStartScrolling;
    Event<> OnEndScrolling;
};

}  // namespace mg::ui
