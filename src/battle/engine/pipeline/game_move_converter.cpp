/*
 * Turns a move's flat list of actions, linked by node numbers into trees, into the ordered items
 * that the queue plays. StepBuilder indexes the list by node and walks it from the roots: an
 * atomic action becomes a step that carries its non-atomic children, and the atomic actions below
 * it follow as steps of their own. A second pass may cut one spell effect into a step for each
 * hit. The last pass adds the internal items, which tell the battle about the move as a whole.
 */
#include "battle/engine/pipeline/game_move_converter.hpp"

#include <algorithm>
#include <optional>
#include <span>
#include <stdexcept>
#include <unordered_map>

#include "battle/engine/pipeline/atomic_game_action.hpp"
#include "battle/engine/pipeline/game_actions.hpp"
#include "core/logging/game_extensions.hpp"
#include "core/logging/proto_extensions.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/device/log.hpp"

namespace mg::battle {
namespace {

using enum GameActionType;
using Steps = std::vector<std::shared_ptr<AtomicGameAction>>;
using Position = std::size_t;  // of an action in its move

// Real moves are a handful of levels deep.
constexpr int kMaxDepth = 64;
// Its one effect lists all hits, which are shown one at a time.
constexpr std::string_view kSplitSpellName = "SwarmOfBeetles";

// Walks the tree of one move and gathers its steps.
class StepBuilder {
public:
    // The size is read from the member, because the parameter has been moved from by then. This
    // relies on _actions being declared before _isReached.
    StepBuilder(MoveActionsPtr actions, IBattle& battle)
        : _actions(std::move(actions)), _battle(battle), _isReached(_actions->size()) {
        // Both maps must be complete before the next loop looks up parents, since a parent may
        // stand later in the list than its child. If a node number occurs twice, the first action
        // keeps it; children stay in list order.
        for (Position i = 0; i < _actions->size(); ++i) {
            _firstOfNode.try_emplace(At(i).currentNode, i);
            _underNode[At(i).parentNode].push_back(i);
        }
        std::optional<Position> lastAtomic;
        for (Position i = 0; i < _actions->size(); ++i) {
            // Must pass before the walk, which reaches only what hangs under a root and would miss
            // a closed ring of actions.
            RequireRootAbove(i);
            _isAtomic.push_back(IsAtomic(At(i), lastAtomic));
            if (_isAtomic.back()) lastAtomic = i;
        }
    }

    Steps BuildAtomicGameActionsList() {
        Steps steps;
        for (const Position root : Under(0)) Traverse(root, 0, steps);
        return steps;
    }

private:
    const GameAction& At(Position position) const { return (*_actions)[position]; }

    // The spans point into _underNode, which does not change after the constructor, so they stay
    // valid through the recursion.
    std::span<const Position> Under(int node) const {
        const auto found = _underNode.find(node);
        return found == _underNode.end() ? std::span<const Position>() : found->second;
    }
    std::span<const Position> Children(Position position) const {
        // Node 0 stands for the top of the forest. Without this check an action numbered 0 would
        // take all the roots as its children.
        return At(position).currentNode == 0 ? std::span<const Position>() : Under(At(position).currentNode);
    }
    std::optional<Position> Parent(const GameAction& action) const {
        const auto found = _firstOfNode.find(action.parentNode);
        if (action.parentNode == 0 || found == _firstOfNode.end()) return std::nullopt;
        return found->second;
    }

    // Finds the cycles too, which no walk from a root would meet.
    void RequireRootAbove(Position position) const {
        int depth = 0;
        // Two actions, 5 and 7, that name each other as parent keep this loop climbing until the
        // 65th step throws.
        for (auto above = Parent(At(position)); above; above = Parent(At(*above))) RequireShallow(++depth);
    }
    static void RequireShallow(int depth) {
        if (depth > kMaxDepth) throw std::runtime_error("The move's actions form a cycle or are nested too deeply");
    }
    void Reach(Position position) {
        // Two actions with the same node number both find the same children, and the second to
        // claim one ends here. The position in the message counts from 1.
        if (_isReached[position]) {
            throw std::runtime_error(fmt::format("Action {} of the move has two parents", position + 1));
        }
        _isReached[position] = true;
    }

