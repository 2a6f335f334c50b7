/*
 * Ties the auto-move and bot-speed settings to one player at one table. Requested changes leave
 * through the delegate, which adds the table id and calls GameService. Values from the server
 * arrive through the BattleLogic event, are filtered by place number and end in the matching
 * setting.
 */
#include "battle/engine/table/player_session_parameters.hpp"

#include "battle/engine/core/battle_logic.hpp"
#include "battle/engine/table/game_service.hpp"
#include "core/logging/proto_extensions.hpp"

namespace mg::battle {

// Members are built in the order of their declaration, so _logService is ready before the settings
// and the registry that keep a reference to it. It has to stay declared above them.
PlayerSessionParameters::PlayerSessionParameters(GameService& gameService, std::int64_t tableId,
                                                 BattleLogic& battleLogic, IPlayer& player)
    : _battleLogic(battleLogic),
      _player(player),
      _logService(fmt::format("SESSION_PARAMS Player#{}", player.PlayerModel().placeNumber)),
      _sessionParameters(
          [service = Handle(&gameService), tableId](const Parameter& parameter) {
              service->SetPlayerSessionParameterRequest(tableId, parameter);
          },
          _logService) {
    // Registration comes before any value is applied, since a name that is not registered is only
    // logged as an error.
    _sessionParameters.RegisterSessionParameter(_autoMove);
    _sessionParameters.RegisterSessionParameter(_botSpeed);
    _autoMove.OnValueChanged.Subscribe(this, &PlayerSessionParameters::HandleAutoMoveChanged);
    _battleLogic.OnPlayerSessionParameterChanged.Subscribe(
        this, &PlayerSessionParameters::HandlePlayerSessionParameterChanged);
}

void PlayerSessionParameters::HandlePlayerSessionParameterChanged(int placeNumber, const std::string& name,
                                                                  const Parameter& parameter) {
    if (placeNumber == _player.PlayerModel().placeNumber) _sessionParameters.ApplySessionParameter(name, &parameter);
}

// Switched off in the middle of a turn, it gives the human the moves that the server would have chosen from.
void PlayerSessionParameters::HandleAutoMoveChanged() {
    const PlayerModel& model = _player.PlayerModel();
    // The setting already holds its new value here, so true means that it was just switched on.
    // Without possible moves there is no choice to hand back.
    if (!model.IsHuman() || _autoMove.Value() || !model.PossibleMoves()) return;
    LogInfo("HandleAutoMoveChanged: restoring Human possible moves={}", core::ProtoToString(model.PossibleMoves()));
    _battleLogic.RestoreHumanPossibleMoves();
}

}  // namespace mg::battle
