#include "core/text/string_extensions.hpp"

#include <unicode/locid.h>
#include <unicode/stringoptions.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/reflection/parsing.hpp"
#include "engine/text/grouped_number.hpp"

namespace mg::core::inline StringExtensions {
namespace {

icu::UnicodeString Decode(std::string_view text) {
    return icu::UnicodeString::fromUTF8({text.data(), std::int32_t(text.size())});
}

std::string Encode(const icu::UnicodeString& text) {
    std::string encoded;
    text.toUTF8String(encoded);
    return encoded;
}

bool StartsCharacter(char byte) {
    return (byte & 0xC0) != 0x80;
}

// The byte at which the character with this index begins, or the end.
std::size_t OffsetOf(std::string_view text, int characterIndex) {
    for (std::size_t offset = 0; offset < text.size(); ++offset) {
        if (StartsCharacter(text[offset]) && characterIndex-- == 0) return offset;
    }
    return text.size();
}

std::optional<char16_t> UnicodeEscapeAt(std::string_view text) {
    constexpr std::size_t kLength = 6;
    if (text.size() < kLength || !(text.starts_with("\\u") || text.starts_with("\\U"))) return std::nullopt;
    std::uint16_t unit = 0;
    const char* end = text.data() + kLength;
    return std::from_chars(text.data() + 2, end, unit, 16).ptr == end ? std::optional<char16_t>(unit) : std::nullopt;
}

template <class T>
std::optional<T> TryParse(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    return error == std::errc{} && end == text.end() && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

}  // namespace

std::string ToStringGrouped(std::int64_t number) {
    return GroupedNumber(number);
}

std::string ToLower(std::string_view text) {
    return Encode(Decode(text).toLower(icu::Locale::getRoot()));
}

std::string ToUpper(std::string_view text) {
    return Encode(Decode(text).toUpper(icu::Locale::getRoot()));
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    const auto ascii = [](std::string_view text) {
        return std::ranges::all_of(text, [](char c) { return !(c & 0x80); });
    };
    if (ascii(a) && ascii(b)) return EqualsIgnoringAsciiCase(a, b);
    return Decode(a).caseCompare(Decode(b), U_FOLD_CASE_DEFAULT) == 0;
}

int CharacterCount(std::string_view text) {
    return int(std::ranges::count_if(text, StartsCharacter));
}

std::string TruncateMiddle(std::string_view value, int maxLength, char truncateChar) {
    const int length = CharacterCount(value);
    if (maxLength <= 0) return "";
    if (length <= maxLength) return std::string(value);
    const bool marked = maxLength >= 3;
    const int head = marked ? maxLength / 2 : 1;
    const int tail = maxLength - head - marked;
    return std::string(value.substr(0, OffsetOf(value, head)))
        .append(marked, truncateChar)
        .append(value.substr(OffsetOf(value, length - tail)));
}

std::vector<std::string> Split(std::string_view text, int chunkSize) {
    if (chunkSize < 1) throw std::invalid_argument("A chunk holds at least one character");
    std::vector<std::string> chunks;
    while (!text.empty()) text.remove_prefix(chunks.emplace_back(text.substr(0, OffsetOf(text, chunkSize))).size());
    return chunks;
}

std::string SubstringAfterLast(std::string_view text, char character) {
    return std::string(text.substr(text.rfind(character) + 1));
}

std::string UnEscape(std::string_view input) {
    constexpr std::pair<std::string_view, char> kEscapes[] = {{"\\\"", '"'}, {"\\b", '\b'}, {"\\f", '\f'},
                                                              {"\\n", '\n'}, {"\\r", '\r'}, {"\\t", '\t'}};
    std::string text(input);
    for (const auto& [escape, character] : kEscapes) {
        for (auto at = text.find(escape); at != text.npos; at = text.find(escape, at + 1)) {
            text.replace(at, escape.size(), 1, character);
        }
    }
    return DecodeNonLatinCharacters(text);
}

std::string DecodeNonLatinCharacters(std::string_view text) {
    std::string decoded;
    while (!text.empty()) {
        // A run of escapes is encoded as one, so that a surrogate pair becomes a single character.
        icu::UnicodeString units;
        for (; const auto unit = UnicodeEscapeAt(text); text.remove_prefix(6)) units.append(*unit);
        if (units.isEmpty()) {
            decoded += text.front();
            text.remove_prefix(1);
        } else {
            decoded += Encode(units);
        }
    }
    return decoded;
}

std::optional<int> TryParseInt(std::string_view text) {
    return TryParse<int>(text);
}

std::optional<double> TryParseDouble(std::string_view text) {
    std::string withPoint(text);
    std::ranges::replace(withPoint, ',', '.');
    return TryParse<double>(withPoint);
}

}  // namespace mg::core::inline StringExtensions
