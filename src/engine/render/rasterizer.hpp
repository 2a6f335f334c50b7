#pragma once

#include "engine/render/bitmap.hpp"
#include "engine/render/draw_list.hpp"

namespace mg::inline engine {

// Draws a list on the processor by a graphics card's rules (pixel centres, shared edges drawn once, linear filtering),
// so that a screenshot taken without a display shows what a player sees. SDL's own software renderer does not filter.
Bitmap Rasterize(const DrawList& list, Pixel background);

}  // namespace mg::inline engine
