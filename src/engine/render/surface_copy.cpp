/*
 * Copies rectangles to the same place in an SDL surface, swapping bytes itself for two common
 * 32-bit formats and leaving the others to SDL.
 */
#include "engine/render/surface_copy.hpp"

#include <cstdint>
#include <cstring>

#include <SDL2/SDL.h>

namespace mg::inline engine {

void CopyInto(SDL_Surface& surface, const Bitmap& picture, std::span<const PixelRect> rects) {
    const Uint32 format = surface.format->format;
    const bool simple = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
    for (const PixelRect& rect : rects) {
        const Pixel* from = &picture.At(rect.x, rect.y);
        auto* to = static_cast<std::uint8_t*>(surface.pixels) + rect.y * surface.pitch +
                   rect.x * surface.format->BytesPerPixel;
        if (!simple) {
            SDL_ConvertPixels(rect.width, rect.height, SDL_PIXELFORMAT_RGBA32, from,
                              picture.Size().x * int(sizeof(Pixel)), format, to, surface.pitch);
            continue;
        }
        // The source steps in pixels and the target in bytes, since a surface's rows may be padded
        // beyond their width.
        for (int row = 0; row < rect.height; ++row, from += picture.Size().x, to += surface.pitch) {
            for (int x = 0; x < rect.width; ++x) {
                std::uint32_t word;
                std::memcpy(&word, from + x, sizeof(word));
                // Swaps red and blue and makes the pixel opaque: on a little-endian machine
                // 0x44332211 becomes 0xff112233.
                word = 0xff000000u | (word & 0xff00u) | (word & 0xffu) << 16 | (word >> 16 & 0xffu);
                std::memcpy(to + x * 4, &word, sizeof(word));
            }
        }
    }
}

}  // namespace mg::inline engine
