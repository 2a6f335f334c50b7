// Bytes written as "0A 01 61", so that examples and failures can be read.
#pragma once

#include <sstream>
#include <string>

#include <fmt/format.h>

#include "protocol/codec/types.hpp"

namespace mg::protocol {

inline Bytes FromHex(const std::string& hex) {
    Bytes bytes;
    std::istringstream stream(hex);
    for (int byte; stream >> std::hex >> byte;) bytes += static_cast<char>(byte);
    return bytes;
}

inline std::string ToHex(std::string_view bytes) {
    const std::vector<unsigned char> numbers(bytes.begin(), bytes.end());
    return fmt::format("{:02X}", fmt::join(numbers, " "));
}

}  // namespace mg::protocol
