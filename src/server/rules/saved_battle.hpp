// A running battle as JSON, so that it outlives the server. Cards are saved by name and level.
#pragma once

#include <string>
#include <string_view>

#include "server/rules/battle_state.hpp"

namespace mg::server {
class Catalogue;
}

namespace mg::server::rules {

std::string SaveBattle(const BattleState& state);

// Throws DataError if the text is damaged or names a card that the catalogue no longer has.
BattleState RestoreBattle(std::string_view saved, const Catalogue& catalogue);

}  // namespace mg::server::rules
