// The menu inside a battle: giving up, and back to the battle. The battle goes on behind it.
#pragma once

#include "engine/scene/component.hpp"

namespace mg::ui {
class LockItemManager;
}

namespace mg::battle {

class BattleWindow;
class Player;

class BattleMenu : public Component {
public:
    bool IsShown() const { return Object().Active(); }
    void Show(bool forceDisableGiveUpButton);
    void Close();

private:
    void OnGiveUpButtonPressed();
    void UpdateGiveUpButtonState();

    Handle<ui::LockItemManager> _giveUp;
    Handle<BattleWindow> _battleWindow;
    Handle<Player> _humanPlayer;

    bool _forceDisableGiveUpButton = false;
    Subscription _giveUpAllowedChanged;
};

}  // namespace mg::battle
