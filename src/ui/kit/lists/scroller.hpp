// Turns sideways drags and the wheel into a position counted in items, which always comes to rest on a whole one.
#pragma once

#include <optional>

#include "engine/input/pointer.hpp"
#include "engine/math/curve.hpp"
#include "engine/scene/component.hpp"

namespace mg::ui {

class Scroller : public Component, public IDragHandler, public IScrollHandler {
public:
    float Position() const { return _position; }
    // Also brings the position within the items.
    void SetTotalCount(int count);
    // In real seconds. It ends a drag, and does not raise OnSnapped.
    void ScrollTo(int index, float duration, Ease ease);

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;

    bool draggable = true;
    float itemWidth = 300;  // the drag that moves the row by one item

    Event<float> OnValueChanged;
    Event<int> OnSnapped;  // as soon as the player has let go, with the item that the row is heading for

private:
    struct Drag {
        float grabbed = 0;  // the position that the row would have with the pointer at x = 0
        float lastPosition = 0;
        float velocity = 0;
    };
    struct Travel {
        float from = 0;
        double start = 0;
        float duration = 0;
        Ease ease = Ease::Linear;
    };

    void OnDisable() override;
    void OnUpdate() override;
    float ItemsAt(Vec2 worldPoint) const { return Object().ToLocal(worldPoint).x / itemWidth; }
    int Clamped(int index) const;
    void Snap(int index);
    void SetPosition(float position);

    int _totalCount = 0;
    int _index = 0;  // where it rests, or is heading
    float _position = 0;
    float _wheel = 0;
    std::optional<Drag> _drag;
    std::optional<Travel> _travel;
};

}  // namespace mg::ui
