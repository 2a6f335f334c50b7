#pragma once

#include "engine/assets/sprite.hpp"
#include "engine/render/blend.hpp"
#include "engine/render/graphic.hpp"

namespace mg::inline engine {

// The side from which a partly filled image grows, or a sweep like a clock's hand.
enum class Fill { None, Left, Right, Bottom, Top, Clockwise, CounterClockwise };

// A sprite stretched over the object's rectangle, or plain colour without one. On an object without a size the sprite
// has its own, which is how things stand on the board.
class Image : public Graphic {
public:
    Sprite sprite;
    // Shown in place of the sprite while it is set.
    Sprite overrideSprite;
    Blend blend = Blend::Normal;
    bool flipX = false;
    bool flipY = false;
    // Fits the whole sprite in the rectangle, unstretched and unsliced.
    bool preserveAspect = false;
    // The size of a nine-slice sprite's borders, as a share of their own; 0 stretches it like any other.
    float borderScale = 1;

    Fill fill = Fill::None;
    float fillAmount = 1;
    // Where a sweep begins, in degrees counter-clockwise from the right.
    float fillStart = 90;

    Sprite Shown() const { return overrideSprite ? overrideSprite : sprite; }
    // Gives the object the size of the sprite shown.
    void SetNativeSize();
    void SetFillAmount(float amount) { fillAmount = amount; }

    void Draw(Painter& painter) const override;
    Vec2 PreferredSize(float /*width*/ = 0) const override { return Shown().Size(); }

private:
    Rect Area(const Rect& objectRect) const;
    void DrawSlices(Painter& painter, const Rect& area) const;
    void DrawSweep(Painter& painter, const Rect& area) const;
    Vec2 Flipped(Vec2 uv) const { return {flipX ? 1 - uv.x : uv.x, flipY ? 1 - uv.y : uv.y}; }
};

}  // namespace mg::inline engine
