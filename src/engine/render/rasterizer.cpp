#include "engine/render/rasterizer.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/common.hpp>

namespace mg::inline engine {
namespace {

using Float4 = float __attribute__((ext_vector_type(4)));
using Int4 = int __attribute__((ext_vector_type(4)));
using Byte4 = std::uint8_t __attribute__((ext_vector_type(4), aligned(1), may_alias));

// What varies across a triangle.
struct Varying {
    float u, v;  // In texels, with 0 at the centre of the first.
    Float4 color;
};

struct Source {
    const Pixel* pixels;
    int width, height;
};

// A screenshot runs this loop some millions of times, and would take seconds with the sanitizers' checks in it. Its
// reads are clamped here and its writes by the caller.
// Pixels before the first are left alone, and the others come out just as they would without them.
__attribute__((no_sanitize("address", "undefined"), noinline)) void BlendSpan(Pixel* target, int first, int count,
                                                                              Source source, Varying at, Varying step) {
    const auto* texels = reinterpret_cast<const Byte4*>(source.pixels);
    auto* out = reinterpret_cast<Byte4*>(target);
    const auto lastU = static_cast<float>(source.width - 1), lastV = static_cast<float>(source.height - 1);
    for (int i = first; i < count; ++i) {
        const auto along = static_cast<float>(i);
        float u = at.u + step.u * along, v = at.v + step.v * along;
        u = u > 0 ? (u < lastU ? u : lastU) : 0;
        v = v > 0 ? (v < lastV ? v : lastV) : 0;
        const int x = static_cast<int>(u), y = static_cast<int>(v);
        const Byte4* texel = texels + y * source.width + x;
        const int right = u < lastU ? 1 : 0, below = v < lastV ? source.width : 0;

        const Float4 a = __builtin_convertvector(texel[0], Float4);
        const Float4 b = __builtin_convertvector(texel[right], Float4);
        const Float4 c = __builtin_convertvector(texel[below], Float4);
        const Float4 d = __builtin_convertvector(texel[below + right], Float4);
        const float across = u - static_cast<float>(x), down = v - static_cast<float>(y);
        const Float4 upper = a + (b - a) * across, lower = c + (d - c) * across;
        const Float4 color = (upper + (lower - upper) * down) * (at.color + step.color * along);

        const Float4 blended = color + __builtin_convertvector(out[i], Float4) * (1 - color.w * (1 / 255.f)) + 0.5f;
        const Float4 limited = blended < 255.f ? blended : Float4(255.f);
        out[i] = __builtin_convertvector(__builtin_convertvector(limited, Int4), Byte4);
    }
}

// The first pixel whose centre is at or after the coordinate.
int FirstCovered(double coordinate, int limit) {
    return static_cast<int>(std::clamp(std::ceil(coordinate - 0.5), 0.0, static_cast<double>(limit)));
}

double EdgeAt(const Vertex& upper, const Vertex& lower, double y) {
    const glm::dvec2 from(upper.position), to(lower.position);
    return from.x + (to.x - from.x) * (y - from.y) / (to.y - from.y);
}

// Only the pixels within the clip are written.
void FillTriangle(Bitmap& target, const PixelRect& clip, Source source, std::array<Vertex, 3> vertices) {
    std::ranges::sort(vertices, {}, [](const Vertex& vertex) { return vertex.position.y; });
    const auto& [top, middle, bottom] = vertices;
    const glm::vec2 toMiddle = middle.position - top.position, toBottom = bottom.position - top.position;
    const float area = toMiddle.x * toBottom.y - toMiddle.y * toBottom.x;
    if (!std::isnormal(area)) return;

    const auto varying = [&](const Vertex& vertex) {
        const Pixel color = vertex.color;
        return Varying{vertex.uv.x * static_cast<float>(source.width) - 0.5f,
                       vertex.uv.y * static_cast<float>(source.height) - 0.5f,
                       __builtin_convertvector((Int4{color.r, color.g, color.b, color.a}), Float4) / 255.f};
    };
    const Varying a = varying(top), b = varying(middle), c = varying(bottom);
    const auto changeOver = [&](float x, float y) {
        const float ofB = (x * toBottom.y - y * toBottom.x) / area, ofC = (y * toMiddle.x - x * toMiddle.y) / area;
        return Varying{(b.u - a.u) * ofB + (c.u - a.u) * ofC, (b.v - a.v) * ofB + (c.v - a.v) * ofC,
                       (b.color - a.color) * ofB + (c.color - a.color) * ofC};
    };
    const Varying step = changeOver(1, 0);

    const glm::ivec2 size = target.Size();
    const int clipRight = std::min(clip.x + clip.width, size.x);
    const int first = std::max(FirstCovered(top.position.y, size.y), clip.y);
    const int end = std::min(FirstCovered(bottom.position.y, size.y), clip.y + clip.height);
    for (int y = first; y < end; ++y) {
        const float centre = static_cast<float>(y) + 0.5f;
        const double longEdge = EdgeAt(top, bottom, centre);
        const double shortEdge =
            centre < middle.position.y ? EdgeAt(top, middle, centre) : EdgeAt(middle, bottom, centre);
        const int left = FirstCovered(std::min(longEdge, shortEdge), size.x);
        const int right = std::min(FirstCovered(std::max(longEdge, shortEdge), size.x), clipRight);
        if (left >= right || clip.x >= right) continue;
        // The span starts where it would without the clip, so that its pixels come out the same to the last bit.
        const Varying offset = changeOver(static_cast<float>(left) + 0.5f - top.position.x, centre - top.position.y);
        BlendSpan(&target.At(left, y), std::max(clip.x - left, 0), right - left, source,
                  {a.u + offset.u, a.v + offset.v, a.color + offset.color}, step);
    }
}

// The quads from one place in the list up to another, or to its end.
void DrawQuads(const DrawList& list, Bitmap& target, const PixelRect& clip, DrawPosition from,
               std::optional<DrawPosition> end) {
    const std::span<const Batch> batches = list.Batches();
    for (std::size_t index = from.batch; index < batches.size(); ++index) {
        if (end && index > end->batch) break;
        const Batch& batch = batches[index];
        const Bitmap& pixels = batch.texture->Pixels();
        const Source source{pixels.Pixels().data(), pixels.Size().x, pixels.Size().y};
        const std::size_t first = index == from.batch ? std::min(from.quad, batch.quads.size()) : 0;
        const std::size_t last = end && index == end->batch ? std::min(end->quad, batch.quads.size()) : batch.quads.size();
        for (const Quad& quad : std::span(batch.quads).subspan(first, last > first ? last - first : 0)) {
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
