// What a battle offers of other features. There is one for the run, in World::Local; an empty hook is a missing
// feature.
#pragma once

#include <functional>
#include <string>

#include "battle/engine/core/battle_types.hpp"

namespace mg::battle {

// What a challenge deck adds to one of its units.
struct ChallengeBuffs {
    int attack = 0;
    int maxHealth = 0;
};

struct BattleHooks {
    // Opens the card's window for reading only. The unit is not a hidden one.
    std::function<void(const UnitCardStateModel& unit, ChallengeBuffs buffs)> showUnitInformation;
    // From the user's or the enemy's deck; no buffs for a unit that is not in it.
    std::function<ChallengeBuffs(const std::string& unitName, bool isUserUnit)> findChallengeBuffs;
    // Starts the feedback mail.
    std::function<void()> shareLog;
};

}  // namespace mg::battle
