#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/sprite.hpp"
#include "engine/math/color.hpp"

namespace mg::inline engine {

enum class TextAlign : std::uint8_t { Left, Center, Right };

// What the tags around a character say about it.
struct TextStyle {
    bool bold = false;
    bool noBreak = false;
    float scale = 1;      // Of the label's font size.
    float monospace = 0;  // The width of every character in ems, or 0.
    std::optional<Color> color;
    std::optional<TextAlign> align;
};

struct StyledCharacter {
    char32_t code = 0;
    TextStyle style;
    Sprite sprite;  // Set where the code is kInlineSprite.
};

inline constexpr char32_t kInlineSprite = U'\ufffc';

// Reads UTF-8 with these tags, leaving as it stands whatever is not one of them:
//     <b> <nobr> <color=#rrggbb|green> <size=40|120%|+4> <align=left> <mspace=0.45em>, each closed by </name>;
//     <sprite name=attack>, which is ui/icon_attack, or with a full sprite name; <br>; <lt> for '<'.
// Sizes in pixels are measured against the given font size. Damaged UTF-8 becomes replacement characters.
std::vector<StyledCharacter> ParseRichText(std::string_view text, float fontSize);
// The longest start of a rich text that holds no more than so many characters, as ParseRichText counts them: its
// length in bytes, and the characters in it. A tag after the last of them is left out. Reads no further than that.
struct RichTextStart {
    std::size_t bytes = 0;
    std::size_t characters = 0;
};
RichTextStart FindRichTextStart(std::string_view text, std::size_t mostCharacters);
// Reads UTF-8 without tags.
std::vector<StyledCharacter> ParsePlainText(std::string_view text);

// Makes a text that somebody typed safe to put among tags: it is then shown letter for letter.
std::string EscapeRichText(std::string_view text);
// The characters as UTF-8, without the inline sprites.
std::string ToPlainText(const std::vector<StyledCharacter>& characters);

}  // namespace mg::inline engine
