#pragma once

#include <span>

#include "engine/render/bitmap.hpp"
#include "engine/render/draw_list.hpp"

namespace mg::inline engine {

// Draws a list on the processor by a graphics card's rules (pixel centres, shared edges drawn once, linear filtering),
// so that a screenshot taken without a display shows what a player sees. SDL's own software renderer does not filter.
Bitmap Rasterize(const DrawList& list, Pixel background);
// Draws the list again within these areas of a picture of its size, and leaves the rest as it was.
void RasterizeWithin(const DrawList& list, Pixel background, Bitmap& target, std::span<const PixelRect> areas);

}  // namespace mg::inline engine
