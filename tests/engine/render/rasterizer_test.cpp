/*
 * Checks the rasterizer against a slow, plain one on random scenes built from fixed seeds. One
 * test draws quad by quad over the same picture with both and allows a difference of one level;
 * the other redraws parts of a scene and demands the exact bits of the whole picture. The plain
 * way works in premultiplied colour, as do the textures and tints that RandomScene makes, and a
 * scene owns the textures its lists draw, so it has to outlive them.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>

#include "engine/render/rasterizer.hpp"

namespace mg {
namespace {

// The rules drawn the plain way, in floats, texel by texel: the rasterizer may be faster, but not otherwise.
namespace plain {

using Float4 = glm::vec4;

Float4 ColorOf(Pixel pixel) {
    return {pixel.r, pixel.g, pixel.b, pixel.a};
}

// Takes a place in texels, where 0 is the centre of the first one, and mixes the four around it.
// Places past the edge are clamped. On the last column or row the neighbour is the texel itself,
// so nothing is read outside the texture, even one a single texel wide.
Float4 Texel(const Bitmap& texture, float u, float v) {
    const glm::vec2 last = glm::vec2(texture.Size() - 1);
    u = std::clamp(u, 0.f, last.x), v = std::clamp(v, 0.f, last.y);
    const int x = int(u), y = int(v), right = u < last.x ? 1 : 0, below = v < last.y ? 1 : 0;
    const float across = u - float(x), down = v - float(y);
    const auto at = [&](int dx, int dy) { return ColorOf(texture.At(x + dx, y + dy)); };
    return glm::mix(glm::mix(at(0, 0), at(right, 0), across), glm::mix(at(0, below), at(right, below), across), down);
}

// The edge must not be level, or this divides by zero. FillTriangle keeps to that by asking only
// for rows whose centre lies at or below the upper end and above the lower one.
double EdgeAt(const Vertex& upper, const Vertex& lower, double y) {
    const glm::dvec2 from(upper.position), to(lower.position);
    return from.x + (to.x - from.x) * (y - from.y) / (to.y - from.y);
}

// The first pixel whose centre is at or past the coordinate: 2.5 gives 2, while 2.6 gives 3. Using
// it for both the start and the excluded end of a span gives a pixel on a shared edge to one
// triangle, never to both.
int FirstCovered(double coordinate, int limit) {
    return int(std::clamp(std::ceil(coordinate - 0.5), 0.0, double(limit)));
}

void FillTriangle(Bitmap& target, const Bitmap& texture, std::array<Vertex, 3> vertices) {
    // Sorting by height lets the loop walk down one long edge and two short ones; the vertices are
    // passed by value, so the caller's quad keeps its order.
    std::ranges::sort(vertices, {}, [](const Vertex& vertex) { return vertex.position.y; });
    const auto& [top, middle, bottom] = vertices;
    const glm::dvec2 toMiddle = middle.position - top.position, toBottom = bottom.position - top.position;
    const double area = toMiddle.x * toBottom.y - toMiddle.y * toBottom.x;
    // The area is a divisor below, so triangles whose area is zero, vanishingly small or not
    // finite are skipped.
    if (!std::isnormal(float(area))) return;
    for (int y = FirstCovered(top.position.y, target.Size().y); y < FirstCovered(bottom.position.y, target.Size().y);
         ++y) {
        const double centre = y + 0.5;
        // The long edge from top to bottom bounds each row on one side and a short edge on the
        // other. Which is on the left depends on the middle vertex, hence the min and max below.
        const double one = EdgeAt(top, bottom, centre);
        const double other = centre < middle.position.y ? EdgeAt(top, middle, centre) : EdgeAt(middle, bottom, centre);
        for (int x = FirstCovered(std::min(one, other), target.Size().x);
             x < FirstCovered(std::max(one, other), target.Size().x); ++x) {
            // The pixel's centre as a share of the way to the middle and to the bottom.
            const glm::dvec2 offset = glm::dvec2(x + 0.5, centre) - glm::dvec2(top.position);
            const double ofB = (offset.x * toBottom.y - offset.y * toBottom.x) / area;
            const double ofC = (offset.y * toMiddle.x - offset.x * toMiddle.y) / area;
            const auto mix = [&](auto a, auto b, auto c) { return a + (b - a) * float(ofB) + (c - a) * float(ofC); };
            // Half a texel is taken off because texel centres lie at halves: 0.5 across 4 texels
            // is 2, which becomes 1.5, midway between texels 1 and 2.
            const glm::vec2 uv = mix(top.uv, middle.uv, bottom.uv) * glm::vec2(texture.Size()) - 0.5f;
            const Float4 color = mix(ColorOf(top.color), ColorOf(middle.color), ColorOf(bottom.color)) / 255.f;
            const Float4 source = Texel(texture, uv.x, uv.y) * color;
            Pixel& out = target.At(x, y);
            // The source is premultiplied and is added whole, while the target is dimmed by the
            // source's alpha. With alpha 0 this simply adds light: 100 over 20 gives 120. The half
            // rounds to the nearest level once the cast cuts off the fraction, and the limit of
            // 255 keeps the cast from overflowing.
            const Float4 blended = glm::min(source + ColorOf(out) * (1 - source.a / 255) + 0.5f, 255.f);
            out = {std::uint8_t(blended.r), std::uint8_t(blended.g), std::uint8_t(blended.b), std::uint8_t(blended.a)};
        }
    }
}

void Draw(Bitmap& target, Texture& texture, const Quad& quad) {
    // Both triangles share the diagonal from corner 0 to corner 2, so the fill rule has to cover
    // the pixels along it exactly once.
    FillTriangle(target, texture.Pixels(), {quad[0], quad[1], quad[2]});
    FillTriangle(target, texture.Pixels(), {quad[0], quad[2], quad[3]});
}

}  // namespace plain

constexpr Pixel kGround{20, 16, 31, 255};

// Random scenes of every kind of quad that a frame has: sprites turned, enlarged and shrunk, at fractional places and
// partly off the target, tinted by vertex, lights of alpha 0 that add, slivers and quads far larger than the target,
// regions at an atlas's edges, and labels whose texels fall on the pixels' centres.
class RandomScene {
public:
    // One texture of ordinary size, then the narrow cases: a single column, a single row and two
    // by two, where nearly every sample touches an edge.
    explicit RandomScene(unsigned seed) : _random(seed) {
        _textures.push_back(Atlas({61, 37}));
        _textures.push_back(Atlas({1, 9}));
        _textures.push_back(Atlas({7, 1}));
        _textures.push_back(Atlas({2, 2}));
    }

    DrawList List(glm::ivec2 size, int quads) {
        DrawList list;
        list.Reset(size);
        for (int i = 0; i < quads; ++i) {
            // Three quads in four use the large texture, so neighbours often share one and can
            // form batches of several quads.
            Texture& texture = *_textures[Below(4) == 0 ? 1 + Below(3) : 0];
            const Quad quad = Below(5) == 0 ? Label(texture, size) : Sprite(size);
            // The bounds come from the corners themselves, since a turned quad's first and third
            // corners need not be its extremes.
            glm::vec2 min = quad[0].position, max = min;
            for (const Vertex& vertex : quad) min = glm::min(min, vertex.position), max = glm::max(max, vertex.position);
            list.Add(texture, std::span(&quad, 1), min, max);
        }
        return list;
    }

    // Some overlapping, some reaching past the target's edges, some empty.
    std::vector<PixelRect> Areas(glm::ivec2 size) {
        std::vector<PixelRect> areas(1 + Below(5));
        for (PixelRect& area : areas) {
            // Corners from -20 up to the target's far edge, and sizes from 0, give areas that
            // stick out, lie wholly outside or hold no pixel.
            area = {Between(-20, size.x), Between(-20, size.y), Between(0, size.x / 2), Between(0, size.y / 2)};
        }
        return areas;
    }

    // The limit is excluded and must be at least 1, or the range would be empty.
    int Below(int limit) { return std::uniform_int_distribution(0, limit - 1)(_random); }
    int Between(int low, int high) { return std::uniform_int_distribution(low, high)(_random); }
    float Real(float low, float high) { return std::uniform_real_distribution(low, high)(_random); }

private:
    // Premultiplied, with clear texels around a sprite and opaque ones within, as an atlas has.
    std::shared_ptr<Texture> Atlas(glm::ivec2 size) {
        Bitmap pixels(size);
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                const int kind = Below(4);
                const auto alpha = std::uint8_t(kind == 0 ? 0 : kind == 1 ? 255 : Between(1, 255));
                // No channel exceeds alpha, which is what keeps the colour premultiplied.
                const auto channel = [&] { return std::uint8_t(Between(0, alpha)); };
                pixels.At(x, y) = {channel(), channel(), channel(), alpha};
            }
        }
        return std::make_shared<Texture>(std::move(pixels));
    }

    Pixel Color() {
        switch (Below(4)) {
        case 0: return {255, 255, 255, 255};
        // Colour with alpha 0 adds light without dimming what lies beneath, so here the channels
        // exceed alpha on purpose.
        case 1: return {std::uint8_t(Below(256)), std::uint8_t(Below(256)), std::uint8_t(Below(256)), 0};
        default: {
            const auto alpha = std::uint8_t(Below(256));
            const auto channel = [&] { return std::uint8_t(Between(0, alpha)); };
            return {channel(), channel(), channel(), alpha};
        }
        }
    }

    Quad Sprite(glm::ivec2 size) {
        // Scales run from about 0.03 to 32, spread evenly over the powers of ten, so half sizes go
        // from under a hundredth of a pixel to over 900.
        const float scale = std::pow(10.f, Real(-1.5f, 1.5f));
        const glm::vec2 half = glm::vec2(Real(0.2f, 30), Real(0.2f, 30)) * scale;
        const glm::vec2 centre(Real(-0.3f, 1.3f) * float(size.x), Real(-0.3f, 1.3f) * float(size.y));
        // A third of the sprites stay upright, so their edges run along rows and columns; the
        // others take any angle.
        const float angle = Below(3) == 0 ? 0.f : Real(0, 6.3f);
        const glm::vec2 along(std::cos(angle), std::sin(angle)), down(-along.y, along.x);
        // A region of the atlas, often at its edges, sometimes flipped.
        const auto range = [&] {
            const float from = Below(3) == 0 ? 0.f : Real(0, 1), to = Below(3) == 0 ? 1.f : Real(0, 1);
            // Swapping the ends mirrors the picture along that axis.
            return Below(4) == 0 ? glm::vec2(to, from) : glm::vec2(from, to);
        };
        const glm::vec2 u = range(), v = range();
        const bool flat = Below(2) == 0;
        const Pixel color = Color();
        const auto corner = [&](float x, float y, float s, float t) {
            // Either one colour serves all four corners or each corner draws its own, which makes
            // the tint vary across the quad.
            return Vertex{centre + along * half.x * x + down * half.y * y, {s, t}, flat ? color : Color()};
        };
        return {corner(-1, -1, u[0], v[0]), corner(1, -1, u[1], v[0]), corner(1, 1, u[1], v[1]),
                corner(-1, 1, u[0], v[1])};
    }

    // Whole texels on whole pixels, all of the texture or a part of it.
    Quad Label(Texture& texture, glm::ivec2 size) {
        const glm::ivec2 texels = texture.Size();
        const glm::ivec2 from(Below(texels.x), Below(texels.y));
        // The end is at least one past the start, so a label never comes out empty.
        const glm::ivec2 to(Between(from.x + 1, texels.x), Between(from.y + 1, texels.y));
        const glm::vec2 at(Between(-texels.x, size.x), Between(-texels.y, size.y));
        // The quad is as many pixels wide and high as the region has texels, and it starts on a
        // whole pixel, so each texel centre meets a pixel centre.
        const glm::vec2 extent(to - from), uv0 = glm::vec2(from) / glm::vec2(texels), uv1 = glm::vec2(to) / glm::vec2(texels);
        const Pixel color = Color();
        return {Vertex{at, uv0, color}, Vertex{at + glm::vec2(extent.x, 0), {uv1.x, uv0.y}, color},
                Vertex{at + extent, uv1, color}, Vertex{at + glm::vec2(0, extent.y), {uv0.x, uv1.y}, color}};
    }

    std::mt19937 _random;
    std::vector<std::shared_ptr<Texture>> _textures;
};

// How far the two pictures are apart, as the largest difference of a channel, and where.
struct Difference {
    int levels = 0;
    glm::ivec2 at{};
};

// Both pictures must have the same size, as only the first one's is used. Of equally large
// differences the first found is reported.
Difference Compare(const Bitmap& one, const Bitmap& other) {
    Difference most;
    for (int y = 0; y < one.Size().y; ++y) {
        for (int x = 0; x < one.Size().x; ++x) {
            const Pixel a = one.At(x, y), b = other.At(x, y);
            const int levels = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b),
                                         std::abs(a.a - b.a)});
            if (levels > most.levels) most = {levels, {x, y}};
        }
    }
    return most;
}

// Each quad over what the plain way drew before it, so that a level of rounding does not add up from layer to layer.
TEST(Rasterizer, DrawsAnyQuadOverAnyPictureAsThePlainWayDoesToALevel) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        RandomScene scene(seed);
        const glm::ivec2 size(scene.Between(1, 150), scene.Between(1, 90));
        const DrawList list = scene.List(size, 30);
        const std::vector<PixelRect> whole{{0, 0, size.x, size.y}};
        Bitmap plainly(size, kGround);
        int quads = 0;
        for (const Batch& batch : list.Batches()) {
            for (const Quad& quad : batch.quads) {
                DrawList one;
                one.Reset(size);
                // The bounds given are the whole target rather than the quad's own, so they cannot
                // cut anything off the drawing.
                one.Add(*batch.texture, std::span(&quad, 1), {}, size);
                Bitmap drawn(size);
                // The order matters: the rasterizer draws over the plain picture as it stood
                // before this quad, and then the plain way adds the same quad to it.
                RasterizeWithin(one, kGround, drawn, whole, &plainly);
                plain::Draw(plainly, *batch.texture, quad);
                const Difference difference = Compare(drawn, plainly);
                EXPECT_LE(difference.levels, 1)
                    << "seed " << seed << ", quad " << quads << " at " << difference.at.x << ", " << difference.at.y;
                ++quads;
            }
        }
    }
}

// The window redraws only the changed areas, over a kept picture of the first quads, or over the background.
TEST(Rasterizer, AreasRedrawnGiveTheBitsOfTheWholePictureThereAndLeaveTheRestAlone) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        RandomScene scene(seed);
        const glm::ivec2 size(scene.Between(1, 150), scene.Between(1, 90));
        const DrawList list = scene.List(size, 30);
        const Bitmap whole = Rasterize(list, kGround);
        DrawPosition from;
        from.batch = std::size_t(scene.Below(int(list.Batches().size())));
        // One more than the last index is allowed, which stands for a start after the batch's
        // final quad.
        from.quad = std::size_t(scene.Below(int(list.Batches()[from.batch].quads.size()) + 1));
        // Holds the quads before the chosen position, so that drawing from there on completes the
        // picture.
        const Bitmap beneath = Rasterize(list, kGround, from);
        const std::vector<PixelRect> areas = scene.Areas(size);
        for (const bool kept : {false, true}) {
            // A marker colour for what must stay untouched outside the areas.
            const Pixel before{1, 2, 3, 4};
            Bitmap target(size, before);
            // The position is passed both times, but without a kept picture the result must still
            // be the whole scene over the background, including the quads before it.
            RasterizeWithin(list, kGround, target, areas, kept ? &beneath : nullptr, from);
            for (int y = 0; y < size.y; ++y) {
                for (int x = 0; x < size.x; ++x) {
                    const bool inside = std::ranges::any_of(areas, [&](const PixelRect& area) {
                        return x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
                    });
                    // Equality is exact here, as both sides come from the same rasterizer: a
                    // redrawn area that was off by even one level would show as a patch.
                    ASSERT_EQ(target.At(x, y), inside ? whole.At(x, y) : before)
                        << "seed " << seed << (kept ? " over the kept picture" : "") << " at " << x << ", " << y;
                }
            }
        }
    }
}

}  // namespace
}  // namespace mg
