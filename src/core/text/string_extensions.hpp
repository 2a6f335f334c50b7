// Text for labels and for the log. All text is UTF-8, and lengths count characters.
#pragma once

#include <fmt/format.h>

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/enum_names.hpp"

namespace mg::core::inline StringExtensions {

// The game's text form of a value: "True" and "False", a member's name for an enumeration, nothing for an absent value.
template <class T>
std::string ToText(const T& value) {
    if constexpr (std::same_as<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (requires { value.has_value(); }) {
        return value ? ToText(*value) : "";
    } else if constexpr (requires { value.ToString(); }) {
        return value.ToString();
    } else if constexpr (ScopedEnum<T> && !fmt::is_formattable<T>::value) {
        return EnumName(value).empty() ? fmt::to_string(int(value)) : std::string(EnumName(value));
    } else if constexpr (requires { value.first, value.second; }) {
        return ToText(value.first) + ": " + ToText(value.second);
    } else {
        return fmt::format("{}", value);
    }
}

// "a, b, c"
template <class Range, class Converter>
std::string ToStringAllSimple(const Range& source, Converter toString, std::string_view separator = ", ") {
    std::string text;
    for (bool first = true; const auto& item : source) {
        text.append(std::exchange(first, false) ? "" : separator).append(toString(item));
    }
    return text;
}

// "[a, b, c]", or "{3} [a, b, c]" with the size.
template <class Range, class Converter>
    requires(!std::convertible_to<Converter, std::string_view>)
std::string ToStringAll(const Range& source, Converter toString, std::string_view separator = ", ",
                        bool withSize = false) {
    const std::string joined = ToStringAllSimple(source, toString, separator);
    return withSize ? fmt::format("{{{}}} [{}]", std::size(source), joined) : fmt::format("[{}]", joined);
}

template <class Range>
std::string ToStringAll(const Range& source, std::string_view separator = ", ", bool withSize = false) {
    return ToStringAll(source, [](const auto& item) { return ToText(item); }, separator, withSize);
}

// "1 234 567"
std::string ToStringGrouped(std::int64_t number);

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

template <class T>
std::string ToStringLower(const T& value) {
    return ToLower(ToText(value));
}

int CharacterCount(std::string_view text);
// Exactly maxLength characters of a longer text: its start, the mark and its end.
std::string TruncateMiddle(std::string_view value, int maxLength, char truncateChar);
std::vector<std::string> Split(std::string_view text, int chunkSize);
// The whole text if the character does not occur.
std::string SubstringAfterLast(std::string_view text, char character);

// Resolves \" \b \f \n \r \t, one kind after the other, and then \uXXXX. A doubled backslash is no escape.
std::string UnEscape(std::string_view input);
std::string DecodeNonLatinCharacters(std::string_view text);

// Blanks around the number and a sign are allowed. The decimal mark may be a point or a comma.
std::optional<int> TryParseInt(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);

}  // namespace mg::core::inline StringExtensions
