// Reads authored text. Numbers always use a point, and whatever does not fit throws std::invalid_argument.
#pragma once

#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/math/geometry.hpp"

namespace mg::inline engine {

std::string_view Trim(std::string_view text);
// The trimmed, non-empty pieces between separators.
std::vector<std::string_view> SplitList(std::string_view text, char separator);
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

[[noreturn]] void ThrowExpected(std::string_view expected, std::string_view text);

template <class T>
T ParseNumber(std::string_view text) {
    text = Trim(text);
    T value{};
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    if (error != std::errc{} || end != text.end() || !std::isfinite(value)) {
        ThrowExpected(std::is_integral_v<T> ? "a whole number" : "a number", text);
    }
    return value;
}

bool ParseBool(std::string_view text);
// Numbers with blanks between them.
std::vector<float> ParseFloats(std::string_view text);
// "x y", or one number for both.
Vec2 ParseVec2(std::string_view text);

}  // namespace mg::inline engine
