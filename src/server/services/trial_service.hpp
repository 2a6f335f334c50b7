// The trials: a contest that runs in a cycle on the server's clock, with a few lives, points for battles against the
// computer, and safes that open card upgrades.
#pragma once

#include <cstdint>

#include "protocol/modes/trial.hpp"
#include "server/frame/call.hpp"

namespace mg::server {

// Where the trials' cycle stands at a moment.
struct TrialPhase {
    std::int64_t number = 0;  // of the trial, counted through the cycles
    protocol::trial::TrialStatus status{};
    Duration untilClose{};  // each to its next occurrence, and so never 0
    Duration untilFinish{};
    Duration untilStart{};
};

TrialPhase PhaseAt(const Content& content, const Switches& switches, Time now);

// The player's record brought to the running trial: a new trial gives back the lives and starts from no points.
TrialRecord& TrialStanding(Call& call);

// The safe is ready; pushed as it would be after a battle.
void MakeTrialSafeReady(Call& call, int tier);

}  // namespace mg::server
