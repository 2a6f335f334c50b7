#include "engine/render/rasterizer.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mg::inline engine {
namespace {

using Float4 = float __attribute__((ext_vector_type(4)));
using Int4 = int __attribute__((ext_vector_type(4)));
using UInt4 = unsigned __attribute__((ext_vector_type(4)));
using Byte4 = std::uint8_t __attribute__((ext_vector_type(4), aligned(1), may_alias));

// Texel coordinates carry 32 bits of fraction, so that even a span across the whole screen lands where a float would;
// the four texels around a point are weighed to 1/256 of a texel, as a graphics card weighs them.
constexpr int kFractionBits = 32;
constexpr int kWeightBits = 8;
constexpr int kWeightShift = kFractionBits - kWeightBits;
constexpr int kWeightOne = 1 << kWeightBits;
constexpr double kFixedOne = 0x1p32;
// Far beyond any texture, yet far within the fixed point's range over a span of the widest target.
constexpr double kFarthestTexel = 0x1p26, kLargestStep = 0x1p16;
// A filtered texel comes out in 1/32768 of a level.
constexpr float kFilteredScale = 1.f / 32768;

struct Source {
    const Pixel* pixels;
    int width, height;
};

// What a span of one row of a triangle starts from, at the pixel where it would start without a clip, and how that
// changes from pixel to pixel.
struct Span {
    // In texels with kFractionBits of fraction, 0 at the centre of the first texel, and half a weight's step added so
    // that a shift rounds to the nearest weight.
    std::int64_t u, v, du, dv;
    // The vertices' colour, as a share of a level of a filtered texel.
    Float4 color, colorStep;
    // Where they are all one colour, each channel's share of a whole one, times 65535.
    std::array<std::uint16_t, 4> lit;
};

std::int64_t Fixed(double texels, double limit) {
    return static_cast<std::int64_t>(std::fmin(std::fmax(texels, -limit), limit) * kFixedOne);
}

Float4 ColorOf(Pixel pixel) {
    return __builtin_convertvector(std::bit_cast<Byte4>(pixel), Float4);
}

// Premultiplied: the colour plus what lies beneath, by the share that the colour's alpha leaves of it.
inline void Blend(Pixel& target, Float4 color) {
    Byte4& out = reinterpret_cast<Byte4&>(target);
    const Float4 blended = color + __builtin_convertvector(out, Float4) * (1 - color.w * (1 / 255.f)) + 0.5f;
    const Float4 limited = blended < 255.f ? blended : Float4(255.f);
    out = __builtin_convertvector(__builtin_convertvector(limited, Int4), Byte4);
}

// The four texels around a point: one, the one to its right, the one below it and the one below that.
#if defined(__SSE2__)
struct Texels {
    __m128i upper, lower;

    bool Clear() const {
        const __m128i both = _mm_unpacklo_epi64(upper, lower);
        return _mm_movemask_epi8(_mm_cmpeq_epi8(both, _mm_setzero_si128())) == 0xffff;
    }
};

struct Sample {
    Texels texels;
    int across, down;
};

inline __m128i LoadTexel(const Pixel* texel) {
    int bits;
    std::memcpy(&bits, texel, sizeof bits);
    return _mm_cvtsi32_si128(bits);
}

inline Texels TexelsAt(const Pixel* texel, int right, int below) {
    return {_mm_unpacklo_epi32(LoadTexel(texel), LoadTexel(texel + right)),
            _mm_unpacklo_epi32(LoadTexel(texel + below), LoadTexel(texel + below + right))};
}

// Where the texels to the right and below are known to be there, two at a time.
inline Texels TexelsWithin(const Pixel* texel, int width) {
    return {_mm_loadl_epi64(reinterpret_cast<const __m128i*>(texel)),
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texel + width)),};
}

