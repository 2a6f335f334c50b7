/*
 * Carries the player's clicks on two toggles to the battle controller, and sets the toggles from
 * known values without taking that for a click. Each service subscribes in its constructor, and
 * Start then brings the toggle in line. A flag is up while a service writes to its own toggle, and
 * the handler checks it. The speed service also drives the clock's time scale.
 */
#include "battle/view/window/controls/battle_toggles.hpp"

#include "app/settings/game_persistent_properties.hpp"
#include "battle/engine/battle_controller.hpp"
#include "engine/async/clock.hpp"
#include "engine/device/log.hpp"
#include "ui/kit/toggle_button.hpp"

namespace mg::battle {
namespace {

// Sets the toggle without hearing of it.
void SetQuietly(ui::ToggleButton& toggle, bool& isChangingValue, bool value) {
    // The flag must come down on both ways out. Left up after an exception, it would make the
    // handlers take each later click for a write of their own, and no request would go out.
    isChangingValue = true;
    try {
        toggle.SetActive(value);
    } catch (...) {
        isChangingValue = false;
        throw;
    }
    isChangingValue = false;
}

}  // namespace

AutoMoveChangeService::AutoMoveChangeService(BattleController& battleController,
                                             ui::ToggleButton& autoMoveToggleButton)
    : _battleController(&battleController), _autoMoveToggleButton(&autoMoveToggleButton) {
    autoMoveToggleButton.OnActiveChanged.Subscribe(this, &AutoMoveChangeService::OnAutoMoveEnabledChanged);
}

void AutoMoveChangeService::Start() {
    const bool autoMove = _battleController->FirstPlayer().AutoMove();
    LogInfo("Change AutoMove toggle: {}", autoMove);
    SetQuietly(*_autoMoveToggleButton, _isChangingValue, autoMove);
}

void AutoMoveChangeService::OnAutoMoveEnabledChanged(bool isEnabled) {
    if (_isChangingValue) return;
    _battleController->RequestHumanAutoMoveChange(isEnabled);
    LogInfo("Change AutoMove toggle: {}", isEnabled);
    SetQuietly(*_autoMoveToggleButton, _isChangingValue, isEnabled);
}

GameSpeedChangeService::GameSpeedChangeService(BattleController& battleController,
                                               ui::ToggleButton& x2GameSpeedToggleButton)
    : _battleController(&battleController), _x2GameSpeedToggleButton(&x2GameSpeedToggleButton) {
    x2GameSpeedToggleButton.OnActiveChanged.Subscribe(this, &GameSpeedChangeService::OnX2GameSpeedEnabledChanged);
}

GameSpeedChangeService::~GameSpeedChangeService() {
    // The scale belongs to the clock and not to this object, so 1.5 or 2.25 would otherwise
    // outlast the battle's toggle.
    ChangeGameSpeed(GameSpeedUnscaled);
}

void GameSpeedChangeService::Start() {
    // Goes through the click handler on purpose: a stored true sets the scale to 2.25, sends the
    // request and turns the toggle on.
    OnX2GameSpeedEnabledChanged(app::Settings().IsGameSpeedX2Enabled.GetValue());
}

void GameSpeedChangeService::ChangeGameSpeed(float gameSpeed) {
    Clock::Current().SetTimeScale(gameSpeed);
}

void GameSpeedChangeService::OnX2GameSpeedEnabledChanged(bool isEnabled) {
    app::Settings().IsGameSpeedX2Enabled.SetValue(isEnabled);
    ChangeGameSpeed(isEnabled ? GameSpeedX2 : GameSpeedNormal);
    // A quiet write may come back here as an event. Storing the setting and the scale again
    // changes nothing, but the request and another write to the toggle must not be repeated.
    if (_isChangingValue) return;
    _battleController->RequestBotSpeedChange(isEnabled);
    LogInfo("Change X2GameSpeed toggle: {}", isEnabled);
    SetQuietly(*_x2GameSpeedToggleButton, _isChangingValue, isEnabled);
}

}  // namespace mg::battle
