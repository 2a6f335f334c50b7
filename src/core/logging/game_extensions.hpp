// The actions of one battle move as text for the log.
#pragma once

#include <string>

#include "protocol/table/battle.hpp"

namespace mg::core::inline GameExtensions {

using GameActions = protocol::List<protocol::battle::GameAction>;

// "[UNIT_ATTACK - UNIT_DAMAGE]"
std::string ToStringTiny(const GameActions& gameActions);
// The action tree, marking each node whose list of children disagrees with the links of the children themselves.
std::string ToStringGraph(const GameActions& moveGameActions);

}  // namespace mg::core::inline GameExtensions
