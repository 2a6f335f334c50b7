#pragma once

#include "engine/math/geometry.hpp"

namespace mg::inline engine {

// Fits the world to the screen: all of the 1920x1080 reference space is in view, and more along one axis if the screen
// has another shape. Screen points are pixels from the lower left corner, window points from the upper left.
class Camera {
public:
    static constexpr Vec2 kReferenceSize{1920, 1080};

    static Camera& Current();

    Vec2 ScreenSize() const { return _screenSize; }
    // Also gives the world's root the size of the view.
    void SetScreenSize(Vec2 pixels);
    float Aspect() const { return _screenSize.x / _screenSize.y; }
    // The part of the world that is on the screen.
    Rect View() const;

    Vec2 ScreenToWorld(Vec2 point) const { return View().At(point / _screenSize); }
    Vec2 WorldToScreen(Vec2 point) const { return (point - View().min) / View().Size() * _screenSize; }
    Vec2 WindowToWorld(Vec2 point) const { return ScreenToWorld(Flipped(point)); }
    Vec2 WorldToWindow(Vec2 point) const { return Flipped(WorldToScreen(point)); }

private:
    Vec2 Flipped(Vec2 point) const { return {point.x, _screenSize.y - point.y}; }

    Vec2 _screenSize = kReferenceSize;
};

}  // namespace mg::inline engine
