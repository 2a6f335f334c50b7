// Rectangles of a picture drawn on the processor, copied into a picture of the window system's, in whatever format
// that has.
#pragma once

#include <span>

#include "engine/render/bitmap.hpp"

struct SDL_Surface;

namespace mg::inline engine {

// The rectangles lie within both pictures.
void CopyInto(SDL_Surface& surface, const Bitmap& picture, std::span<const PixelRect> rects);

}  // namespace mg::inline engine