// In 1/32768 of a level. Down first, with each channel of a texel beside that of the one below it, then across, each
// column halved to fit the signed 16 bits of a multiply-add.
inline __m128i Weighed(const Texels& texels, int across, int down) {
    const __m128i columns = _mm_unpacklo_epi8(texels.upper, texels.lower);
    const __m128i zero = _mm_setzero_si128();
    const __m128i downWeights = _mm_set1_epi32((kWeightOne - down) | (down << 16));
    const __m128i left = _mm_madd_epi16(_mm_unpacklo_epi8(columns, zero), downWeights);
    const __m128i right = _mm_madd_epi16(_mm_unpackhi_epi8(columns, zero), downWeights);
    const __m128i pairs = _mm_or_si128(_mm_srli_epi32(left, 1), _mm_slli_epi32(_mm_srli_epi32(right, 1), 16));
    const __m128i acrossWeights = _mm_set1_epi32((kWeightOne - across) | (across << 16));
    return _mm_madd_epi16(pairs, acrossWeights);
}

inline Float4 Filtered(const Texels& texels, int across, int down) {
    return std::bit_cast<Float4>(_mm_cvtepi32_ps(Weighed(texels, across, down)));
}

// A filtered texel in 1/256 of a level, in both halves of eight 16-bit lanes: down first, exactly, then across, to
// the upper 16 bits of a product, 65535 standing in for the whole of the texels on the left.
inline __m128i Filtered256(const Texels& texels, __m128i down, __m128i across) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i up = _mm_sub_epi16(_mm_set1_epi16(kWeightOne), down);
    const __m128i columns = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(texels.upper, zero), up),
                                          _mm_mullo_epi16(_mm_unpacklo_epi8(texels.lower, zero), down));
    const __m128i sides = _mm_mulhi_epu16(columns, _mm_xor_si128(_mm_slli_epi16(across, 8), _mm_set_epi64x(0, -1)));
    return _mm_add_epi16(sides, _mm_shuffle_epi32(sides, _MM_SHUFFLE(1, 0, 3, 2)));
}

inline __m128i Filtered256(const Sample& sample) {
    return Filtered256(sample.texels, _mm_set1_epi16(static_cast<short>(sample.down)),
                       _mm_set1_epi16(static_cast<short>(sample.across)));
}

// Two filtered texels of one colour, in 1/256 of a level, over two pixels. What the colour's alpha leaves of the
// pixels beneath comes to 1/256 of a level too; a product with 257, kept to its upper 16 bits, divides by 255.
template <bool kWhite>
inline __m128i LitPair(__m128i beneath, __m128i texels, __m128i color) {
    const __m128i light = kWhite ? texels : _mm_mulhi_epu16(texels, color);
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(light, 0xff), 0xff);
    const __m128i left = _mm_sub_epi16(_mm_set1_epi16(static_cast<short>(255 << 8)), alpha);
    const __m128i under = _mm_mulhi_epu16(_mm_unpacklo_epi8(beneath, beneath), left);
    const __m128i sum = _mm_adds_epu16(_mm_adds_epu16(light, under), _mm_set1_epi16(128));
    return _mm_packus_epi16(_mm_srli_epi16(sum, 8), _mm_setzero_si128());
}
#else
struct Texels {
    Byte4 upperLeft, upperRight, lowerLeft, lowerRight;

    bool Clear() const {
        const auto clear = [](Byte4 texel) { return std::bit_cast<std::uint32_t>(texel) == 0; };
        return clear(upperLeft) && clear(upperRight) && clear(lowerLeft) && clear(lowerRight);
    }
};

inline Texels TexelsAt(const Pixel* texel, int right, int below) {
    const auto* at = reinterpret_cast<const Byte4*>(texel);
    return {at[0], at[right], at[below], at[below + right]};
}

inline Texels TexelsWithin(const Pixel* texel, int width) {
    return TexelsAt(texel, 1, width);
}

// The same sums as on processors with 16-bit lanes, so that pictures come out alike everywhere.
inline Int4 Weighed(const Texels& texels, int across, int down) {
    const Int4 left = __builtin_convertvector(texels.upperLeft, Int4) * (kWeightOne - down) +
                      __builtin_convertvector(texels.lowerLeft, Int4) * down;
    const Int4 right = __builtin_convertvector(texels.upperRight, Int4) * (kWeightOne - down) +
                       __builtin_convertvector(texels.lowerRight, Int4) * down;
    return (left >> 1) * (kWeightOne - across) + (right >> 1) * across;
}

