/*
 * Splits a text into logical lines, cuts each into key and value, and only then resolves the
 * escapes. The helpers that take a string_view by reference consume what they read from its front,
 * so the order of their calls matters.
 */
#include "app/localization/properties_reader.hpp"

#include <algorithm>
#include <charconv>

#include "engine/device/log.hpp"
#include "engine/text/utf8.hpp"

namespace mg::app {
namespace {

constexpr std::string_view kBlanks = " \t\f";
constexpr std::string_view kKeyEnds = "=: \t\f";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kUnitDigits = 4;

std::string_view SkipBlanks(std::string_view text) {
    // A text of blanks only gives npos, which substr would reject; min turns it into the end.
    return text.substr(std::min(text.find_first_not_of(kBlanks), text.size()));
}

// Takes one line off the text and drops its leading blanks. "\r\n" counts as a single break, which
// keeps the line numbers right.
std::string_view TakeLine(std::string_view& text) {
    const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
    text.remove_prefix(line.size());
    if (text.starts_with('\r')) text.remove_prefix(1);
    if (text.starts_with('\n')) text.remove_prefix(1);
    return SkipBlanks(line);
}

// An odd number of backslashes at the end continues the line: one does, while two are an escaped
// backslash and do not.
bool Continues(std::string_view line) {
    return (line.size() - (line.find_last_not_of('\\') + 1)) % 2 == 1;
}

// The four digits after "\u".
std::optional<char32_t> TakeUnit(std::string_view& text) {
    if (text.size() < kUnitDigits) return std::nullopt;
    unsigned unit = 0;
    const char* end = text.data() + kUnitDigits;
    // Fewer than four hexadecimal digits stop the parse before the end, which makes the escape
    // malformed.
    if (std::from_chars(text.data(), end, unit, 16).ptr != end) return std::nullopt;
    text.remove_prefix(kUnitDigits);
    return unit;
}

// Two units may make one character.
std::optional<char32_t> TakeEscapedCharacter(std::string_view& text) {
    const auto high = TakeUnit(text);
    if (!high || *high < 0xD800 || *high > 0xDFFF) return high;
    // A high unit needs a low one right after it: D83D and DE00 give 10000 + (3D << 10) + 200 =
    // 1F600, all in hexadecimal. The text moves on only when the pair fits, so another escape is
    // left to be read by itself.
    if (*high < 0xDC00 && text.starts_with("\\u")) {
        std::string_view rest = text.substr(2);
        if (const auto low = TakeUnit(rest); low && *low >= 0xDC00 && *low <= 0xDFFF) {
            text = rest;
            return 0x10000 + ((*high - 0xD800) << 10) + (*low - 0xDC00);
        }
    }
    // Half of a pair standing alone becomes the replacement character and does not spoil the line.
    return U'\uFFFD';
}

std::optional<std::string> Unescaped(std::string_view text) {
    std::string result;
    // A single backslash at the very end has nothing to escape and is kept as written.
    for (std::size_t slash; (slash = text.find('\\')) != text.npos && slash + 1 < text.size();) {
        result += text.substr(0, slash);
        const char escaped = text[slash + 1];
        text.remove_prefix(slash + 2);
        if (escaped == 'u') {
            const auto character = TakeEscapedCharacter(text);
            if (!character) return std::nullopt;
            AppendCodePoint(result, *character);
        } else {
            // The two strings run in parallel: "n" is found at 1, where the line feed stands.
            // Another character stands for itself, so "\=" gives "=".
            const std::size_t control = std::string_view("tnrf").find(escaped);
            result += control == text.npos ? escaped : "\t\n\r\f"[control];
        }
    }
    return result.append(text);
}

std::optional<LocalizedTextItem> ReadPair(std::string_view line) {
    std::size_t end = 0;
    while (end < line.size() && kKeyEnds.find(line[end]) == kKeyEnds.npos) end += line[end] == '\\' ? 2 : 1;
    // A backslash as the last character makes the step of two overshoot the line. Escaped
    // separators are stepped over: "a\=b = c" gives key "a=b" and value "c".
    end = std::min(end, line.size());

    std::string_view rest = SkipBlanks(line.substr(end));
    // Only one separator is removed, so "a == b" has the value "= b"; "a b" needs none.
    if (rest.starts_with('=') || rest.starts_with(':')) rest = SkipBlanks(rest.substr(1));

    auto key = Unescaped(line.substr(0, end));
    auto value = Unescaped(rest);
    if (!key || !value) return std::nullopt;
    return LocalizedTextItem{std::move(*key), std::move(*value)};
}

}  // namespace

LocalizedTextItems ReadProperties(std::string_view text) {
    // Left in place, the mark would become part of the first key.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    LocalizedTextItems items;
    for (int number = 1; !text.empty(); ++number) {
        std::string_view piece = TakeLine(text);
        // Tested on the first piece only: a comment ending in a backslash does not continue, and a
        // continuation may begin with "#".
        if (piece.empty() || piece.starts_with('#') || piece.starts_with('!')) continue;

        std::string line;
        // Each piece loses its last backslash, and the next one its leading blanks: "a = b\"
        // followed by "  c" reads as "a = bc". The joined lines are counted too.
        for (; Continues(piece); piece = TakeLine(text), ++number) line += piece.substr(0, piece.size() - 1);
        line += piece;

        auto item = ReadPair(line);
        if (!item) LogWarning("Line {} of a file of texts is skipped: Malformed \\uxxxx encoding.", number);
        if (item && !item->key.empty()) items.push_back(std::move(*item));
    }
    return items;
}

}  // namespace mg::app
