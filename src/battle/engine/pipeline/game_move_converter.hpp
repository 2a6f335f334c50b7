// Cuts the action tree of a server move into the steps that are played, in the order in which they are played.
#pragma once

#include <vector>

#include "battle/engine/pipeline/pending_game_event.hpp"

namespace mg::battle {

class IBattle;

namespace GameMoveConverter {

// The steps, framed by internal actions and closed by the terminator. They share the move's actions. Throws if the
// actions form no forest, or one that cannot be cut into steps.
std::vector<PendingGameEventPtr> CreateGameActions(const GameMove& gameMove, IBattle& battle);
// The same, without first writing the whole move to the log.
std::vector<PendingGameEventPtr> CreateGameActionsList(const GameMove& gameMove, IBattle& battle);

}  // namespace GameMoveConverter
}  // namespace mg::battle
