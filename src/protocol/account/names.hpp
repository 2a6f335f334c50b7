// What a name that players see (a nick, a deck's name) must be: text that the game's type draws, and that shows as
// more than blanks. The server judges by it, and the client draws with the fonts that it was read from.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mg::protocol {

enum class NameFault {
    None,
    TooShort,
    TooLong,
    NotShown,  // broken UTF-8, a character that steers the text, or one that the fonts do not draw
    Blank      // only spaces, accents alone, fillers and other characters that show as nothing
};

struct JudgedName {
    std::string name;  // without the spaces around it
    NameFault fault = NameFault::None;
};

// The first fault found: broken text or a character that steers it; blanks alone (so that fillers alone are told that
// they show nothing); a character that the fonts do not draw; the length. Lengths count characters; a name with nothing
// left once the spaces around it are gone is too short, unless `shortest` is 0.
JudgedName JudgeName(std::string_view typed, int shortest, int longest);

// Whether every font of the game has a glyph for the character.
bool IsDrawn(char32_t code);
// Whether the character shows as nothing on its own: a space, a combining mark, a filler.
bool LooksBlank(char32_t code);
// Whether it steers the text around it instead of showing: a control, a direction mark, an invisible joiner.
bool SteersText(char32_t code);

// The characters of a UTF-8 text; none for a broken or overlong sequence, a surrogate, or a character beyond Unicode.
std::optional<std::u32string> DecodeUtf8(std::string_view text);

}  // namespace mg::protocol