inline Float4 Filtered(const Texels& texels, int across, int down) {
    return __builtin_convertvector(Weighed(texels, across, down), Float4);
}

struct Sample {
    Texels texels;
    int across, down;
};
#endif

// The loops below run some millions of times a frame, and would take seconds with the sanitizers' checks in them.
// Their reads are clamped or checked by the caller, and so are their writes. Pixels before the first are left alone,
// and the others come out just as they would without them.
#define MG_RASTER_LOOP __attribute__((no_sanitize("address", "undefined"), noinline))

// A span's texel coordinates from a pixel on, one pixel after another.
struct Walk {
    std::int64_t u, v, du, dv;

    Walk(const Span& span, int first)
        : u(span.u + span.du * first), v(span.v + span.dv * first), du(span.du), dv(span.dv) {}
    void Next() { u += du, v += dv; }
};

// The texels around a point. Unclamped, the point has texels to its right and below it.
template <bool kClamped>
inline Sample SampleAt(Source source, const Walk& walk) {
    std::int64_t x = walk.u >> kWeightShift, y = walk.v >> kWeightShift;
    if constexpr (kClamped) {
        x = std::clamp<std::int64_t>(x, 0, std::int64_t(source.width - 1) << kWeightBits);
        y = std::clamp<std::int64_t>(y, 0, std::int64_t(source.height - 1) << kWeightBits);
    }
    const int across = static_cast<int>(x & (kWeightOne - 1)), down = static_cast<int>(y & (kWeightOne - 1));
    const Pixel* texel = source.pixels + (y >> kWeightBits) * source.width + (x >> kWeightBits);
    // A texel of no weight may be beyond the edge; its neighbour stands in for it.
    if constexpr (kClamped) return {TexelsAt(texel, across ? 1 : 0, down ? source.width : 0), across, down};
    return {TexelsWithin(texel, source.width), across, down};
}

// Texels filtered at every pixel, under colours that change along the span.
template <bool kClamped>
MG_RASTER_LOOP void ShadedSpan(Pixel* target, int first, int count, Source source, const Span& span) {
    for (Walk walk(span, first); first < count; ++first, walk.Next()) {
        const Sample sample = SampleAt<kClamped>(source, walk);
        if (sample.texels.Clear()) continue;
        const Float4 color = span.color + span.colorStep * static_cast<float>(first);
        Blend(target[first], Filtered(sample.texels, sample.across, sample.down) * color);
    }
}

