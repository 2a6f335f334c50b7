// The sounds of the battle's interface: the two toggles, clicks on units and the opponent's cards.
#pragma once

#include "battle/engine/core/battle_types.hpp"
#include "engine/scene/handle.hpp"

namespace mg::ui {
class ToggleButton;
}

namespace mg::battle {

class Unit;

// It listens for as long as it lives.
class BattleSounds : public Tracked {
public:
    BattleSounds(const BattleController& battle, ui::ToggleButton& autoMoveButton, ui::ToggleButton& x2GameSpeedButton);

private:
    void SubscribeToUnit(Unit& unit);
};

}  // namespace mg::battle
