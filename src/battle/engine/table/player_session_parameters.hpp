// One player's session parameters in one battle. They follow the server for as long as this object lives.
#pragma once

#include <cstdint>

#include "battle/engine/core/battle_types.hpp"
#include "battle/engine/table/session_parameters.hpp"

namespace mg::battle {

// The server makes this player's moves.
struct SessionParameterAutoMove final : SessionParameter<bool> {
    static constexpr const char* SESSION_PARAMETER_NAME_PLAYER_AUTO_MOVE = "player_automove";

    explicit SessionParameterAutoMove(const core::LogService& logService)
        : SessionParameter(SESSION_PARAMETER_NAME_PLAYER_AUTO_MOVE, false, logService) {}
};

// The player watches at double speed. Only the server reads it.
struct SessionParameterBotSpeed final : SessionParameter<bool> {
    static constexpr const char* SESSION_PARAMETER_NAME_BOT_SPEED = "bot_speed";

    explicit SessionParameterBotSpeed(const core::LogService& logService)
        : SessionParameter(SESSION_PARAMETER_NAME_BOT_SPEED, false, logService) {}
};

class PlayerSessionParameters : public Tracked {
public:
    // The player has its model already, and owns this object.
    PlayerSessionParameters(GameService& gameService, std::int64_t tableId, BattleLogic& battleLogic, IPlayer& player);

    SessionParameterAutoMove& AutoMove() { return _autoMove; }
    const SessionParameterAutoMove& AutoMove() const { return _autoMove; }
    SessionParameterBotSpeed& BotSpeed() { return _botSpeed; }
    const SessionParameterBotSpeed& BotSpeed() const { return _botSpeed; }

    void InitSessionParameters(const protocol::List<Parameter>& parameters) {
        _sessionParameters.InitSessionParameters(parameters);
    }
    // Stops following the server ahead of the destructor.
    void Unbind() { Expire(); }

private:
    void HandlePlayerSessionParameterChanged(int placeNumber, const std::string& name, const Parameter& parameter);
    void HandleAutoMoveChanged();

    BattleLogic& _battleLogic;
    IPlayer& _player;
    core::LogService _logService;
    SessionParameterAutoMove _autoMove{_logService};
    SessionParameterBotSpeed _botSpeed{_logService};
    SessionParameters _sessionParameters;
};

}  // namespace mg::battle
