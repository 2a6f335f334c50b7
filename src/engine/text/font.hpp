#pragma once

#include <cstdint>

namespace mg::inline engine {

// The game's typefaces, by the job that each does.
enum class Font : std::uint8_t { Title, Body, Bold, Number };

}  // namespace mg::inline engine
