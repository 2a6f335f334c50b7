// All that the steps of a move may ask of the battle around them.
#pragma once

#include <vector>

#include "battle/engine/core/battle_types.hpp"
#include "engine/async/routine.hpp"

namespace mg::battle {

class IPendingGameEvent;
class IUnitPresenter;

// Whatever implements it is also Tracked.
class IBattle {
public:
    virtual ~IBattle() = default;

    virtual battle::BattleLogic& BattleLogic() const = 0;
    // Null for an empty or unknown place.
    virtual IUnitPresenter* GetUnitPresenter(int unitPlaceNumber) const = 0;
    virtual std::vector<IUnitPresenter*> GetUnitPresenters() const = 0;

    // The first step runs inside the call. A state restore stops the routine, and an error in it starts one.
    virtual RoutineHandle StartCoroutine(Routine routine) = 0;
    // Each plays what was prepared and calls back at its end, or at once if there is nothing to play.
    virtual void FinishUnitAction(int unitPlace, Completion onComplete) = 0;
    virtual void FinishSpellAction(int spellNumber, Completion onComplete) = 0;

    // The gate: an action opens it when it starts, and completes only while it is open.
    virtual bool CanProcessNextGameAction() const = 0;
    virtual void StartProcessGameActionCommand(const IPendingGameEvent& command) = 0;

    virtual void OnPossibleMovesInternalGameAction(const GameAction& gameAction, bool isMovePerHuman) = 0;
    virtual void PlayerReceivedTurnAndCanMakeMoves() = 0;
    virtual void ServerMadeMoveForHuman() = 0;
};

}  // namespace mg::battle
