// The server's words for a booster, made ready for a label: escapes resolved and the effect's amount filled in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/modes/challenge.hpp"

namespace mg::challenge::ProductTexts {

// Fills {0} with the value. A text that is no valid format for one value gets each "{0}" replaced as it stands, and
// keeps every other brace.
std::string FillEffectValue(std::string_view format, std::int64_t effectValue);

// On one line, for a title or a label.
std::string OneLine(std::string text);

std::string Title(const protocol::challenge::ChallengeProduct& product);
// With its line breaks, for the help.
std::string Description(const protocol::challenge::ChallengeProduct& product);
// Its price in coins for each card that it is applied to, as rich text with the coin.
std::string Cost(const protocol::challenge::ChallengeProduct& product);

}  // namespace mg::challenge::ProductTexts
