/*
 * Puts blanks between groups of three digits, counted from the right; the integer overload writes
 * its number out and takes the same path.
 */
#include "engine/text/grouped_number.hpp"

#include <algorithm>

#include <fmt/format.h>

namespace mg::inline engine {

std::string GroupedNumber(std::int64_t number) {
    return GroupedNumber(fmt::to_string(number));
}

std::string GroupedNumber(std::string_view digits) {
    const std::size_t sign = digits.starts_with('-');
    const bool whole = digits.size() > sign && std::ranges::all_of(digits.substr(sign), [](char c) {
        return c >= '0' && c <= '9';
    });
    std::string text(digits);
    if (!whole) return text;
    // Inserting from the right keeps the earlier places valid: "-1234567" becomes "-1234 567",
    // then "-1 234 567".
    for (std::size_t end = text.size(); end > sign + 3; end -= 3) text.insert(end - 3, " ");
    return text;
}

}  // namespace mg::inline engine
