/*
 * Shapes styled characters into glyphs once, in ems, and then breaks them into lines for whatever
 * font size and width is asked. The constructor cuts the text into runs that can be shaped
 * together, ShapeRun adds their glyphs and advances, and the running sums of those advances become
 * _starts. Break needs only these sums, through Distance, so it can be called again and again
 * without shaping. Soft hyphens are shaped as ordinary hyphens, but their width is kept aside and
 * counts only on a line that ends at one.
 */
#include "engine/text/paragraph.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/text/typeface.hpp"

namespace mg::inline engine {
namespace {

// One height for every font, with the capitals in its middle, so that a centred label looks centred.
constexpr float kLineHeight = 1.2f;
// The part of a line's height, in ems, that FitIn lets stick out of the box.
constexpr float kLineAir = 0.25f;
constexpr float kSpriteGap = 0.12f;
// Layout hands back the very width that was asked for, give or take rounding.
constexpr float kTolerance = 0.1f;

bool IsBlank(char32_t code) {
    // Takes in the line feed and other control characters, but not the no-break space, which
    // therefore counts towards a line's width.
    return code <= ' ';
}

// Null for what has no glyph.
Typeface* TypefaceOf(const StyledCharacter& character, Font font) {
    if (character.sprite || character.code < ' ') return nullptr;
    const char32_t code = character.code == Paragraph::kSoftHyphen ? U'-' : character.code;
    Typeface& wanted = Typeface::Of(font == Font::Body && character.style.bold ? Font::Bold : font);
    if (wanted.Has(code)) return &wanted;
    // Title falls back on Bold, and the other fonts on Title. If neither has the character, the
    // wanted typeface keeps it.
    Typeface& other = Typeface::Of(font == Font::Title ? Font::Bold : Font::Title);
    return other.Has(code) ? &other : &wanted;
}

}  // namespace

bool TextLines::FitIn(glm::vec2 box) const {
    // One line at size 40 is 48 high, but fits a box of 38, as 10 of it is air.
    return (box.x <= 0 || size.x <= box.x + kTolerance) && (box.y <= 0 || size.y - kLineAir * fontSize <= box.y);
}

Paragraph::Paragraph(std::vector<StyledCharacter> characters, Font font)
    : _characters(std::move(characters)), _capHeight(Typeface::Of(font).CapHeight()) {
    const int count = static_cast<int>(_characters.size());
    std::vector<float> advances(count);
    for (int first = 0, end = 0; first < count; first = end) {
        const StyledCharacter& start = _characters[first];
        Typeface* typeface = TypefaceOf(start, font);
        const auto continues = [&](const StyledCharacter& next) {
            // A run has one typeface and one scale. Monospaced characters are shaped one at a
            // time, because ShapeRun picks the cell by the first character of its run. Sprites and
            // control characters have no typeface and so stand alone too.
            return typeface && start.style.monospace == 0 && next.style.monospace == 0 &&
                   next.style.scale == start.style.scale && TypefaceOf(next, font) == typeface;
        };
        for (end = first + 1; end < count && continues(_characters[end]);) ++end;

        if (typeface) {
            ShapeRun(first, end, *typeface, advances);
        } else if (start.sprite) {
            const glm::vec2 size = start.sprite.Size();
            advances[first] = (kSpriteHeight * size.x / size.y + kSpriteGap) * start.style.scale;
        }
    }
    // A soft hyphen takes no room on the line unless the line ends at it.
    _hyphens.resize(count);
    for (int i = 0; i < count; ++i) {
        // This has to come before the sums below, or Distance would count hyphens that do not
        // show.
        if (_characters[i].code == kSoftHyphen) _hyphens[i] = std::exchange(advances[i], 0.f);
    }
    // _starts begins with a 0 and so ends up one longer than the text, which lets Distance reach
    // the end of the last character.
    for (const float advance : advances) _starts.push_back(_starts.back() + advance);
}

void Paragraph::ShapeRun(int first, int end, Typeface& typeface, std::vector<float>& advances) {
    const TextStyle& style = _characters[first].style;
    std::u32string run;
    // One code for each character, so that an index in the run plus first is an index in the text.
    for (int i = first; i < end; ++i) run += _characters[i].code == kSoftHyphen ? U'-' : _characters[i].code;

    for (ShapedGlyph shaped : typeface.Shape(run)) {
        if (style.monospace > 0) {
            // A figure gets its cell, widened alike for all ten if they would touch; the rest need only not overlap.
            const bool figure = run[0] >= '0' && run[0] <= '9';
            // The width of "0" stands for all ten figures, so that a changing number does not
            // jitter.
            const float least = figure ? typeface.Shape(U"0").front().advance : shaped.advance;
            const float cell = std::max(style.monospace, least);
            // Centres the glyph: one 0.5 wide in a cell of 0.6 moves right by 0.05.
            shaped.offset.x += (cell - shaped.advance) / 2;
            shaped.advance = cell;
        }
        const int character = first + shaped.character;
        // The advance gathered so far is the pen's place within the character, so several glyphs
        // of one character follow one another.
        const glm::vec2 offset = glm::vec2(advances[character], 0) + shaped.offset * style.scale;
        _glyphs.push_back({&typeface, shaped.glyph, character, offset});
        advances[character] += shaped.advance * style.scale;
    }
}

bool Paragraph::MayBreakAfter(int character, bool softHyphens) const {
    const StyledCharacter& at = _characters[character];
    // A hyphen at the start or after a blank, as in "-5", stays with what follows; the one in
    // "well-known" allows a break.
    const bool joinsWords = at.code == '-' && character > 0 && !IsBlank(_characters[character - 1].code);
    return !at.style.noBreak &&
           (at.code == ' ' || at.code == U'\u200b' || (softHyphens && at.code == kSoftHyphen) || joinsWords);
}

bool Paragraph::IsHidden(const Glyph& glyph, const TextLines& lines) const {
    if (_characters[glyph.character].code != kSoftHyphen) return false;
    // Lines are in order, so the first that ends past the glyph is the one that holds it.
    const auto line = std::ranges::find_if(lines.lines, [&](const TextLine& each) { return glyph.character < each.end; });
    return line == lines.lines.end() || !line->hyphenated || line->end != glyph.character + 1;
}

TextLines Paragraph::Break(float fontSize, float width, float lineSpacing, bool softHyphens) const {
    TextLines result{.fontSize = fontSize};
    const int count = static_cast<int>(_characters.size());
    float top = 0;
    const auto addLine = [&](int first, int end) {
        int inkEnd = end;
        while (inkEnd > first && IsBlank(_characters[inkEnd - 1].code)) --inkEnd;
        // Only the last line can hold no characters at all; a scale of 1 still gives it a height.
        float scale = first == end ? 1 : 0;
        for (int i = first; i < end; ++i) scale = std::max(scale, _characters[i].style.scale);
        const float em = fontSize * scale, height = kLineHeight * em;
        // A soft hyphen at the very end of the text splits nothing and stays hidden.
        const bool hyphenated = end < count && end > first && _characters[end - 1].code == kSoftHyphen;
        const float hyphen = hyphenated ? _hyphens[end - 1] * fontSize : 0;
        // The baseline puts equal room above and below the capitals: with an em of 10 and capitals
        // of 0.7, the height is 12 and the baseline lies 9.5 down, leaving 2.5 on either side.
        const TextLine line{first, end,    Distance(first, inkEnd) * fontSize + hyphen,
                            top,   height, top + (height + _capHeight * em) / 2, hyphenated};
        result.lines.push_back(line);
        // The spacing is added after this, so it counts between lines but not below the last.
        result.size = {std::max(result.size.x, line.width), top + height};
        top += height * lineSpacing;
    };

    int first = 0, lastBreak = 0;
    for (int i = 0; i < count; ++i) {
        const char32_t code = _characters[i].code;
        // Blanks never start a new line but hang over the edge. With i > first each line keeps at
        // least one character, so even a tiny width comes to an end. It asks again after a break,
        // as the rest may still be too wide.
        while (width > 0 && i > first && !IsBlank(code) && Distance(first, i + 1) * fontSize > width + kTolerance) {
            result.splitsWord |= lastBreak <= first;
            // Without a chance to break since the line began, the word is split right before this
            // character.
            const int end = lastBreak > first ? lastBreak : i;
            addLine(first, end);
            first = end;
        }
        if (MayBreakAfter(i, softHyphens)) lastBreak = i + 1;
        if (code == '\n') addLine(std::exchange(first, i + 1), i + 1);
    }
    // Runs even if nothing is left, so an empty text has one line, and a text that ends in a line
    // feed has an empty one after it.
    addLine(first, count);
    return result;
}

}  // namespace mg::inline engine
