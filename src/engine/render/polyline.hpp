#pragma once

#include <optional>
#include <vector>

#include "engine/assets/sprite.hpp"
#include "engine/render/blend.hpp"
#include "engine/render/graphic.hpp"

namespace mg::inline engine {

// A ribbon through a list of points: a beam, a bolt, an aiming line.
class Polyline : public Graphic {
public:
    Polyline() { blocksPointer = false; }

    std::vector<Vec2> points;
    // Whether the points and widths are in the world rather than local to the object.
    bool worldSpace = false;
    float width = 8;
    // Where these are set, the ribbon changes evenly along its length. The end colour multiplies the graphic's own.
    std::optional<float> endWidth;
    Color endColor;
    // Its x axis runs along the ribbon: once in all, or once for every tile length.
    Sprite sprite;
    float tileLength = 0;
    Blend blend = Blend::Normal;

    void Draw(Painter& painter) const override;
};

}  // namespace mg::inline engine
