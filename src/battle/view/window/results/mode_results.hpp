// What the battle asks of the game modes that come after it: the arena, the trials and the challenge. Each mode that
// is there installs its part in the world (World::Provide); without it, no such result ever comes.
#pragma once

#include "engine/scene/event.hpp"
#include "protocol/modes/arena.hpp"
#include "protocol/modes/challenge.hpp"
#include "protocol/modes/trial.hpp"

namespace mg::challenge {
class IChallengeState;
}

namespace mg::battle {

// The challenge run's state, as the current hub's challenge service keeps it. Null where there is none.
challenge::IChallengeState* ChallengeRunState();

// The results that end a battle of those modes, as their services hear them.
class IModeBattleResults {
public:
    virtual ~IModeBattleResults() = default;

    Event<const protocol::arena::GameArenaResultNotify&> ArenaResultNotify;
    Event<const protocol::trial::GameTrialResultNotify&> TrialBattleResultNotify;
    // Raised after the challenge has taken the result into its state.
    Event<const protocol::challenge::ChallengeBattleResultNotify&> OnBattleResultReceived;
};

}  // namespace mg::battle
