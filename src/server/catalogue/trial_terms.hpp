// How the trials run: a cycle of three phases on the server's clock, the player's lives and points in each, the battles
// against the computer, and the safes that points open.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "server/catalogue/cards.hpp"

namespace mg::server {

class Catalogue;

// What a safe tier holds when it is opened: money, and a number of card upgrades to choose one at a time.
struct TrialSafe {
    int points = 0;  // that open it
    int gold = 0;
    int silver = 0;
    int picks = 0;
    int experience = 0;  // for the unit picked each time
};

struct TrialOpponent {
    std::string name;
    std::string location;
    Team team;
};

// What a range of places on the leader board earns.
struct TrialPlaceAward {
    int firstPlace = 1;
    int lastPlace = 1;
    int gold = 0;
    int silver = 0;
};

struct TrialTerms {
    // Reads trials.json. Throws DataError.
    static TrialTerms Load(const std::filesystem::path& directory, const Catalogue& catalogue);

    std::chrono::milliseconds Cycle() const { return running + closed + finished; }

    // Battles start while it runs; while closed the standings are settled; once finished the next one is awaited.
    std::chrono::milliseconds running{};
    std::chrono::milliseconds closed{};
    std::chrono::milliseconds finished{};
    std::string rule;  // in English, translated for the player
    int lives = 0;
    int winPoints = 0;
    int drawPoints = 0;
    std::chrono::milliseconds search{};  // until an opponent is found
    int offered = 0;                     // cards to choose an upgrade from
    std::vector<TrialSafe> safes;        // by rising points
    std::vector<TrialOpponent> opponents;
    std::vector<TrialPlaceAward> placeAwards;
};

}  // namespace mg::server
