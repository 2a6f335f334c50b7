// The challenge's rules: how long a run lasts, the ladders of checkpoints at each difficulty with their awards and
// opponents, the boosters and the packs of coins for gold.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "protocol/modes/challenge_fwd.hpp"

namespace mg::server {

class Catalogue;

struct ChallengeCheckpoint {
    protocol::challenge::ChallengeCheckpointType type{};
    int gold = 0;
    int silver = 0;
    int gems = 0;
    int coins = 0;
    int unitExperience = 0;  // for each unit that fought
    // The opponent: its cards' level, how many units it fields, and what each of them gains on top.
    int enemyLevel = 1;
    int enemyUnits = 4;
    int enemySpells = 0;
    int attackBuff = 0;
    int healthBuff = 0;
};

struct ChallengeDifficulty {
    std::vector<ChallengeCheckpoint> checkpoints;  // the first is number 1
    int costPercent = 100;                         // of the boosters' prices
};

// Its title and description are English texts, which go out in the player's language; the description's {0} is
// the value.
struct ChallengeBooster {
    std::string name;
    protocol::challenge::ChallengeProductEffect effect{};
    int cost = 0;   // coins for each card, at 100 percent
    int value = 0;  // points of health or attack, or a share of health in percent
    std::string title;
    std::string description;
};

struct CoinPack {
    int coins = 0;
    int gold = 0;
};

struct ChallengeTerms {
    // Reads challenge.json. Throws DataError.
    static ChallengeTerms Load(const std::filesystem::path& directory, const Catalogue& catalogue);

    // From 1.
    const ChallengeDifficulty& Difficulty(int number) const;
    int LastDifficulty() const { return int(difficulties.size()); }

    std::chrono::milliseconds runLength{};
    std::chrono::milliseconds pause{};  // between the end of one run and the start of the next
    int firstCoins = 0;                 // for a player who meets the challenge
    std::vector<ChallengeDifficulty> difficulties;
    std::vector<ChallengeBooster> boosters;
    std::vector<CoinPack> coinPacks;
    int madeUpPlayers = 0;  // in the top besides the player
};

}  // namespace mg::server
