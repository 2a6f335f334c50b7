// How a game mode starts a battle. It hears of the end through its entry in Routes::referees.
#pragma once

#include <chrono>

#include "server/frame/call.hpp"

namespace mg::server {

constexpr std::chrono::seconds kTurnTime{60};

struct Match {
    TableTerms terms;
    Team human;
    Team computer;
    bool humanMovesFirst = true;
    bool tutorial = false;
};

// Takes the place of any battle that the player has running, and pushes the come-up that opens the battle window.
// The mode sends its own answer first.
void StartBattle(Call& call, const Match& match);

// Ends the running battle at once, as if this seat had won it. For tests.
void DecideBattle(Call& call, bool humanWins);

}  // namespace mg::server
