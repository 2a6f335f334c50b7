// A battle in the protocol's terms. A seat is never sent the other's hand, secrets, hidden units or possible moves.
#pragma once

#include <optional>

#include "protocol/table/battle_fwd.hpp"
#include "server/rules/battle.hpp"

namespace mg::server::rules {

// Empty unless the move is one action. Whether that action is allowed is for Play to say.
std::optional<Command> CommandFrom(const protocol::battle::GameMove& request);

// What the seat whose turn it is can do.
protocol::battle::PossibleMoves PossibleMovesOf(const BattleState& state);

protocol::battle::GameState StateSeenFrom(const BattleState& state, int seat);

// The outcome's action trees, followed by POSSIBLE_MOVE if this seat is now to decide.
protocol::battle::GameMove MoveSeenFrom(const Outcome& outcome, int seat);

}  // namespace mg::server::rules
