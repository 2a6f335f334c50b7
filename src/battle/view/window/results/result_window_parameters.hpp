// What the result windows are opened with. OnClose runs after the safe has been opened and the window has closed.
#pragma once

#include <functional>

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

}  // namespace mg::battle
