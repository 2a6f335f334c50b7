/*
 * Answers questions about parents, children and siblings by scanning the flat list on each call,
 * with no index kept. The results point into the list passed in, so they are valid only while it
 * lives unchanged.
 */
#include "battle/engine/pipeline/game_action_extensions.hpp"

#include <algorithm>

namespace mg::battle::inline GameActionExtensions {
namespace {

using Actions = std::vector<const GameAction*>;

Actions Under(int node, const MoveActions& all) {
    Actions found;
    for (const GameAction& action : all) {
        if (action.parentNode == node) found.push_back(&action);
    }
    return found;
}

Actions OfType(GameActionType type, Actions actions) {
    std::erase_if(actions, [type](const GameAction* action) { return action->actionType != type; });
    return actions;
}

}  // namespace

const GameAction* GetParent(const GameAction& action, const MoveActions& all) {
    const auto parent = std::ranges::find(all, action.parentNode, &GameAction::currentNode);
    return parent == all.end() ? nullptr : &*parent;
}

Actions GetChildren(const GameAction& action, const MoveActions& all) {
    // Without this test, an action numbered 0 would claim as children all actions whose parentNode
    // is 0.
    return action.currentNode == 0 ? Actions() : Under(action.currentNode, all);
}

Actions GetChildren(const GameAction& action, GameActionType type, const MoveActions& all) {
    return OfType(type, GetChildren(action, all));
}

Actions GetSiblings(const GameAction& action, const MoveActions& all) {
    return Under(action.parentNode, all);
}

Actions GetSiblings(const GameAction& action, GameActionType type, const MoveActions& all) {
    return OfType(type, GetSiblings(action, all));
}

Actions GetSiblingsAfter(const GameAction& action, GameActionType type, const MoveActions& all) {
    const Actions siblings = GetSiblings(action, all);
    // Compares addresses, so the action must be an element of this very list; a copy of it gives
    // an empty result. For siblings A, B, C and the action B, only C is left to be filtered by
    // type.
    const auto self = std::ranges::find(siblings, &action);
    return self == siblings.end() ? Actions() : OfType(type, {self + 1, siblings.end()});
}

std::string GetSpellCardName(const GameAction& spellEffect, const MoveActions& all) {
    const GameAction* parent = GetParent(spellEffect, all);
    return parent ? parent->spellCard.OrDefault().spellCard.OrDefault().name : "";
}

}  // namespace mg::battle::inline GameActionExtensions
