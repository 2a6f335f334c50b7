// What an encoded picture says of its own size, read from its header: enough to refuse one before decoding it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace mg::inline engine {

// The pixels that a PNG or JPEG claims to have, or nothing for anything else.
std::optional<std::uint64_t> ClaimedArea(std::span<const std::uint8_t> bytes);

}  // namespace mg::inline engine
