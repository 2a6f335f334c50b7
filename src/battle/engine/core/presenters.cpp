/*
 * Gives access to a player's current model, and a text for the log that also works without one.
 */
#include "battle/engine/core/presenters.hpp"

#include <stdexcept>

#include "battle/engine/core/player_model.hpp"
#include "core/text/string_extensions.hpp"

namespace mg::battle {

// The reference is good only while this model is held; SetPlayerModel may release it.
PlayerModel& IPlayer::PlayerModel() const {
    if (!_playerModel) throw std::logic_error("The player has no model before the first game state");
    return *_playerModel;
}

std::string IPlayer::ToString() const {
    // Tests the pointer itself, because PlayerModel() would throw here.
    if (!_playerModel) return "Player";
    return fmt::format("Player #{} {}", _playerModel->placeNumber,
                       core::ToStringAll(_playerModel->units, [](const FieldUnit& unit) { return unit.alias; }));
}

}  // namespace mg::battle
