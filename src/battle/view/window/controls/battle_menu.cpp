/*
 * Opens and closes the menu during a battle and passes its two buttons on to the battle window and
 * the log sender. While it is open, a subscription to the player model keeps the lock of the
 * give-up button up to date; closing ends that subscription. Both button handlers close the menu
 * before they act. The settings and feedback entries are switched once, on awaking, by whether the
 * world holds a service for them at that moment.
 */
#include "battle/view/window/controls/battle_menu.hpp"

#include "app/services/all_services.hpp"
#include "app/sound/sound_service.hpp"
#include "battle/engine/core/player_model.hpp"
#include "battle/view/players/player.hpp"
#include "battle/view/window/battle_window.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/world.hpp"
#include "engine/widgets/button.hpp"
#include "ui/kit/lock_item_manager.hpp"

namespace mg::battle {

MG_COMPONENT(BattleMenu, Component, _settingsFragment, _sendFeedback, _giveUp, _battleWindow, _humanPlayer, Show, Close,
             OnGiveUpButtonPressed, OnSendFeedbackButtonPressed);

void BattleMenu::OnAwake() {
    _soundService = app::AllServices::Find<app::ISoundService>();
    if (_settingsFragment) {
        auto* settings = World::Current().FindLocal<ISettingsFragment>();
        if (settings) settings->Init(*_settingsFragment);
        _settingsFragment->SetActive(settings != nullptr);
    }
    if (_sendFeedback) _sendFeedback->SetActive(World::Current().FindLocal<ILogSaverAndSender>() != nullptr);
}

void BattleMenu::Show(bool forceDisableGiveUpButton) {
    // Stored because a change of the permission works out the lock again while the menu is open.
    _forceDisableGiveUpButton = forceDisableGiveUpButton;
    Object().SetActive(true);
    if (_humanPlayer && _humanPlayer->HasPlayerModel()) {
        _giveUpAllowedChanged = _humanPlayer->PlayerModel().OnGiveUpAllowedForHumanChanged.Subscribe(
            [this](bool) { UpdateGiveUpButtonState(); });
    }
    // The event tells only of later changes, so the present permission is read here.
    UpdateGiveUpButtonState();
    if (_soundService) _soundService->PlaySound(app::SoundId::WindowManagerOpenWindow);
}

void BattleMenu::Close() {
    // Closing a hidden menu does nothing, so the sound is not played a second time.
    if (!IsShown()) return;
    _giveUpAllowedChanged = {};
    Object().SetActive(false);
    if (_soundService) _soundService->PlaySound(app::SoundId::WindowManagerCloseWindow);
}

void BattleMenu::UpdateGiveUpButtonState() {
    if (!_giveUp) return;
    const bool allowed =
        _humanPlayer && _humanPlayer->HasPlayerModel() && _humanPlayer->PlayerModel().IsGiveUpAllowedForHuman();
    // Without a player or a model, allowed is false and the button is locked. The forced flag
    // outweighs the model: forced and allowed still gives locked.
    const bool locked = _forceDisableGiveUpButton || !allowed;
    _giveUp->SetLocked(locked);
    if (auto* button = _giveUp->Object().Find<Button>()) button->interactable = !locked;
}

void BattleMenu::OnSendFeedbackButtonPressed() {
    Close();
    if (auto* logSaver = World::Current().FindLocal<ILogSaverAndSender>()) logSaver->ShareLog();
}

void BattleMenu::OnGiveUpButtonPressed() {
    Close();
    if (_battleWindow) _battleWindow->OnGiveUpButtonClicked();
}

}  // namespace mg::battle
