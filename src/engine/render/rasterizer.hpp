#pragma once

#include <optional>
#include <span>

#include "engine/render/bitmap.hpp"
#include "engine/render/draw_list.hpp"

namespace mg::inline engine {

// Draws a list on the processor by a graphics card's rules (pixel centres, shared edges drawn once, linear filtering),
// so that a screenshot taken without a display shows what a player sees. SDL's own software renderer does not filter.
// With an end, only the quads before it.
Bitmap Rasterize(const DrawList& list, Pixel background, std::optional<DrawPosition> end = {});
// Draws the list again within these areas of a picture of its size, and leaves the rest as it was. With a picture
// beneath, of the quads before `from`, an area starts as that picture and only the quads from there on are drawn.
void RasterizeWithin(const DrawList& list, Pixel background, Bitmap& target, std::span<const PixelRect> areas,
                     const Bitmap* beneath = nullptr, DrawPosition from = {});

}  // namespace mg::inline engine
