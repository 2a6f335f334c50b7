// What the result windows are opened with. OnClose runs after the safe has been opened and the window has closed.
#pragma once

#include <functional>

#include <vector>

#include "battle/view/window/results/mode_results.hpp"
#include "challenge/net/data/challenge_card_data.hpp"
#include "protocol/modes/adventure.hpp"

namespace mg::battle {

struct AdventureResultWindowParameters {
    protocol::adventure::BattleResultNotify Result{};
    bool isBattlePassed = false;  // won for the first time
    std::function<void()> OnClose{};
};

struct TutorialResultWindowParameters {
    protocol::adventure::TutorialResultNotify Result{};
    std::function<void()> OnClose{};
};

struct ArenaResultWindowParameters {
    protocol::arena::GameArenaResultNotify ArenaResult{};
    std::function<void()> OnClose{};
};

struct ChallengeBattleResultWindowParameters {
    protocol::challenge::ChallengeBattleResultNotify BattleResult{};
    // Copies of the user deck's lists after the battle: the records are shared, the lists the window's own.
    challenge::ChallengeCards UnitsLeftInDeck;
    challenge::ChallengeCards SpellsLeftInDeck;
    std::function<void()> OnClose{};
};

}  // namespace mg::battle
