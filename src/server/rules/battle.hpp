// The rules of a battle, as pure functions from a state to the next state and what happened on the way.
//
// The seats take turns. A turn brings a card and three mana (two in round 1), and unspent mana is kept. In a turn one
// unit acts, and the player may add any spells that the mana pays for and one use of the hero. A round lasts until
// every unit has had its move, so the larger side gets the last turns to itself. To make up for going first, the first
// seat has one move less in round 1 and the second seat gets a mana coin. A side without units has lost; after the last
// round, the side with less health has.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "server/rules/action.hpp"
#include "server/rules/moves.hpp"

namespace mg::server {
class Catalogue;
}

namespace mg::server::rules {

struct BattleSetup {
    std::array<Team, 2> teams;  // of seats 1 and 2
    int firstSeat = 1;
    std::uint64_t seed = 0;
    bool tutorial = false;  // the first seat keeps all its moves in round 1, and the spells come in order
};

// One move of the game, as it is sent to a player.
struct Outcome {
    BattleState state;
    Actions actions;
};

// Throws std::invalid_argument if a team has no hero or no unit, or names an unknown card.
BattleState NewBattle(const Catalogue& catalogue, const BattleSetup& setup);

// Starts the round or the turn that the battle is waiting for. Only for Phase::BeforeRound and Phase::BeforeTurn.
Outcome Advance(BattleState state);

// Empty if the command is not legal.
std::optional<Outcome> Play(BattleState state, int seat, const Command& command);

// Ends the turn of a player who ran out of time. If no unit has acted in it, one loses its move. Only for Phase::Turn.
Outcome TimeOut(BattleState state);

}  // namespace mg::server::rules
