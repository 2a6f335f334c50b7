#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/bitmap.hpp"
#include "engine/text/font.hpp"

namespace mg::inline engine {

// A glyph chosen and kerned for its place in a run of characters. Lengths are in ems.
struct ShapedGlyph {
    std::uint32_t glyph = 0;
    int character = 0;
    float advance = 0;
    glm::vec2 offset{};
};

// A white glyph.
struct GlyphPicture {
    Bitmap pixels;
    glm::ivec2 corner{};  // The upper left corner from the pen, y up.
};

// One font file. It is loaded on first use and then kept, for the frame's thread alone.
class Typeface {
public:
    static Typeface& Of(Font font);

    explicit Typeface(std::string_view name);
    ~Typeface();

    bool Has(char32_t code) const;
    // In ems.
    float CapHeight() const;
    // With lining figures and without ligatures, so that carets and a typewriter can go letter by letter.
    std::vector<ShapedGlyph> Shape(std::u32string_view run);
    // The glyph at a size in pixels, moved right by a part of a pixel and grown on every side by `outline` pixels.
    GlyphPicture Render(std::uint32_t glyph, float size, float shift, float outline);

private:
    struct Libraries;
    std::unique_ptr<Libraries> _libraries;
};

}  // namespace mg::inline engine
