// Ties the auto-move and the double-speed toggle to the battle. Each listens for as long as it lives.
#pragma once

#include "battle/engine/core/battle_types.hpp"
#include "engine/scene/handle.hpp"

namespace mg::ui {
class ToggleButton;
}

namespace mg::battle {

class AutoMoveChangeService : public Tracked {
public:
    AutoMoveChangeService(BattleController& battleController, ui::ToggleButton& autoMoveToggleButton);

    // Shows the human's setting, without asking the server for it again.
    void Start();

private:
    void OnAutoMoveEnabledChanged(bool isEnabled);

    Handle<BattleController> _battleController;
    Handle<ui::ToggleButton> _autoMoveToggleButton;
    bool _isChangingValue = false;
};

class GameSpeedChangeService : public Tracked {
public:
    // Time scales.
    static constexpr float GameSpeedUnscaled = 1;
    static constexpr float GameSpeedNormal = 1.5f;
    static constexpr float GameSpeedX2 = 2.25f;

    GameSpeedChangeService(BattleController& battleController, ui::ToggleButton& x2GameSpeedToggleButton);
    // Leaves the game at its own speed.
    ~GameSpeedChangeService() override;

    // Applies the stored setting, and tells the server.
    void Start();
    static void ChangeGameSpeed(float gameSpeed);

private:
    void OnX2GameSpeedEnabledChanged(bool isEnabled);

    Handle<BattleController> _battleController;
    Handle<ui::ToggleButton> _x2GameSpeedToggleButton;
    bool _isChangingValue = false;
};

}  // namespace mg::battle
