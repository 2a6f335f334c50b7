/*
 * Turns encoded pictures into premultiplied pixels and back, and shrinks or greys them in memory.
 * Decoding first takes the claimed size from the PNG or JPEG header, which also picks the decoder,
 * then converts what SDL_image returns to RGBA32 and multiplies the colours by their alpha. Saving
 * goes the other way on a copy, so the bitmap itself stays premultiplied. A failed read gives
 * nothing, while a failed write throws.
 */
#include "engine/render/bitmap.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fmt/format.h>

#include "engine/render/claimed_area.hpp"

namespace mg::inline engine {
namespace {

using Bytes = std::span<const std::uint8_t>;
using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using ClaimedSize = std::array<std::uint32_t, 2>;

std::uint32_t BigEndian(Bytes bytes) {
    std::uint32_t value = 0;
    for (const std::uint8_t byte : bytes) value = value << 8 | byte;
    return value;
}

std::optional<ClaimedSize> PngSize(Bytes bytes) {
    constexpr std::array<std::uint8_t, 16> kStart{0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // Width and height sit at bytes 16 and 20, right after the IHDR chunk type, so 24 bytes are
    // enough to read both.
    if (bytes.size() < 24 || !std::ranges::equal(bytes.first(kStart.size()), kStart)) return std::nullopt;
    return ClaimedSize{BigEndian(bytes.subspan(16, 4)), BigEndian(bytes.subspan(20, 4))};
}

std::optional<ClaimedSize> JpegSize(Bytes bytes) {
    if (bytes.size() < 2 || BigEndian(bytes.first(2)) != 0xffd8) return std::nullopt;
    // The 9 bytes asked for are marker (2), length (2), precision (1), height (2) and width (2),
    // so the reads in the loop stay within the data.
    for (std::size_t at = 2; at + 9 <= bytes.size() && bytes[at] == 0xff;) {
        const int marker = bytes[at + 1];
        // These three lie among the frame markers but carry tables or are reserved, so they hold
        // no size.
        const bool startsFrame = (marker & 0xf0) == 0xc0 && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (startsFrame) return ClaimedSize{BigEndian(bytes.subspan(at + 7, 2)), BigEndian(bytes.subspan(at + 5, 2))};
        // A marker without a length has no place here, and could hide the frame that the decoder will really use.
        if (marker < 0xc0 || (marker >= 0xd0 && marker <= 0xda)) break;
        // The length counts its own two bytes but not the marker's: a length of 16 moves on by 18.
        // A second 0xff is padding, passed one byte at a time.
        at += marker == 0xff ? 1 : 2 + BigEndian(bytes.subspan(at + 2, 2));
    }
    return std::nullopt;
}

// This loop and the next run over whole atlases, where the sanitizers' checks would cost seconds in every journey.
__attribute__((no_sanitize("address", "undefined"))) void CopyPremultiplied(const Pixel* from, Pixel* to, int count) {
    for (int i = 0; i < count; ++i) {
        const unsigned alpha = from[i].a;
        // Adding 127 rounds to the nearest: 200 at alpha 128 gives 25727 / 255 = 100. At alpha 255
        // a channel keeps its value.
        to[i].r = static_cast<std::uint8_t>((from[i].r * alpha + 127) / 255);
        to[i].g = static_cast<std::uint8_t>((from[i].g * alpha + 127) / 255);
        to[i].b = static_cast<std::uint8_t>((from[i].b * alpha + 127) / 255);
        to[i].a = from[i].a;
    }
}

__attribute__((no_sanitize("address", "undefined"))) void DivideByAlpha(Pixel* pixels, std::size_t count) {
    for (Pixel* pixel = pixels; pixel != pixels + count; ++pixel) {
        // Alpha 0 cannot be divided by, so such a pixel keeps its colour, and 255 would change
        // nothing.
        if (pixel->a == 0 || pixel->a == 255) continue;
        // Light that adds can have a channel above its alpha, which is why the result is capped.
        // Division rounds down, so 100 at alpha 128 becomes 199, not the 200 it may have come
        // from.
        for (std::uint8_t* channel : {&pixel->r, &pixel->g, &pixel->b})
            *channel = static_cast<std::uint8_t>(std::min(*channel * 255 / pixel->a, 255));
    }
}

}  // namespace

Bitmap::Bitmap(glm::ivec2 size, Pixel fill) : _size(size), _pixels(static_cast<std::size_t>(size.x) * size.y) {
    static_assert(std::is_trivially_copyable_v<Pixel> && Pixel{} == Pixel{0, 0, 0, 0});
    // Writing a clear fill would touch every page of memory that the allocator left untouched.
    if (fill != Pixel{}) std::ranges::fill(_pixels, fill);
}

std::optional<std::uint64_t> ClaimedArea(Bytes bytes) {
    const auto pngSize = PngSize(bytes);
    const auto claimed = pngSize ? pngSize : JpegSize(bytes);
    if (!claimed) return std::nullopt;
    // Widened before multiplying: 65536 by 65536 would wrap to 0 in 32 bits.
    return std::uint64_t((*claimed)[0]) * (*claimed)[1];
}

std::optional<Bitmap> Bitmap::Decode(Bytes bytes) {
    // The size is checked before decoding: a few bytes can claim gigabytes.
    const auto pngSize = PngSize(bytes);
    const auto claimed = pngSize ? pngSize : JpegSize(bytes);
    if (!claimed || std::ranges::max(*claimed) > kMaxSide) return std::nullopt;

    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> stream(
        SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose);
    Surface surface(pngSize ? IMG_LoadPNG_RW(stream.get()) : IMG_LoadJPG_RW(stream.get()), SDL_FreeSurface);
    // The conversion runs before reset frees the old surface. If it fails, the surface becomes
    // null and the check below catches it.
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32)
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!surface) return std::nullopt;