// Texels filtered at every pixel, under one colour.
template <bool kClamped, bool kWhite>
MG_RASTER_LOOP void LitSpan(Pixel* target, int first, int count, Source source, const Span& span) {
#if defined(__SSE2__)
    const __m128i colors = _mm_set1_epi64x(std::bit_cast<std::int64_t>(span.lit));
    int i = first;
    if constexpr (kClamped) {
        for (Walk walk(span, first); i + 1 < count; i += 2) {
            const Sample one = SampleAt<true>(source, walk);
            walk.Next();
            const Sample other = SampleAt<true>(source, walk);
            walk.Next();
            if (one.texels.Clear() && other.texels.Clear()) continue;
            auto* pair = reinterpret_cast<__m128i*>(target + i);
            const __m128i texels = _mm_unpacklo_epi64(Filtered256(one), Filtered256(other));
            _mm_storel_epi64(pair, LitPair<kWhite>(_mm_loadl_epi64(pair), texels, colors));
        }
    } else if (span.dv == 0) {
        // Along a row of texels, as most sprites are drawn: the rows and the weights down stay, and only u moves.
        const Pixel* row = source.pixels + (span.v >> kFractionBits) * source.width;
        const __m128i down = _mm_set1_epi16(static_cast<short>((span.v >> kWeightShift) & (kWeightOne - 1)));
        __m128i u = _mm_set_epi64x(span.u + span.du * (first + 1), span.u + span.du * first);
        const __m128i step = _mm_set1_epi64x(2 * span.du);
        for (; i + 1 < count; i += 2) {
            // [x, x', x, x'] in 1/256 of a texel.
            const __m128i points = _mm_shuffle_epi32(_mm_srli_epi64(u, kWeightShift), _MM_SHUFFLE(2, 0, 2, 0));
            u = _mm_add_epi64(u, step);
            const __m128i columns = _mm_srli_epi32(points, kWeightBits);
            const Texels one = TexelsWithin(row + _mm_cvtsi128_si32(columns), source.width);
            const Texels other = TexelsWithin(row + _mm_cvtsi128_si32(_mm_shuffle_epi32(columns, 1)), source.width);
            const __m128i any = _mm_or_si128(_mm_or_si128(one.upper, one.lower), _mm_or_si128(other.upper, other.lower));
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) == 0xffff) continue;
            const __m128i weights = _mm_and_si128(points, _mm_set1_epi32(kWeightOne - 1));
            const __m128i pairs = _mm_packs_epi32(weights, weights);
            const __m128i doubled = _mm_unpacklo_epi16(pairs, pairs);
            const __m128i texels = _mm_unpacklo_epi64(Filtered256(one, down, _mm_shuffle_epi32(doubled, 0x00)),
                                                      Filtered256(other, down, _mm_shuffle_epi32(doubled, 0x55)));
            auto* pair = reinterpret_cast<__m128i*>(target + i);
            _mm_storel_epi64(pair, LitPair<kWhite>(_mm_loadl_epi64(pair), texels, colors));
        }
    } else {
        // Both pixels' coordinates at once, as [u, v] in 64-bit lanes, which stay positive within the texture.
        __m128i one = _mm_set_epi64x(span.v + span.dv * first, span.u + span.du * first);
        __m128i other = _mm_add_epi64(one, _mm_set_epi64x(span.dv, span.du));
        const __m128i step = _mm_set_epi64x(2 * span.dv, 2 * span.du);
        const __m128i width = _mm_set1_epi32(source.width);
        for (; i + 1 < count; i += 2) {
            // [x, y, x, y] in 1/256 of a texel.
            const __m128i points = _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(_mm_srli_epi64(one, kWeightShift)),
                                                                   _mm_castsi128_ps(_mm_srli_epi64(other, kWeightShift)),
                                                                   _MM_SHUFFLE(2, 0, 2, 0)));
            one = _mm_add_epi64(one, step), other = _mm_add_epi64(other, step);
            const __m128i texelPoints = _mm_srli_epi32(points, kWeightBits);
            const __m128i indices = _mm_add_epi32(_mm_mul_epu32(_mm_srli_epi64(texelPoints, 32), width), texelPoints);
            const Pixel* firstTexel = source.pixels + _mm_cvtsi128_si32(indices);
            const Pixel* secondTexel = source.pixels + _mm_cvtsi128_si32(_mm_shuffle_epi32(indices, 2));
            const Texels firstTexels = TexelsWithin(firstTexel, source.width);
            const Texels secondTexels = TexelsWithin(secondTexel, source.width);
            const __m128i any = _mm_or_si128(_mm_or_si128(firstTexels.upper, firstTexels.lower),
                                             _mm_or_si128(secondTexels.upper, secondTexels.lower));
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) == 0xffff) continue;
            // Each weight in a pair of 16-bit lanes: across, down, across, down.
            const __m128i weights = _mm_and_si128(points, _mm_set1_epi32(kWeightOne - 1));
            const __m128i pairs = _mm_packs_epi32(weights, weights);
            const __m128i doubled = _mm_unpacklo_epi16(pairs, pairs);
            const __m128i texels = _mm_unpacklo_epi64(
                Filtered256(firstTexels, _mm_shuffle_epi32(doubled, 0x55), _mm_shuffle_epi32(doubled, 0x00)),
                Filtered256(secondTexels, _mm_shuffle_epi32(doubled, 0xff), _mm_shuffle_epi32(doubled, 0xaa)));
            auto* pair = reinterpret_cast<__m128i*>(target + i);
            _mm_storel_epi64(pair, LitPair<kWhite>(_mm_loadl_epi64(pair), texels, colors));
        }
    }
    if (i < count) {
        const Sample last = SampleAt<kClamped>(source, Walk(span, i));
        if (last.texels.Clear()) return;
        const __m128i lit = LitPair<kWhite>(LoadTexel(target + i), Filtered256(last), colors);
        const int bits = _mm_cvtsi128_si32(lit);
        std::memcpy(target + i, &bits, sizeof bits);
    }
