// One step of a move as the player sees it: an action together with the consequences that play inside it.
//
// The consequences go first, so the model holds the damage before the attack that deals it starts.
#pragma once

#include <vector>

#include "battle/engine/pipeline/battle.hpp"
#include "battle/engine/pipeline/game_action_extensions.hpp"
#include "battle/engine/pipeline/pending_game_event.hpp"

namespace mg::battle {

class AtomicGameAction final : public IPendingGameEvent {
public:
    // Whose animation ends the step.
    enum class EOwnerType { UNIT, SPELL, OTHER };

    AtomicGameAction(GameActionPtr root, std::vector<GameActionPtr> relatives, MoveActionsPtr allMoveGameActions,
                     IBattle& battle);

    const GameAction& Action() const { return *_root; }
    GameActionType ActionType() const { return _root->actionType; }
    EOwnerType OwnerType() const;
    const std::vector<GameActionPtr>& RelativeGameActions() const { return _relativeGameActions; }
    const MoveActions& AllMoveGameActions() const { return *_allMoveGameActions; }
    std::vector<const GameAction*> GetChildrenActions() const { return GetChildren(*_root, *_allMoveGameActions); }

    // Runs on the battle's routines, and never completes if those are stopped. No wait has a time-out.
    void Execute(Completion onComplete) override;
    std::string ToString() const override;

private:
    Routine ProcessAtomicGameAction(PendingGameEventPtr keepAlive, Completion onComplete) const;
    Routine ProcessRelativeGameActions() const;
    Routine ProcessRootGameAction() const;
    Routine FinishGameAction() const;
    Routine WaitForAllUnitsPlayed() const;
    void UpdateUnitsStats() const;
    Pending<> Start(const GameActionPtr& action) const;

    GameActionPtr _root;
    std::vector<GameActionPtr> _relativeGameActions;
    MoveActionsPtr _allMoveGameActions;
    IBattle& _battle;
};

}  // namespace mg::battle
