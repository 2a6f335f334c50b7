#pragma once

#include <memory>
#include <vector>

#include "engine/math/geometry.hpp"
#include "engine/render/texture.hpp"

namespace mg::inline engine {

class Paragraph;
class TextureCache;
struct TextBlock;

// The glyphs of a text block, rasterised for one scale and placed on the pixel grid of that scale.
struct TextMesh {
    struct Piece {
        TextureRegion region;
        Rect rect;  // in pixels, y up
        int character;
        // How far the top and the bottom edge are on the way from the capitals' top to the baseline.
        float topDepth, bottomDepth;
    };

    TextMesh() = default;
    // The scale is pixels to a unit of the block; the outline is in those units.
    TextMesh(const Paragraph& paragraph, const TextBlock& block, float pixelScale, float outlineWidth,
             TextureCache& textures);

    bool Suits(float pixelScale, float outlineWidth, const TextureCache& textures) const;

    float scale = 0;
    float outline = 0;
    std::weak_ptr<const void> lease;
    std::vector<Piece> outlines;
    std::vector<Piece> letters;
};

}  // namespace mg::inline engine
