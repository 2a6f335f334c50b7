/*
 * Builds the quads that a text block is drawn with. A glyph's pen place is scaled to pixels and
 * snapped to the grid, then paired with a picture found in the texture cache or rasterised into it
 * on a miss. The finished mesh keeps a weak lease from that cache, and Suits compares lease, scale
 * and outline to tell whether the mesh still matches.
 */
#include "engine/text/text_mesh.hpp"

#include <algorithm>

#include "engine/render/texture_cache.hpp"
#include "engine/text/text_block.hpp"
#include "engine/text/typeface.hpp"

namespace mg::inline engine {
namespace {

// Sizes and outlines come in quarters of a pixel. Small glyphs also come in as many sideways shifts, to keep spacing
// even.
constexpr float kSteps = 4;
constexpr float kLargestShiftedSize = 48;
// Anything larger is stretched from this size.
constexpr float kLargestSize = 320;

std::uint64_t InSteps(float pixels) {
    return static_cast<std::uint64_t>(std::lround(pixels * kSteps));
}

const TextureCache::Picture& PictureOf(const Paragraph::Glyph& glyph, float size, float shift, float outline,
                                       TextureCache& textures) {
    // Size fills the bits from 32 up, the outline those from 8, the shift the low byte: 20.25, 1.5
    // and 0.25 pixels pack as 81, 6 and 1.
    const TextureCache::Key key{reinterpret_cast<std::uintptr_t>(glyph.typeface), glyph.index,
                                InSteps(size) << 32 | InSteps(outline) << 8 | InSteps(shift)};
    if (const auto* known = textures.Find(key)) return *known;
    // Rendering from the rounded values makes the picture depend on its key alone, not on which
    // caller came first.
    const auto stepped = [](float pixels) { return static_cast<float>(InSteps(pixels)) / kSteps; };
    const GlyphPicture made = glyph.typeface->Render(glyph.index, stepped(size), shift, stepped(outline));
    return textures.Add(key, made.pixels, made.corner);
}

}  // namespace

TextMesh::TextMesh(const Paragraph& paragraph, const TextBlock& block, float pixelScale, float outlineWidth,
                   TextureCache& textures)
    : scale(pixelScale), outline(outlineWidth), lease(textures.Lease()) {
    const float em = block.set.fontSize * scale;
    for (const Paragraph::Glyph& glyph : paragraph.Glyphs()) {
        if (paragraph.IsHidden(glyph, block.set)) continue;
        const float size = em * paragraph.Characters()[glyph.character].style.scale;
        if (size < 1) continue;
        const float stretch = std::max(size / kLargestSize, 1.f);
        // At size 20 an x of 10.3 becomes 10.25, so the pen is at 10 and the shift is 0.25; above
        // the limit it becomes 10 with no shift.
        const float shifts = size <= kLargestShiftedSize ? kSteps : 1;
        const Vec2 exact = block.PenAt(paragraph, glyph.character) * scale + glyph.offset * em;
        const float x = std::round(exact.x * shifts) / shifts;
        const Vec2 pen(std::floor(x), std::round(exact.y));

        const auto add = [&](std::vector<Piece>& pieces, float grown) {
            const auto& [region, corner] = PictureOf(glyph, size / stretch, x - pen.x, grown / stretch, textures);
            if (!region.texture) return;
            const Rect rect{Vec2(corner.x, corner.y - region.rect.height) * stretch,
                            Vec2(corner.x + region.rect.width, corner.y) * stretch};
            // 0 at the capitals' top and 1 at the baseline; what rises above or hangs below is
            // clamped.
            const auto depth = [&](float y) { return std::clamp(1 - y / (paragraph.CapHeight() * size), 0.f, 1.f); };
            pieces.push_back(
                {region, {pen + rect.min, pen + rect.max}, glyph.character, depth(rect.max.y), depth(rect.min.y)});
        };
        if (outline > 0) add(outlines, std::min(outline * scale, size / 3));
        add(letters, 0);
    }
}

bool TextMesh::Suits(float pixelScale, float outlineWidth, const TextureCache& textures) const {
    const auto wanted = textures.Lease();
    // Neither lease ordering before the other means that they share one owner, a test that works
    // even after the lease has expired.
    return scale == pixelScale && outline == outlineWidth && !lease.owner_before(wanted) && !wanted.owner_before(lease);
}

}  // namespace mg::inline engine
