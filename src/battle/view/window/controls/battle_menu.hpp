// The menu inside a battle: settings, feedback and giving up. The battle goes on behind it.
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
    void OnSendFeedbackButtonPressed();
    void FollowHumanPlayerModel();
    void UpdateGiveUpButtonState();

    Handle<ui::LockItemManager> _giveUp;
    Handle<SceneObject> _sendFeedback;
    Handle<BattleWindow> _battleWindow;
    Handle<Player> _humanPlayer;

    bool _forceDisableGiveUpButton = false;
    Subscription _gameStateInitialized;
    Subscription _giveUpAllowedChanged;
};

}  // namespace mg::battle
