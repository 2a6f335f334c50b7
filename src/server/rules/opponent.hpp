// The computer player. It also moves for a human who has switched to auto move.
#pragma once

#include "server/rules/battle.hpp"

namespace mg::server::rules {

// The next command for the seat whose turn it is; always a legal one, and the same for the same state. It tries each
// command and keeps the one that leaves the best board. It knows neither the other seat's secrets nor how the dice
// fall.
Command ChooseCommand(const BattleState& state);

// The next move of a battle in which the computer has the seat on turn: Advance, or Play with ChooseCommand.
Outcome PlayNext(const BattleState& state);

// Any hero with four units and eight spells that fit it, all at one level.
Team RandomTeam(const Catalogue& catalogue, int level, Dice& dice);

}  // namespace mg::server::rules
