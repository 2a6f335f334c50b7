// The base of the items that make one call into the battle and complete as soon as its gate is open.
#pragma once

#include <chrono>

#include "battle/engine/pipeline/battle.hpp"
#include "battle/engine/pipeline/pending_game_event.hpp"
#include "engine/scene/handle.hpp"

namespace mg::battle {

class SimpleGameEvent : public IPendingGameEvent {
public:
    explicit SimpleGameEvent(IBattle& battle) : _battle(&battle) {}

    // Throws while an earlier call has not completed.
    void Execute(Completion onComplete) final;

protected:
    IBattle& Battle() const { return *_battle; }
    BattleLogic& Logic() const { return _battle->BattleLogic(); }

private:
    virtual void Play() = 0;
    // Real time that must pass before the gate is looked at.
    virtual std::chrono::milliseconds Delay() const { return {}; }

    Routine CompleteAction(PendingGameEventPtr keepAlive, std::chrono::milliseconds delay);
    void Complete();

    Handle<IBattle> _battle;
    Completion _onCompleteAction;
};

}  // namespace mg::battle
