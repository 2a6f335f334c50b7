// The menu inside a battle: the settings, giving up, feedback, and back to the battle. The battle goes on behind it.
#pragma once

#include "engine/scene/component.hpp"

namespace mg::app {
class ISoundService;
}

namespace mg::ui {
class LockItemManager;
}

namespace mg::battle {

class BattleWindow;
class Player;

// The settings tab, which the account's settings install in the world (World::Provide). Without one the menu has none.
class ISettingsFragment {
public:
    virtual ~ISettingsFragment() = default;
    // Builds the tab below the object, once for each menu.
    virtual void Init(SceneObject& tab) = 0;
};

// Saves the log and offers it by mail with the player's own words; installed like the settings tab.
class ILogSaverAndSender {
public:
    virtual ~ILogSaverAndSender() = default;
    virtual void ShareLog() = 0;
};

class BattleMenu : public Component {
public:
    bool IsShown() const { return Object().Active(); }
    void Show(bool forceDisableGiveUpButton);
    void Close();

private:
    void OnAwake() override;
    void OnGiveUpButtonPressed();
    void OnSendFeedbackButtonPressed();
    void UpdateGiveUpButtonState();

    Handle<SceneObject> _settingsFragment;
    Handle<SceneObject> _sendFeedback;  // shown only if the log can be sent
    Handle<ui::LockItemManager> _giveUp;
    Handle<BattleWindow> _battleWindow;
    Handle<Player> _humanPlayer;

    bool _forceDisableGiveUpButton = false;
    app::ISoundService* _soundService = nullptr;
    Subscription _giveUpAllowedChanged;
};

}  // namespace mg::battle