#else
    const UInt4 color{span.lit[0], span.lit[1], span.lit[2], span.lit[3]};
    Walk walk(span, first);
    for (int i = first; i < count; ++i, walk.Next()) {
        const Sample sample = SampleAt<kClamped>(source, walk);
        if (sample.texels.Clear()) continue;
        const auto wide = [](Byte4 texel) { return __builtin_convertvector(texel, UInt4); };
        const unsigned down = static_cast<unsigned>(sample.down), up = kWeightOne - down;
        const unsigned across = static_cast<unsigned>(sample.across) << 8, rest = 0xffff ^ across;
        const Texels& at = sample.texels;
        const UInt4 left = wide(at.upperLeft) * up + wide(at.lowerLeft) * down;
        const UInt4 right = wide(at.upperRight) * up + wide(at.lowerRight) * down;
        const UInt4 texels = (left * rest >> 16) + (right * across >> 16);
        const UInt4 light = kWhite ? texels : texels * color >> 16;
        const UInt4 beneath = wide(reinterpret_cast<Byte4&>(target[i])) * 257;
        const UInt4 under = beneath * ((255 << 8) - light.w) >> 16;
        const UInt4 sum = light + under + 128;
        const UInt4 limited = sum < 65535u ? sum : UInt4(65535u);
        reinterpret_cast<Byte4&>(target[i]) = __builtin_convertvector(limited >> 8, Byte4);
    }
#endif
}

// Texels that fall on the pixels' centres, one for one, need no filtering.
template <bool kFlat, bool kWhite>
MG_RASTER_LOOP void CopiedSpan(Pixel* target, int first, int count, const Pixel* texels, const Span& span) {
    const Float4 color = span.color * (1 / kFilteredScale), colorStep = span.colorStep * (1 / kFilteredScale);
    for (int i = first; i < count; ++i) {
        const Pixel texel = texels[i];
        if (std::bit_cast<std::uint32_t>(texel) == 0) continue;
        if constexpr (kWhite) {
            if (texel.a == 255) {
                target[i] = texel;
            } else {
                Blend(target[i], ColorOf(texel));
            }
        } else {
            Blend(target[i], ColorOf(texel) * (kFlat ? color : color + colorStep * static_cast<float>(i)));
        }
    }
}

void DrawSpan(Pixel* target, int first, int count, Source source, const Span& span, bool flat, bool white) {
    const std::int64_t last = count - 1;
    const std::int64_t x0 = span.u >> kWeightShift, x1 = (span.u + span.du * last) >> kWeightShift;
    const std::int64_t y0 = span.v >> kWeightShift, y1 = (span.v + span.dv * last) >> kWeightShift;
    const std::int64_t lastX = std::int64_t(source.width - 1) << kWeightBits;
    const std::int64_t lastY = std::int64_t(source.height - 1) << kWeightBits;
    constexpr std::int64_t kWeights = kWeightOne - 1;
    // Coordinates are linear along a span, so what holds at both ends holds all along.
    if (((x0 | x1 | y0) & kWeights) == 0 && y0 == y1 && x1 - x0 == last * kWeightOne && x0 >= 0 && x1 <= lastX &&
        y0 >= 0 && y0 <= lastY) {
        const Pixel* texels = source.pixels + (y0 >> kWeightBits) * source.width + (x0 >> kWeightBits);
        if (white) return CopiedSpan<true, true>(target, first, count, texels, span);
        if (flat) return CopiedSpan<true, false>(target, first, count, texels, span);
        return CopiedSpan<false, false>(target, first, count, texels, span);
    }
    const bool within = std::min(x0, x1) >= 0 && std::max(x0, x1) < lastX && std::min(y0, y1) >= 0 &&
                        std::max(y0, y1) < lastY;
    if (!flat) return within ? ShadedSpan<false>(target, first, count, source, span)
                             : ShadedSpan<true>(target, first, count, source, span);
    if (within) return white ? LitSpan<false, true>(target, first, count, source, span)
                             : LitSpan<false, false>(target, first, count, source, span);
    white ? LitSpan<true, true>(target, first, count, source, span)
          : LitSpan<true, false>(target, first, count, source, span);
}

