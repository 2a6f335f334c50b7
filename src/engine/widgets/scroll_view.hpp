// Moves a large content object behind a smaller view, by drag and by wheel. A Mask beside it does the clipping.
#pragma once

#include "engine/input/pointer.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {

class ScrollView : public Component, public IDragHandler, public IScrollHandler {
public:
    enum class Movement { Elastic, Clamped };

    SceneObject& Viewport() const { return viewport ? *viewport : Object(); }
    // By how much the content is larger than the view; 0 where it fits.
    Vec2 Overflow() const;
    bool Dragging() const { return _dragging; }

    // From 0 with the content's left or bottom edge in view, to 1 with its right or top edge.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    void SetNormalizedPosition(int axis, float position);
    void StopMovement();
    // Brings content that was moved from outside back within its limits at once.
    void Clamp();

    void OnPotentialDrag(const PointerEvent&) override { StopMovement(); }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override { _dragging = false; }
    void OnScroll(const PointerEvent& event) override;

    Handle<SceneObject> content;   // a child of the viewport; if it fits, it rests at the side where its pivot is
    Handle<SceneObject> viewport;  // this object, unless it is set
    bool horizontal = false;
    bool vertical = true;
    Movement movement = Movement::Elastic;
    bool inertia = true;
    float wheelStep = 140;
    Vec2 velocity{0};  // of the content, in pixels a second
    Event<Vec2> OnValueChanged;

protected:
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
    Rect ContentBounds() const;
    // The shift that would bring the content back within its limits.
    Vec2 Correction() const;
    void Coast(int axis, float seconds);
    void FollowWheel(float seconds);

    bool _dragging = false;
    Vec2 _grabOffset{0};  // from the pointer to the content's position
    Vec2 _lastPosition{0};
    Vec2 _wheelRemaining{0};
};

// A track whose thumb shows and sets where a scroll view stands. It is hidden while the content fits.
class Scrollbar : public Component, public IPointerDownHandler, public IDragHandler {
public:
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

    Handle<ScrollView> view;
    Handle<SceneObject> thumb;  // a child of the track

private:
    void OnLateUpdate() override;
    int Axis() const;

    float _grabOffset = 0;
};

}  // namespace mg::inline engine
