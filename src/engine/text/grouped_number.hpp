// Amounts of the game's money, written the one way that the game writes them: "1 234 567".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mg::inline engine {

// In groups of three digits, a blank between them.
std::string GroupedNumber(std::int64_t number);
// The same for a whole number that is written out, as in a product's id; any other text comes back as it is.
std::string GroupedNumber(std::string_view digits);

}  // namespace mg::inline engine
