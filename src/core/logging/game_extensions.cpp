/*
 * Renders the actions of a battle move as one flat line or as an indented tree. For the tree,
 * Graph first groups the actions by parent number, then ToStringGraph starts at each action with
 * parent 0 and WriteNode descends depth first. One Graph serves all the roots, so the record of
 * opened nodes spans the whole move.
 */
#include "core/logging/game_extensions.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/logging/proto_extensions.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/device/log.hpp"

namespace mg::core::inline GameExtensions {
namespace {

using protocol::battle::GameAction;

class Graph {
public:
    // Keeps pointers into the list, which must therefore outlive the Graph and stay unchanged.
    explicit Graph(const GameActions& actions) {
        for (const GameAction& action : actions) _children[action.parentNode].push_back(&action);
    }

    // A node is opened once only: the numbers come from the server, and may repeat or run in a circle.
    void WriteNode(const GameAction& action, int level) {
        text.append(IndentValue(level)).append(NameOf(action.actionType));
        // Number 0 means that the action has no node of its own. Going on would look up parent 0
        // and attach the roots beneath it.
        if (action.currentNode == 0) return;
        // Marked before the descent, so that a circle back to this node is noticed further down.
        _opened.insert(action.currentNode);

        const auto found = _children.find(action.currentNode);
        if (found == _children.end()) return;
        const std::vector<const GameAction*>& children = found->second;
        // The order counts too: childNodes {2, 3} against children listed as 3, 2 gives FAILED.
        text += std::ranges::equal(action.childNodes, children, {}, {}, &GameAction::currentNode) ? " -> (OK)"
                                                                                                  : " -> (FAILED)";
        for (const GameAction* child : children) {
            // Also true for a node opened under another parent. The child is then left out of the
            // text and the warning goes to the log.
            if (_opened.contains(child->currentNode)) {
                LogInfo("WARNING, game action has itself as a child: {}", ProtoToString(action));
            } else {
                text += '\n';
                WriteNode(*child, level + 1);
            }
        }
    }

    std::string text;

private:
    std::unordered_map<int, std::vector<const GameAction*>> _children;  // by the parent's node, in list order
    std::unordered_set<int> _opened;
};

}  // namespace

std::string ToStringTiny(const GameActions& gameActions) {
    return ToStringAll(gameActions, [](const GameAction& action) { return NameOf(action.actionType); }, " - ");
}

std::string ToStringGraph(const GameActions& moveGameActions) {
    Graph graph(moveGameActions);
    for (const GameAction& action : moveGameActions) {
        if (action.parentNode != 0) continue;
        graph.text += graph.text.empty() ? "*" : "\n*";
        graph.WriteNode(action, 0);
    }
    // A member is not moved implicitly on return; without std::move the text would be copied.
    return std::move(graph.text);
}

}  // namespace mg::core::inline GameExtensions