    Bitmap bitmap({surface->w, surface->h});
    for (int y = 0; y < surface->h; ++y) {
        // The pitch is in bytes and may include padding after the row, so rows are copied one by
        // one.
        const Pixel* row = static_cast<const Pixel*>(surface->pixels) + y * (surface->pitch / sizeof(Pixel));
        CopyPremultiplied(row, &bitmap.At(0, y), surface->w);
    }
    return bitmap;
}

std::optional<Bitmap> Bitmap::Load(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) return std::nullopt;
    std::vector<std::uint8_t> bytes(size);
    std::ifstream stream(file, std::ios::binary);
    // A file that has become shorter since its size was taken fails here.
    if (!stream.read(reinterpret_cast<char*>(bytes.data()), std::ssize(bytes))) return std::nullopt;
    return Decode(bytes);
}

void Bitmap::SavePng(const std::filesystem::path& file) const {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    // The surface only borrows these pixels, so they must outlive it.
    std::vector<Pixel> pixels = StraightPixels();
    const Surface surface(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), _size.x, _size.y, 32, _size.x * 4, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0)
        throw std::runtime_error(fmt::format("cannot write {}: {}", file.string(), SDL_GetError()));
}

Bitmap Bitmap::Reduced(PixelRect area, int factor) const {
    const glm::ivec2 from(area.width, area.height);
    // Rounds up so that a remainder still gets a pixel: 10 wide by a factor of 4 gives 3.
    Bitmap result((from + factor - 1) / factor);
    const glm::ivec2 to = result._size;
    for (int y = 0; y < to.y; ++y) {
        for (int x = 0; x < to.x; ++x) {
            // Spreads the source evenly over the result with no gap or overlap: 10 pixels into 3
            // begin at 0, 3 and 6 and end at 10. With a factor of at least 1, no block is empty.
            const glm::ivec2 begin = glm::ivec2(x, y) * from / to, end = glm::ivec2(x + 1, y + 1) * from / to;
            int r = 0, g = 0, b = 0, a = 0;
            for (int row = begin.y; row < end.y; ++row) {
                for (const Pixel& pixel : std::span(&At(area.x + begin.x, area.y + row), end.x - begin.x)) {
                    r += pixel.r, g += pixel.g, b += pixel.b, a += pixel.a;
                }
            }
            const int count = (end.x - begin.x) * (end.y - begin.y);
            // Half the count is added to round to the nearest. Premultiplied colours can be
            // averaged directly, as clear pixels add no colour of their own unless they hold
            // light.
            const auto mean = [count](int sum) { return static_cast<std::uint8_t>((sum + count / 2) / count); };
            result.At(x, y) = {mean(r), mean(g), mean(b), mean(a)};
        }
    }
    return result;
}

void Bitmap::Desaturate() {
    // The weights sum to 256, so the shift keeps white at 255, and a grey never exceeds the
    // largest channel it came from.
    for (Pixel& pixel : _pixels)
        pixel.r = pixel.g = pixel.b = static_cast<std::uint8_t>((77 * pixel.r + 150 * pixel.g + 29 * pixel.b) >> 8);
}

std::vector<Pixel> Bitmap::StraightPixels() const {
    std::vector<Pixel> pixels(_pixels.begin(), _pixels.end());
    DivideByAlpha(pixels.data(), pixels.size());
    return pixels;
}

}  // namespace mg::inline engine
