// A player's challenge run on the server's clock, and what its cards have been through.
#pragma once

#include <optional>
#include <string>

#include "server/catalogue/cards.hpp"
#include "server/store/records.hpp"

namespace mg::server {

class Call;
struct ChallengeCheckpoint;
struct ChallengeTerms;
struct UnitEntry;

// The player's record, brought up to the clock first: a run whose time is over closes, and after the pause a new one
// opens at the first difficulty with every card whole and the active deck's cards.
ChallengeRecord& ChallengeOf(Call& call);

// Whether the player's level opens the challenge.
bool ChallengeOpenTo(Call& call);

// Opens a new run now, whatever the clock says of the last one.
void StartRun(Call& call, ChallengeRecord& record);
// Closes the open run now; the next opens after the pause.
void CloseRun(Call& call, ChallengeRecord& record);

// A unit's health in the run: the collection's at the player's level, with the run's bonus, less its wounds.
int MaxHealthInRun(const UnitEntry& unit, int level, const ChallengeCardRecord& state);
int HealthInRun(const UnitEntry& unit, int level, const ChallengeCardRecord& state);

// The card's state in the run; a card that has been through nothing is whole.
ChallengeCardRecord StateOf(const ChallengeRecord& record, const std::string& name);

// The checkpoint that the run fights next.
const ChallengeCheckpoint& CheckpointOf(Call& call, const ChallengeRecord& record);

// The opponent at a checkpoint of a run: the same for the same player, run, difficulty and checkpoint.
Team EnemyAt(Call& call, const ChallengeRecord& record);

}  // namespace mg::server