// The first pixel whose centre is at or after the coordinate.
int FirstCovered(double coordinate, int limit) {
    const double within = std::fmin(std::fmax(coordinate - 0.5, 0.0), static_cast<double>(limit));
    const int whole = static_cast<int>(within);
    return whole + (static_cast<double>(whole) < within ? 1 : 0);
}

// A triangle's side from its upper end to its lower one.
struct Edge {
    double x, y, slope;

    Edge(const Vertex& upper, const Vertex& lower) : x(upper.position.x), y(upper.position.y), slope(0) {
        const double height = static_cast<double>(lower.position.y) - y;
        if (height > 0) slope = (static_cast<double>(lower.position.x) - x) / height;
    }
    double At(double row) const { return x + slope * (row - y); }
};

// Only the pixels within the clip are written.
void FillTriangle(Bitmap& target, const PixelRect& clip, Source source, std::array<Vertex, 3> vertices) {
    const auto byY = [](const Vertex& a, const Vertex& b) { return a.position.y < b.position.y; };
    if (byY(vertices[1], vertices[0])) std::swap(vertices[0], vertices[1]);
    if (byY(vertices[2], vertices[1])) std::swap(vertices[1], vertices[2]);
    if (byY(vertices[1], vertices[0])) std::swap(vertices[0], vertices[1]);
    const auto& [top, middle, bottom] = vertices;
    const glm::ivec2 size = target.Size();
    const int first = std::max(FirstCovered(top.position.y, size.y), clip.y);
    const int end = std::min(FirstCovered(bottom.position.y, size.y), clip.y + clip.height);
    if (first >= end) return;
    const glm::vec2 toMiddle = middle.position - top.position, toBottom = bottom.position - top.position;
    const float area = toMiddle.x * toBottom.y - toMiddle.y * toBottom.x;
    if (!std::isnormal(area)) return;

    // The texel coordinates and colours change across the triangle's plane by these much a pixel.
    const auto texel = [&](const Vertex& vertex) {
        return glm::dvec2(std::fmin(std::fmax(vertex.uv.x * source.width - 0.5, -kFarthestTexel), kFarthestTexel),
                          std::fmin(std::fmax(vertex.uv.y * source.height - 0.5, -kFarthestTexel), kFarthestTexel));
    };
    const glm::dvec2 at = texel(top), toB = texel(middle) - at, toC = texel(bottom) - at;
    const glm::dvec2 alongX = (toB * double(toBottom.y) - toC * double(toMiddle.y)) / double(area);
    const glm::dvec2 alongY = (toC * double(toMiddle.x) - toB * double(toBottom.x)) / double(area);
    const Float4 color = ColorOf(top.color) * (kFilteredScale / 255);
    const Float4 toMiddleColor = ColorOf(middle.color) * (kFilteredScale / 255) - color;
    const Float4 toBottomColor = ColorOf(bottom.color) * (kFilteredScale / 255) - color;
    const Float4 colorAlongX = (toMiddleColor * toBottom.y - toBottomColor * toMiddle.y) / area;
    const Float4 colorAlongY = (toBottomColor * toMiddle.x - toMiddleColor * toBottom.x) / area;
    const bool flat = top.color == middle.color && top.color == bottom.color;
    const bool white = flat && top.color == Pixel{255, 255, 255, 255};

    const Edge longEdge(top, bottom), upperEdge(top, middle), lowerEdge(middle, bottom);
    constexpr std::int64_t kRounding = std::int64_t(1) << (kWeightShift - 1);
    const auto lit = [](std::uint8_t channel) { return static_cast<std::uint16_t>(channel * 257); };
    Span span{.du = Fixed(alongX.x, kLargestStep), .dv = Fixed(alongX.y, kLargestStep),
              .color = color, .colorStep = flat ? Float4(0) : colorAlongX,
              .lit = {lit(top.color.r), lit(top.color.g), lit(top.color.b), lit(top.color.a)}};
    const int clipRight = std::min(clip.x + clip.width, size.x);
    for (int y = first; y < end; ++y) {
        const double centre = static_cast<double>(y) + 0.5;
        const double one = longEdge.At(centre);
        const double other = centre < middle.position.y ? upperEdge.At(centre) : lowerEdge.At(centre);
        const int left = FirstCovered(std::min(one, other), size.x);
        const int right = std::min(FirstCovered(std::max(one, other), size.x), clipRight);
        if (left >= right || clip.x >= right) continue;
        // The span starts where it would without the clip, so that its pixels come out the same to the last bit.
        const double dx = static_cast<double>(left) + 0.5 - top.position.x, dy = centre - top.position.y;
        const glm::dvec2 start = at + alongX * dx + alongY * dy;
        span.u = Fixed(start.x, kFarthestTexel) + kRounding;
        span.v = Fixed(start.y, kFarthestTexel) + kRounding;
        if (!flat) span.color = color + colorAlongX * static_cast<float>(dx) + colorAlongY * static_cast<float>(dy);
        DrawSpan(&target.At(left, y), std::max(clip.x - left, 0), right - left, source, span, flat, white);
    }
}

