/*
 * Turns tagged UTF-8 into characters that each carry their full style. Parser::Read walks the text
 * and offers each possible tag to ApplyTag; if that refuses, the '<' is added as a plain character
 * and reading goes on right after it. Open tags lie on one stack for each kind, so kinds may
 * overlap without proper nesting, and Add takes the top of each stack. Parse and Count share this
 * walk, so that a counted start holds just the characters that parsing would yield.
 */
#include "engine/text/rich_text.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/text/utf8.hpp"

namespace mg::inline engine {
namespace {

// In bytes, with both brackets. It bounds how far each '<' makes the reader look ahead.
constexpr std::size_t kLongestTag = 80;

constexpr std::pair<std::string_view, std::string_view> kColorNames[] = {
    {"white", "#ffffff"},  {"black", "#14101f"},  {"grey", "#9a94ad"}, {"red", "#ff6a52"},    {"green", "#7ccf5a"},
    {"yellow", "#f0c35a"}, {"orange", "#f0954a"}, {"blue", "#5fd4e8"}, {"purple", "#b06cf0"},
};

std::optional<Color> ReadColor(std::string_view value) {
    for (const auto& [name, digits] : kColorNames) {
        // A name is swapped for its digits, which then pass through the same reading as digits
        // from the tag.
        if (value == name) value = digits;
    }
    if (!value.starts_with('#') || (value.size() != 7 && value.size() != 9)) return std::nullopt;
    std::uint32_t bits = 0;
    // Reading has to reach the end, so "#ff6a5g" is refused rather than cut short.
    if (std::from_chars(value.begin() + 1, value.end(), bits, 16).ptr != value.end()) return std::nullopt;
    // Six digits mean an opaque colour: ff6a52 becomes ff6a52ff.
    if (value.size() == 7) bits = bits << 8 | 0xff;
    const auto channel = [bits](int shift) { return static_cast<float>(bits >> shift & 0xff) / 255; };
    return Color{channel(24), channel(16), channel(8), channel(0)};
}

// A length in pixels, ems or per cent, or a change in pixels, as a share of the font size.
std::optional<float> ReadEms(std::string_view value, float fontSize) {
    // A sign makes the value a change from 1: at a font size of 40, "+4" gives 1.1 and "-4" gives
    // 0.9, while "40" gives 1. The plus is removed because from_chars does not accept one.
    const bool relative = value.starts_with('+') || value.starts_with('-');
    if (value.starts_with('+')) value.remove_prefix(1);
    float number = 0;
    const auto [end, error] = std::from_chars(value.begin(), value.end(), number);
    const std::string_view unit(end, value.end());
    if (error != std::errc() || !(unit.empty() || unit == "px" || unit == "em" || unit == "%")) return std::nullopt;
    const float ems = (relative ? 1.f : 0.f) + number / (unit == "em" ? 1 : unit == "%" ? 100 : fontSize);
    // from_chars also reads "inf" and "nan", which must not become a scale.
    return std::isfinite(ems) ? std::optional(std::clamp(ems, 0.1f, 8.f)) : std::nullopt;
}

std::optional<TextAlign> ReadAlign(std::string_view value) {
    if (value == "left") return TextAlign::Left;
    if (value == "center") return TextAlign::Center;
    if (value == "right") return TextAlign::Right;
    return std::nullopt;
}

Sprite FindInlineSprite(std::string_view name) {
    // The name as it stands goes first, so a full sprite name wins over an icon with the short
    // one.
    for (const std::string prefix : {"", "ui/icon_"}) {
        if (const Sprite sprite = Sprite::Find(prefix + std::string(name))) return sprite;
    }
    return {};
}

// The values of one kind of tag that are still open.
template <class T>
class OpenTags {
public:
    // Says whether the tag was understood. A closing tag is swallowed even if nothing is open; an
    // opening one with an unreadable value is refused, and so stays visible in the text.
    bool Apply(bool closing, std::optional<T> value) {
        if (closing && !_values.empty()) _values.pop_back();
        if (!closing && value) _values.push_back(*value);
        return closing || value;
    }
    std::optional<T> Top() const { return _values.empty() ? std::nullopt : std::optional<T>(_values.back()); }

private:
    std::vector<T> _values;
};

class Parser {
public:
    // ReadEms divides by the font size, so it is kept from being 0.
    explicit Parser(float fontSize) : _fontSize(std::max(fontSize, 1.f)) {}

