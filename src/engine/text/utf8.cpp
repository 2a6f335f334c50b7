/*
 * Reads and writes single UTF-8 characters with ICU's macros: one function shortens the view it is
 * given, the other lengthens the string.
 */
#include "engine/text/utf8.hpp"

#include <cstdint>

#include <unicode/utf8.h>

namespace mg::inline engine {

char32_t TakeCodePoint(std::string_view& text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    std::size_t length = 0;
    UChar32 code = 0;
    U8_NEXT_OR_FFFD(bytes, length, text.size(), code);
    text.remove_prefix(length);
    return static_cast<char32_t>(code);
}

void AppendCodePoint(std::string& text, char32_t code) {
    char bytes[U8_MAX_LENGTH];
    std::size_t length = 0;
    // The macro does not check the code, which must be a valid code point.
    U8_APPEND_UNSAFE(bytes, length, code);
    text.append(bytes, length);
}

}  // namespace mg::inline engine
