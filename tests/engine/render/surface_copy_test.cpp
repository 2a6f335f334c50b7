/*
 * Copies two rectangles of a colour gradient into a cleared SDL surface with CopyInto, then reads
 * the surface back pixel by pixel. Inside the rectangles the picture's colour must appear,
 * elsewhere the zero of the clearing. The same check runs once with a 32-bit and once with a
 * 16-bit format.
 */
#include <cstring>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/render/surface_copy.hpp"

namespace mg {
namespace {

// A picture of a window system at 32 bits and at 16 shows the copied rectangles where they lie, in their colours, and
// the rest as it was.
TEST(SurfaceCopy, PutsEachRectangleWhereItLiesInTheSurfacesOwnFormat) {
    // The factors keep the channels within a byte: 39 * 6 is 234 and 29 * 8 is 232. No two pixels
    // share a colour, so at 32 bits a shifted copy can't pass.
    Bitmap picture({40, 30});
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            picture.At(x, y) = {std::uint8_t(x * 6), std::uint8_t(y * 8), std::uint8_t(255 - x * 6), 255};
    // The second rectangle ends exactly at the surface's corner, 25 + 15 = 40 and 20 + 10 = 30.
    const PixelRect rects[] = {{3, 2, 10, 5}, {25, 20, 15, 10}};
    for (const Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB565}) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, SDL_BITSPERPIXEL(format), format);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, 0);
        CopyInto(*surface, picture, rects);
        const int bytes = surface->format->BytesPerPixel;
        // Within the precision of the format's channels.
        const int slack = format == SDL_PIXELFORMAT_RGB565 ? 8 : 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                // Starts at zero because the 16-bit format fills two of the four bytes.
                Uint32 value = 0;
                std::memcpy(&value, static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch + x * bytes,
                            bytes);
                Uint8 r, g, b;
                SDL_GetRGB(value, surface->format, &r, &g, &b);
                const auto inside = [&](const PixelRect& rect) {
                    return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
                };
                const bool copied = inside(rects[0]) || inside(rects[1]);
                const Pixel wanted = copied ? picture.At(x, y) : Pixel{};
                EXPECT_NEAR(r, wanted.r, slack) << SDL_GetPixelFormatName(format) << " at " << x << "," << y;
                EXPECT_NEAR(g, wanted.g, slack) << SDL_GetPixelFormatName(format) << " at " << x << "," << y;
                EXPECT_NEAR(b, wanted.b, slack) << SDL_GetPixelFormatName(format) << " at " << x << "," << y;
            }
        }
        SDL_FreeSurface(surface);
    }
}

}  // namespace
}  // namespace mg
