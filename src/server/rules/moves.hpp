// What a player can ask for, and what of it is allowed now.
#pragma once

#include <vector>

#include "server/rules/battle_state.hpp"

namespace mg::server::rules {

// UNIT_ATTACK, UNIT_ABILITY, HERO_ABILITY, USE_SPELL, END_TURN or GIVE_UP.
struct Command {
    GameActionType type{};
    int actor = 0;  // a unit's place or a card's number
    Places targets;

    bool operator==(const Command&) const = default;
};

// Something that can be done, before its targets are chosen.
struct Option {
    GameActionType type{};
    int actor = 0;
    Places candidates;
    int count = 0;  // how many different candidates it takes
};

// For the seat whose turn it is, and empty outside a turn. A turn can be ended only when no unit is left to act in it.
// Giving up is not listed, since either seat may do that at any time.
std::vector<Option> Options(const BattleState& state);

// Every option with every choice of targets.
std::vector<Command> LegalCommands(const BattleState& state);

bool IsLegal(const BattleState& state, int seat, const Command& command);

// The units of which one has to act before this turn can end.
Places UnitsToMove(const BattleState& state);

}  // namespace mg::server::rules
