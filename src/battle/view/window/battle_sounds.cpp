/*
 * Turns events of the battle's interface into sounds. The constructor makes the subscriptions,
 * each bound to this object, and the handlers choose a sound and pass it to the service. That
 * service is held by reference, so it has to outlive this object.
 */
#include "battle/view/window/battle_sounds.hpp"

#include "app/sound/sound_service.hpp"
#include "battle/engine/core/battle_logic.hpp"
#include "battle/engine/core/player_model.hpp"
#include "battle/view/units/place/unit_place.hpp"
#include "ui/kit/toggle_button.hpp"

namespace mg::battle {

using app::SoundId;

BattleSounds::BattleSounds(app::ISoundService& soundService, const std::vector<UnitPlace*>& unitPlaces,
                           BattleLogic& battleLogic, ui::ToggleButton& autoMoveButton,
                           ui::ToggleButton& x2GameSpeedButton)
    : _soundService(soundService) {
    autoMoveButton.OnActiveChanged.Subscribe(this, [this](bool isActive) {
        _soundService.PlaySound(isActive ? SoundId::GameplayAutoMoveEnabled : SoundId::GameplayAutoMoveDisabled);
    });
    x2GameSpeedButton.OnActiveChanged.Subscribe(this, [this](bool isActive) {
        _soundService.PlaySound(isActive ? SoundId::GameplayX2GameSpeedEnabled : SoundId::GameplayX2GameSpeedDisabled);
    });
    // The places are empty while the window is made, so each is followed for every unit that it will receive.
    for (UnitPlace* place : unitPlaces) {
        // A unit that already stands here had its assignment before this subscription, so it is
        // followed directly; later ones come through the event.
        if (Unit* unit = place->GetUnit()) SubscribeToUnit(*unit);
        place->OnUnitAssignedToPlace.Subscribe(this, &BattleSounds::SubscribeToUnit);
    }
    battleLogic.OnThrowSpellCard.Subscribe(this, [this](IPlayer& player, const SpellStatePtr&, bool isSecret, int) {
        // The human's own cards are silent here. For the opponent's, a secret card sounds
        // different from an open one.
        if (player.PlayerModel().IsHuman()) return;
        _soundService.PlaySound(isSecret ? SoundId::GameplayThrowOpponentSecretCard
                                         : SoundId::GameplayThrowOpponentCard);
    });
}

void BattleSounds::SubscribeToUnit(Unit& unit) {
    unit.OnUnitClick.Subscribe(this, [this](Unit&) { _soundService.PlaySound(SoundId::GameplayUnitClick); });
}

}  // namespace mg::battle
