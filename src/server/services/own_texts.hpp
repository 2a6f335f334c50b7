// The texts that the server writes itself, in English. Each goes out in the player's language.
#pragma once

#include <string_view>

namespace mg::server {

// What an update brings.
inline constexpr std::string_view kChangeLog = "New cards, and a new road to walk.";

}  // namespace mg::server
