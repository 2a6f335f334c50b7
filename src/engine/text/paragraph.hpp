#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/text/font.hpp"
#include "engine/text/rich_text.hpp"

namespace mg::inline engine {

class Typeface;

struct TextLine {
    int first = 0, end = 0;                   // Characters, with the blanks or the line feed that end it.
    float width = 0;                          // Without those blanks.
    float top = 0, height = 0, baseline = 0;  // Down from the top of the text.
    bool hyphenated = false;                  // It ends at a soft hyphen, which shows there, and only there.
};

// A text broken into lines at one font size.
struct TextLines {
    float fontSize = 0;
    std::vector<TextLine> lines;  // Never empty.
    glm::vec2 size{};
    bool splitsWord = false;

    // A side of 0 has no limit. The air above and below the letters may stick out.
    bool FitIn(glm::vec2 box) const;
};

// Characters turned into glyphs. It measures in ems, so that trying another font size only breaks the lines anew.
class Paragraph {
public:
    // The height of an inline sprite, in ems.
    static constexpr float kSpriteHeight = 1.15f;
    // Where a long word may break, with a hyphen that shows only if it does.
    static constexpr char32_t kSoftHyphen = U'\u00ad';

    struct Glyph {
        Typeface* typeface;
        std::uint32_t index;
        int character;
        glm::vec2 offset;  // From the character's start on the baseline, y up.
    };

    Paragraph() = default;
    Paragraph(std::vector<StyledCharacter> characters, Font font);

    const std::vector<StyledCharacter>& Characters() const { return _characters; }
    // In the order of their characters.
    std::span<const Glyph> Glyphs() const { return _glyphs; }
    float CapHeight() const { return _capHeight; }
    // From the start of one character to the start of another.
    float Distance(int from, int to) const { return static_cast<float>(_starts[to] - _starts[from]); }

    // With a width of 0, lines end only at line feeds. Without soft hyphens a word breaks only where it must be split.
    TextLines Break(float fontSize, float width, float lineSpacing, bool softHyphens = true) const;
    bool HasSoftHyphens() const { return std::ranges::any_of(_hyphens, [](float width) { return width > 0; }); }
    // A soft hyphen's glyph, on a line that goes on past it.
    bool IsHidden(const Glyph& glyph, const TextLines& lines) const;

private:
    void ShapeRun(int first, int end, Typeface& typeface, std::vector<float>& advances);
    bool MayBreakAfter(int character, bool softHyphens) const;

    std::vector<StyledCharacter> _characters;
    std::vector<Glyph> _glyphs;
    std::vector<double> _starts{0};
    std::vector<float> _hyphens;  // The width that a soft hyphen takes where it shows, in ems; 0 for the rest.
    float _capHeight = 0;
};

}  // namespace mg::inline engine
