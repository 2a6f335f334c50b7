#pragma once

#include <optional>

#include "server/store/records.hpp"

namespace mg::server {

// The active deck with its cards' levels and skins. Empty unless it has a hero and all its units.
std::optional<Team> ActiveTeam(const Player& player);

}  // namespace mg::server
