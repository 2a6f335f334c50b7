// Authenticated encryption, under this installation's own key, for stored values that hold secrets.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mg::app {

// Base64, and different at every call.
std::string Seal(std::string_view plain);
// Nothing for a text that was altered or sealed elsewhere.
std::optional<std::string> Unseal(std::string_view sealed);

}  // namespace mg::app