    bool IsAtomic(const GameAction& action, std::optional<Position> lastAtomicBefore) const {
        switch (action.actionType) {
        case UNIT_ATTACK:
        case UNIT_ABILITY:
        case HERO_ABILITY:
        case USE_SPELL:
        case ADD_SPELL:
        case USE_SECRET:
        case START_TURN:
        case END_TURN:
        case START_ROUND:
        case FINISH_ROUND:
        case POSSIBLE_MOVE:
        case GIVE_UP:
        case SHOW_UNIT:
        case SPELL_EFFECT:
        case PLACEMENT_CARDS: return true;
        case REMOVE_UNIT_EFFECT:
            // An effect's removal is a step of its own just for this type. With another type, or
            // no effect at all, it plays along with its parent.
            return action.unitEffect && action.unitEffect->effectType == UnitEffectType::UE_GOD_SHIELD;
        case UNIT_CHANGE_STATE: {
            // Played with its parent, it would overtake the step that came between them.
            const auto parent = Parent(action);
            // With the parent at position 0 and another atomic action at 3, a change at 4 becomes
            // a step. With the parent itself at 3 as the last atomic action, it does not. An empty
            // lastAtomicBefore compares as less than any position, so it gives false as well.
            if (!parent || lastAtomicBefore <= parent) return false;
            LogInfo("GameAction GameAction treated as Atomic, cuz it has atomics before, but after its parent");
            return true;
        }
        default: return false;
        }
    }

    void Traverse(Position current, int depth, Steps& steps) {
        // A non-atomic action gets here as a root or as a child of another non-atomic one. Either
        // way there is no step directly above to carry it, so the move is refused.
        if (!_isAtomic[current]) {
            throw std::runtime_error("Expected AtomicGameAction, but got: " + core::ProtoToString(At(current)));
        }
        RequireShallow(depth);
        Reach(current);

        std::vector<GameActionPtr> relatives;
        std::vector<Position> following;
        for (const Position child : Children(current)) {
            if (_isAtomic[child]) {
                following.push_back(child);
            } else {
                // Relatives are never traversed themselves, so they are marked here.
                Reach(child);
                relatives.push_back(_actions->Share(child));
                // The relative's children take its place in the order. An attack with the children
                // damage and spell, where damage has an ability below it, gives the steps attack,
                // ability, spell, and the attack carries the damage.
                std::ranges::copy(Children(child), std::back_inserter(following));
            }
        }
        // Added before its followers are walked, because PlaceSecret looks for the trigger among
        // the steps gathered so far.
        steps.push_back(
            std::make_shared<AtomicGameAction>(_actions->Share(current), std::move(relatives), _actions, _battle));

        for (const Position next : following) {
            if (At(next).actionType == USE_SECRET) {
                LogInfo("Placing {} GameAction before current action {}", USE_SECRET, At(current).actionType);
                PlaceSecret(next, depth + 1, steps);
            } else {
                Traverse(next, depth + 1, steps);
            }
        }
    }

    // A secret plays before the action that set it off.
    void PlaceSecret(Position secret, int depth, Steps& steps) {
        // Built apart, so that the secret and all that follows from it move in front of the
        // trigger as one block.
        Steps secretSteps;
        Traverse(secret, depth, secretSteps);
        const auto trigger = std::ranges::find(steps, At(secret).parentNode,
                                               [](const auto& step) { return step->Action().currentNode; });
        if (trigger == steps.end()) throw std::runtime_error("USE_SECRET hangs under an action that is not atomic");
        // Steps [start, attack] become [start, secret, attack]. A second secret under the same
        // attack goes directly before the attack too, so the two keep their order.
        steps.insert(trigger, secretSteps.begin(), secretSteps.end());
    }

