/*
 * Opens one font file in two libraries: HarfBuzz chooses and places glyphs, FreeType rasterises
 * them. Shape turns a run of characters into glyph indices with advances and offsets in ems, and
 * Render turns such an index into a white picture, hinted when small and grown when an outline is
 * asked for. Both work in state that the typeface keeps between calls, the shaping buffer and the
 * face's size and glyph slot, so calls on one typeface must not overlap.
 */
#include "engine/text/typeface.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>
#include <ft2build.h>
#include <hb.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "engine/assets/asset_files.hpp"

namespace mg::inline engine {
namespace {

// Below this many pixels, stems are fitted to the pixel rows.
constexpr float kLargestHintedSize = 36;

// A stateless deleter, so that unique_ptr releases a library's object through that library's own
// function.
template <auto Function>
struct Calls {
    void operator()(auto* object) const { Function(object); }
};

constexpr hb_feature_t Feature(const char (&name)[5], bool on) {
    return {HB_TAG(name[0], name[1], name[2], name[3]), on, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
}

// Coverage goes into all four channels, which is white with premultiplied alpha. Adding 0.5 rounds
// to the nearest level: 0.5 gives 128.
Pixel White(float coverage) {
    const auto level = static_cast<std::uint8_t>(std::clamp(coverage, 0.f, 1.f) * 255 + 0.5f);
    return {level, level, level, level};
}

// Sweeps a disc along the shape's edge. Stroking the contours instead leaves pinholes where a bold letter's counters
// close.
void Grow(Bitmap& shape, float radius) {
    // Edges are read from a copy, or pixels already grown would grow again.
    const Bitmap source = shape;
    const int reach = static_cast<int>(std::ceil(radius)), side = 2 * reach + 1;
    // Holds how far the disc's rim lies beyond a cell, in 255ths of a pixel and negative outside.
    // A radius of 2.5 gives 637 at the centre and -127 three pixels away; adding the edge pixel's
    // coverage then softens the rim.
    std::vector<int> disc;
    for (int y = -reach; y <= reach; ++y) {
        for (int x = -reach; x <= reach; ++x) disc.push_back(static_cast<int>((radius - std::hypot(x, y)) * 255));
    }
    // Staying `reach` away from the border keeps the disc inside the bitmap. Render's margin is
    // one pixel wider than that, so no ink is passed over.
    for (int y = reach; y < source.Size().y - reach; ++y) {
        for (int x = reach; x < source.Size().x - reach; ++x) {
            const int coverage = source.At(x, y).a;
            if (coverage < 16) continue;
            // A pixel with four full neighbours is interior, and the discs along the edge do its
            // work.
            if (std::min({source.At(x - 1, y).a, source.At(x + 1, y).a, source.At(x, y - 1).a,
                          source.At(x, y + 1).a}) == 255)
                continue;
            for (int row = 0; row < side; ++row) {
                Pixel* pixels = &shape.At(x - reach, y - reach + row);
                for (int column = 0; column < side; ++column) {
                    const auto level =
                        static_cast<std::uint8_t>(std::clamp(disc[row * side + column] + coverage, 0, 255));
                    // Keeping the stronger level stops overlapping discs from adding up or dimming
                    // the letter.
                    if (level > pixels[column].a) pixels[column] = {level, level, level, level};
                }
            }
        }
    }
}

}  // namespace

struct Typeface::Libraries {
    std::unique_ptr<FT_LibraryRec_, Calls<FT_Done_FreeType>> freeType;
    FT_Face face = nullptr;  // Owned by the library.
    std::unique_ptr<hb_font_t, Calls<hb_font_destroy>> shaper;
    std::unique_ptr<hb_buffer_t, Calls<hb_buffer_destroy>> buffer{hb_buffer_create()};
    float emsPerUnit = 0;
    float capHeight = 0;
};

Typeface& Typeface::Of(Font font) {
    // The value of a Font is the index here, so the names must follow the order of its
    // enumerators.
    constexpr std::array kNames{"title", "body", "bold", "number"};
    static std::array<std::optional<Typeface>, kNames.size()> loaded;
    const auto index = static_cast<std::size_t>(font);
    // If loading throws, the slot stays empty and the next call tries again.
    return loaded[index] ? *loaded[index] : loaded[index].emplace(kNames[index]);
}

Typeface::Typeface(std::string_view name) : _libraries(std::make_unique<Libraries>()) {
    const std::string file = AssetPath(fmt::format("fonts/{}.ttf", name)).string();
    FT_Library freeType = nullptr;
    FT_Init_FreeType(&freeType);
    _libraries->freeType.reset(freeType);
    if (FT_New_Face(freeType, file.c_str(), 0, &_libraries->face) != 0)
        throw std::runtime_error(fmt::format("cannot read the font {}", file));

    // HarfBuzz counts references: the font keeps the face and the blob alive after these two
    // handles let go.
    const std::unique_ptr<hb_blob_t, Calls<hb_blob_destroy>> blob(hb_blob_create_from_file(file.c_str()));
    const std::unique_ptr<hb_face_t, Calls<hb_face_destroy>> face(hb_face_create(blob.get(), 0));
    _libraries->shaper.reset(hb_font_create(face.get()));
    _libraries->emsPerUnit = 1.f / _libraries->face->units_per_EM;
    // Unscaled metrics are in font units, so the height of H can be read before any size is set.
    FT_Load_Char(_libraries->face, 'H', FT_LOAD_NO_SCALE);
    _libraries->capHeight = static_cast<float>(_libraries->face->glyph->metrics.horiBearingY) * _libraries->emsPerUnit;
}

Typeface::~Typeface() = default;

bool Typeface::Has(char32_t code) const {
    return FT_Get_Char_Index(_libraries->face, code) != 0;
}

float Typeface::CapHeight() const {
    return _libraries->capHeight;
}

std::vector<ShapedGlyph> Typeface::Shape(std::u32string_view run) {
    constexpr std::array kFeatures{Feature("lnum", true), Feature("liga", false), Feature("clig", false),
                                   Feature("calt", false)};
    hb_buffer_t* buffer = _libraries->buffer.get();
    hb_buffer_clear_contents(buffer);
    // Clusters start as indices into the run, which is how a glyph later finds its character.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(run.data()), static_cast<int>(run.size()), 0,
                        -1);
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    // Left to guess, the shaper would take the machine's locale and draw other letters on other machines.
    hb_buffer_set_language(buffer, hb_language_from_string("en", -1));
    // Fills in just what is still unset, here the script.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(_libraries->shaper.get(), buffer, kFeatures.data(), kFeatures.size());

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    std::vector<ShapedGlyph> glyphs(count);
    for (unsigned i = 0; i < count; ++i) {
        glyphs[i] = {infos[i].codepoint, static_cast<int>(infos[i].cluster),
                     static_cast<float>(positions[i].x_advance) * _libraries->emsPerUnit,
                     glm::vec2(positions[i].x_offset, positions[i].y_offset) * _libraries->emsPerUnit};
    }
    return glyphs;
}

GlyphPicture Typeface::Render(std::uint32_t glyph, float size, float shift, float outline) {
    const FT_Face face = _libraries->face;
    const FT_GlyphSlot slot = face->glyph;
    const int hinting = size <= kLargestHintedSize ? FT_LOAD_TARGET_LIGHT : FT_LOAD_NO_HINTING;
    // Sizes are in 64ths of a point, and at 72 dpi a point is a pixel: 20.25 becomes 1296.
    if (FT_Set_Char_Size(face, 0, std::lround(size * 64), 72, 72) != 0 ||
        FT_Load_Glyph(face, glyph, FT_LOAD_NO_BITMAP | hinting) != 0)
        return {};
    // The outline moves before it is rasterised, so that the coverage itself shows the part of a
    // pixel.
    FT_Outline_Translate(&slot->outline, std::lround(shift * 64), 0);
    // A glyph without ink, such as a space, gives an empty picture.
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || slot->bitmap.width == 0 || slot->bitmap.rows == 0)
        return {};

    // The clear pixel all round keeps the edge smooth when the glyph is turned.
    const int margin = 1 + static_cast<int>(std::ceil(outline));
    const glm::ivec2 ink(slot->bitmap.width, slot->bitmap.rows);
    // With an outline of 1.5 the margin is 3, so ink of 10 by 12 gets a bitmap of 16 by 18 whose
    // corner lies 3 further left and up.
    GlyphPicture picture{Bitmap(ink + 2 * margin), {slot->bitmap_left - margin, slot->bitmap_top + margin}};
    // Blending is not gamma-correct, which starves light letters on a dark ground.
    const float gamma = outline > 0 ? 1 : 0.85f;
    for (int y = 0; y < ink.y; ++y) {
        for (int x = 0; x < ink.x; ++x) {
            // Rows are `pitch` bytes apart, which can be more than their width.
            const float coverage = static_cast<float>(slot->bitmap.buffer[y * slot->bitmap.pitch + x]) / 255;
            picture.pixels.At(x + margin, y + margin) = White(std::pow(coverage, gamma));
        }
    }
    if (outline > 0) Grow(picture.pixels, outline);
    return picture;
}

}  // namespace mg::inline engine