// The quads from one place in the list up to another, or to its end, that reach into the clip.
void DrawQuads(const DrawList& list, Bitmap& target, const PixelRect& clip, DrawPosition from,
               std::optional<DrawPosition> end) {
    const glm::vec2 clipMin(clip.x, clip.y), clipMax(clip.x + clip.width, clip.y + clip.height);
    const std::span<const Batch> batches = list.Batches();
    for (std::size_t index = from.batch; index < batches.size(); ++index) {
        if (end && index > end->batch) break;
        const Batch& batch = batches[index];
        const std::size_t first = index == from.batch ? std::min(from.quad, batch.quads.size()) : 0;
        const std::size_t last = end && index == end->batch ? std::min(end->quad, batch.quads.size()) : batch.quads.size();
        if (first >= last) continue;
        const Bitmap& pixels = batch.texture->Pixels();
        const Source source{pixels.Pixels().data(), pixels.Size().x, pixels.Size().y};
        for (const Quad& quad : std::span(batch.quads).subspan(first, last - first)) {
            glm::vec2 min = quad[0].position, max = min;
            for (const Vertex& vertex : std::span(quad).subspan(1)) {
                min = glm::min(min, vertex.position), max = glm::max(max, vertex.position);
            }
            if (glm::any(glm::lessThan(max, clipMin)) || glm::any(glm::greaterThan(min, clipMax))) continue;
            FillTriangle(target, clip, source, {quad[0], quad[1], quad[2]});
            FillTriangle(target, clip, source, {quad[0], quad[2], quad[3]});
        }
    }
}

}  // namespace

Bitmap Rasterize(const DrawList& list, Pixel background, std::optional<DrawPosition> end) {
    Bitmap target(list.TargetSize(), background);
    const glm::ivec2 size = target.Size();
    const PixelRect whole{0, 0, size.x, size.y};
    DrawQuads(list, target, whole, {}, end);
    return target;
}

void RasterizeWithin(const DrawList& list, Pixel background, Bitmap& target, std::span<const PixelRect> areas,
                     const Bitmap* beneath, DrawPosition from) {
    if (target.Size() != list.TargetSize() || (beneath && beneath->Size() != target.Size()))
        throw std::logic_error("the list is drawn on a picture of its own size");
    if (!beneath) from = {};
    for (const PixelRect& area : areas) {
        const glm::ivec2 min = glm::clamp(glm::ivec2(area.x, area.y), glm::ivec2(0), target.Size());
        const glm::ivec2 max = glm::clamp(glm::ivec2(area.x + area.width, area.y + area.height), min, target.Size());
        const PixelRect clip{min.x, min.y, max.x - min.x, max.y - min.y};
        if (clip.width == 0 || clip.height == 0) continue;
        for (int y = min.y; y < max.y; ++y) {
            if (beneath) {
                std::copy_n(&beneath->At(min.x, y), clip.width, &target.At(min.x, y));
            } else {
                std::fill_n(&target.At(min.x, y), clip.width, background);
            }
        }
        DrawQuads(list, target, clip, from, {});
    }
}

}  // namespace mg::inline engine