    // Gives its characters away, so a parser serves for one text only.
    std::vector<StyledCharacter> Parse(std::string_view text) && {
        Read(text);
        return std::move(_characters);
    }

    // Only counts what it reads, and stops before a character past the last.
    RichTextStart Count(std::string_view text, std::size_t mostCharacters) && {
        _counting = true;
        _mostCharacters = mostCharacters;
        const std::size_t read = text.size() - Read(text).size();
        return {read, _count};
    }

private:
    // What is left unread.
    std::string_view Read(std::string_view text) {
        // The limit is checked before each tag as well, which leaves tags after the last character
        // unread.
        while (!text.empty() && _count < _mostCharacters) {
            // Stops at whichever bracket comes first: in "a < b <b>" the first '<' meets another
            // '<' and is plain text, while the "<b>" after it is read as a tag.
            const std::size_t end = text[0] == '<' ? text.substr(0, kLongestTag).find_first_of("<>", 1) : text.npos;
            if (end != text.npos && text[end] == '>' && ApplyTag(text.substr(1, end - 1)))
                text.remove_prefix(end + 1);
            else
                Add(TakeCodePoint(text));
        }
        return text;
    }

    bool Add(char32_t code, Sprite sprite = {}) {
        ++_count;
        if (_counting) return true;
        // The innermost open tag of each kind wins; without one, the label's own value holds.
        const TextStyle style{_bold.Top().has_value(),
                              _noBreak.Top().has_value(),
                              _scale.Top().value_or(1),
                              _monospace.Top().value_or(0),
                              _color.Top(),
                              _align.Top()};
        _characters.push_back({code, style, sprite});
        return true;
    }

    bool ApplyTag(std::string_view tag) {
        if (tag == "br") return Add('\n');
        if (tag == "lt") return Add('<');

        const bool closing = tag.starts_with('/');
        if (closing) tag.remove_prefix(1);
        if (tag == "b") return _bold.Apply(closing, true);
        if (tag == "nobr") return _noBreak.Apply(closing, true);

        // Split at the first '=', so the tag <sprite name=attack> has the name "sprite name",
        // blank included.
        const std::string_view name = tag.substr(0, tag.find('='));
        std::string_view value = tag.substr(std::min(name.size() + 1, tag.size()));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (name == "color") return _color.Apply(closing, ReadColor(value));
        if (name == "size") return _scale.Apply(closing, ReadEms(value, _fontSize));
        if (name == "mspace") return _monospace.Apply(closing, ReadEms(value, _fontSize));
        if (name == "align") return _align.Apply(closing, ReadAlign(value));
        if (name != "sprite name" || closing) return false;
        const Sprite sprite = FindInlineSprite(value);
        // A sprite that is not found refuses the tag, which then shows as text. Count looks
        // sprites up too, since that decides whether the tag is one character or many.
        return sprite && Add(kInlineSprite, sprite);
    }

    float _fontSize;
    OpenTags<bool> _bold, _noBreak;
    OpenTags<float> _scale, _monospace;
    OpenTags<Color> _color;
    OpenTags<TextAlign> _align;
    std::vector<StyledCharacter> _characters;
    bool _counting = false;
    std::size_t _count = 0;
    std::size_t _mostCharacters = std::numeric_limits<std::size_t>::max();
};

}  // namespace

std::vector<StyledCharacter> ParseRichText(std::string_view text, float fontSize) {
    return Parser(fontSize).Parse(text);
}

RichTextStart FindRichTextStart(std::string_view text, std::size_t mostCharacters) {
    // The font size changes the scales, which are not kept here, but not the count.
    return Parser(1).Count(text, mostCharacters);
}

std::vector<StyledCharacter> ParsePlainText(std::string_view text) {
    std::vector<StyledCharacter> characters;
    while (!text.empty()) characters.push_back({TakeCodePoint(text)});
    return characters;
}

std::string EscapeRichText(std::string_view text) {
    std::string escaped;
    // Going byte by byte is sound in UTF-8, where no byte of a longer sequence equals '<'.
    for (const char byte : text) escaped += byte == '<' ? "<lt>" : std::string_view(&byte, 1);
    return escaped;
}

std::string ToPlainText(const std::vector<StyledCharacter>& characters) {
    std::string text;
    for (const StyledCharacter& character : characters) {
        if (!character.sprite) AppendCodePoint(text, character.code);
    }
    return text;
}

}  // namespace mg::inline engine
