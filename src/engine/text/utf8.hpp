#pragma once

#include <string>
#include <string_view>

namespace mg::inline engine {

// Takes the first character off a text that is not empty. A byte that begins no valid character gives U+FFFD.
char32_t TakeCodePoint(std::string_view& text);
void AppendCodePoint(std::string& text, char32_t code);

}  // namespace mg::inline engine
