// The sounds of the battle's interface: the two toggles, clicks on units and the opponent's cards.
#pragma once

#include <vector>

#include "battle/engine/core/battle_types.hpp"
#include "engine/scene/handle.hpp"

namespace mg::app {
class ISoundService;
}

namespace mg::ui {
class ToggleButton;
}

namespace mg::battle {

class Unit;
class UnitPlace;

// It listens for as long as it lives.
class BattleSounds : public Tracked {
public:
    BattleSounds(app::ISoundService& soundService, const std::vector<UnitPlace*>& unitPlaces, BattleLogic& battleLogic,
                 ui::ToggleButton& autoMoveButton, ui::ToggleButton& x2GameSpeedButton);

private:
    void SubscribeToUnit(Unit& unit);

    app::ISoundService& _soundService;
};

}  // namespace mg::battle