    MoveActionsPtr _actions;
    IBattle& _battle;
    std::unordered_map<int, Position> _firstOfNode;
    std::unordered_map<int, std::vector<Position>> _underNode;
    std::vector<bool> _isAtomic;
    std::vector<bool> _isReached;
};

// One step for each relative of that type, aimed at its unit alone. Whatever precedes the first goes with the first.
Steps SplitAtomicActionByGameActionType(const AtomicGameAction& step, GameActionType splitType,
                                        const MoveActionsPtr& actions, IBattle& battle) {
    const std::vector<GameActionPtr>& relatives = step.RelativeGameActions();
    const auto nextHit = [&](auto from) {
        return std::ranges::find(from, relatives.end(), splitType, &GameAction::actionType);
    };

    Steps parts;
    // Each part runs from begin up to the next hit. Relatives X, D1, D2, Y, where the D's are of
    // the split type, give [X, D1] and [D2, Y]. If there is no hit, the result is empty.
    for (auto begin = relatives.begin(), hit = nextHit(begin); hit != relatives.end(); begin = hit) {
        // The action is shared with the move, so the narrowed target is written to a copy.
        const auto root = std::make_shared<GameAction>(step.Action());
        root->targetUnitPlaces = {(*hit)->selectedUnitPlace};
        hit = nextHit(hit + 1);
        parts.push_back(std::make_shared<AtomicGameAction>(root, std::vector(begin, hit), actions, battle));
    }
    return parts;
}

template <class Items>
std::string OneALine(const Items& items) {
    return core::ToStringAllSimple(items, [](const auto& item) { return item->ToString(); }, "\n");
}

Steps PreprocessAtomicGameActions(const Steps& steps, const MoveActionsPtr& actions, IBattle& battle) {
    LogInfo("AtomicGameActions before Preprocessing: {}", OneALine(steps));
    Steps result;
    for (const auto& step : steps) {
        Steps parts;
        if (step->ActionType() == SPELL_EFFECT &&
            core::EqualsIgnoreCase(GetSpellCardName(step->Action(), *actions), kSplitSpellName)) {
            parts = SplitAtomicActionByGameActionType(*step, UNIT_DAMAGE, actions, battle);
        }
        // With one hit there is nothing to separate, and with none the parts are empty, so the
        // original step is kept and not lost.
        if (parts.size() < 2) parts = {step};
        result.insert(result.end(), parts.begin(), parts.end());
    }
    return result;
}

std::vector<PendingGameEventPtr> BuildGameActionsList(const Steps& steps, PendingGameEventPtr auxAction,
                                                      IBattle& battle) {
    std::vector<PendingGameEventPtr> items(steps.begin(), steps.end());
    if (auxAction) {
        const auto start = std::ranges::find_if(steps, [](const auto& step) {
            return step->ActionType() == START_TURN || step->ActionType() == START_ROUND;
        });
        // Goes right after the first start of a turn or round: with that step at index 1, the item
        // lands at index 2. Without such a step it goes to the front.
        items.insert(items.begin() + (start == steps.end() ? 0 : start - steps.begin() + 1), std::move(auxAction));
    }
    if (std::ranges::count(steps, START_TURN, &AtomicGameAction::ActionType) > 0) {
        items.push_back(std::make_shared<PlayerTurnStartedInternalGameAction>(battle));
    }
    // Added even when the move has no steps, so each converted move ends with a terminator.
    items.push_back(std::make_shared<GameMoveTerminatorInternalGameAction>(battle));
    return items;
}

}  // namespace

std::vector<PendingGameEventPtr> GameMoveConverter::CreateGameActions(const GameMove& gameMove, IBattle& battle) {
    const std::string isForHuman = core::ToText(gameMove.isMovePerHuman);
    // A long move's dump runs to hundreds of kilobytes. It is appended to the line itself, and the line's memory is
    // kept for the next move: fresh memory of that size costs more than composing the text.
    thread_local std::string line;
    line.assign("Queueing GAME_MOVE (isMoveForHuman=").append(isForHuman).append("):\n");
    core::AppendProtoToString(line, gameMove);
    WriteLog(LogChannel::Info, line);
    LogInfo("Queueing ACTIONS (isMoveForHuman={}): {}", isForHuman, core::ToStringTiny(gameMove.gameActions));
    LogInfo("GameActions graph:\n{}", core::ToStringGraph(gameMove.gameActions));
    return CreateGameActionsList(gameMove, battle);
}

std::vector<PendingGameEventPtr> GameMoveConverter::CreateGameActionsList(const GameMove& gameMove, IBattle& battle) {
    PendingGameEventPtr auxAction;
    // Set before the loop, so in such a move the possible moves stay in the list and are played as
    // ordinary steps.
    if (gameMove.isMovePerHuman) auxAction = std::make_shared<ServerMadeMoveForHumanInternalGameAction>(battle);
    const auto actions = std::make_shared<MoveActions>();
    for (auto& action : gameMove.gameActions.ShareAll()) {
        // Just the first possible move is taken out of the tree to become the auxiliary item.
        // Later ones find auxAction set and stay in the list.
        if (!auxAction && action->actionType == POSSIBLE_MOVE) {
            auxAction = std::make_shared<PossibleMovesInternalGameAction>(battle, std::move(action));
        } else {
            actions->push_back(std::move(action));
        }
    }

    const Steps steps = StepBuilder(actions, battle).BuildAtomicGameActionsList();
    auto items = BuildGameActionsList(PreprocessAtomicGameActions(steps, actions, battle), auxAction, battle);
    LogInfo("[GAME_ACTIONS] Enqueuing AtomicGameActions: {}", OneALine(items));
    return items;
}

}  // namespace mg::battle
