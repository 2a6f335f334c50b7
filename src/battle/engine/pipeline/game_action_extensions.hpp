// Look-ups in the tree that a move's flat list of actions forms through its node numbers. Results are in list order.
#pragma once

#include <memory>
#include <vector>

#include "battle/engine/core/battle_types.hpp"
#include "protocol/table/battle.hpp"

namespace mg::battle {

// Actions are told apart by identity, and live for as long as a step needs them.
using GameActionPtr = std::shared_ptr<const GameAction>;
using MoveActions = protocol::List<GameAction>;
using MoveActionsPtr = std::shared_ptr<const MoveActions>;

inline namespace GameActionExtensions {

// The first action whose number is the parent's, even if that is 0; or null.
const GameAction* GetParent(const GameAction& action, const MoveActions& all);

// An action numbered 0 has none.
std::vector<const GameAction*> GetChildren(const GameAction& action, const MoveActions& all);
std::vector<const GameAction*> GetChildren(const GameAction& action, GameActionType type, const MoveActions& all);

// These include the action itself.
std::vector<const GameAction*> GetSiblings(const GameAction& action, const MoveActions& all);
std::vector<const GameAction*> GetSiblings(const GameAction& action, GameActionType type, const MoveActions& all);

std::vector<const GameAction*> GetSiblingsAfter(const GameAction& action, GameActionType type, const MoveActions& all);

// The name of the card that a spell's effect belongs to, or "" if the move does not say.
std::string GetSpellCardName(const GameAction& spellEffect, const MoveActions& all);

}  // namespace GameActionExtensions
}  // namespace mg::battle
