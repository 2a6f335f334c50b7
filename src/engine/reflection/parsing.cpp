/*
 * Cuts authored text into trimmed pieces and turns them into booleans, numbers and vectors. Lists
 * of numbers go through SplitList first, and unfit text ends in ThrowExpected, which quotes it.
 * The views from Trim and SplitList point into the caller's text and must not outlive it.
 */
#include "engine/reflection/parsing.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace mg::inline engine {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    return first == text.npos ? "" : text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::vector<std::string_view> SplitList(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0; start < text.size();) {
        const auto end = std::min(text.find(separator, start), text.size());
        if (const auto piece = Trim(text.substr(start, end - start)); !piece.empty()) pieces.push_back(piece);
        // With no separator left, end is text.size(), so start passes the end and the loop stops.
        start = end + 1;
    }
    return pieces;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, {}, lower, lower);
}

void ThrowExpected(std::string_view expected, std::string_view text) {
    throw std::invalid_argument(fmt::format("expected {}, not '{}'", expected, text));
}

bool ParseBool(std::string_view text) {
    text = Trim(text);
    if (text != "true" && text != "false") ThrowExpected("true or false", text);
    return text == "true";
}

std::vector<float> ParseFloats(std::string_view text) {
    std::vector<float> numbers;
    for (const auto piece : SplitList(text, ' ')) numbers.push_back(ParseNumber<float>(piece));
    return numbers;
}

Vec2 ParseVec2(std::string_view text) {
    const auto numbers = ParseFloats(text);
    if (numbers.empty() || numbers.size() > 2) ThrowExpected("one or two numbers", text);
    // For a single number front and back are the same element: '3' gives {3, 3}.
    return {numbers.front(), numbers.back()};
}

}  // namespace mg::inline engine
