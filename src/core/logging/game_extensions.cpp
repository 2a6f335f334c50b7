#include "core/logging/game_extensions.hpp"

#include <algorithm>
#include <set>

#include "core/logging/proto_extensions.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/device/log.hpp"

namespace mg::core::inline GameExtensions {
namespace {

using protocol::battle::GameAction;

// A node is opened once only: the numbers come from the server, and may repeat or run in a circle.
void WriteNode(const GameActions& actions, const GameAction& action, int level, std::set<int>& opened,
               std::string& text) {
    text += IndentValue(level) + NameOf(action.actionType);
    if (action.currentNode == 0) return;
    opened.insert(action.currentNode);

    std::vector<const GameAction*> children;
    for (const GameAction& other : actions) {
        if (other.parentNode == action.currentNode) children.push_back(&other);
    }
    if (children.empty()) return;
    text +=
        std::ranges::equal(action.childNodes, children, {}, {}, &GameAction::currentNode) ? " -> (OK)" : " -> (FAILED)";

    for (const GameAction* child : children) {
        if (opened.contains(child->currentNode)) {
            LogInfo("WARNING, game action has itself as a child: {}", ProtoToString(action));
        } else {
            text += '\n';
            WriteNode(actions, *child, level + 1, opened, text);
        }
    }
}

}  // namespace

std::string ToStringTiny(const GameActions& gameActions) {
    return ToStringAll(gameActions, [](const GameAction& action) { return NameOf(action.actionType); }, " - ");
}

std::string ToStringGraph(const GameActions& moveGameActions) {
    std::string text;
    std::set<int> opened;
    for (const GameAction& action : moveGameActions) {
        if (action.parentNode != 0) continue;
        text += text.empty() ? "*" : "\n*";
        WriteNode(moveGameActions, action, 0, opened, text);
    }
    return text;
}

}  // namespace mg::core::inline GameExtensions
