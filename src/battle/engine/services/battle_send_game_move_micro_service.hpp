// Sends the human's moves, each at once, and passes on the server's refusals.
#pragma once

#include "battle/engine/core/battle_types.hpp"
#include "battle/engine/services/simple_battle_micro_service.hpp"
#include "engine/scene/event.hpp"

namespace mg::battle {

class IPlayerPresenter;

class BattleSendGameMoveMicroService final : public SimpleBattleMicroService {
public:
    BattleSendGameMoveMicroService(IPlayerPresenter& humanPlayer, GameService& gameService);

    Event<const GameMove&> OnGameMoveSent;
    // Only those of this table.
    Event<const protocol::table::GameMoveError&> OnGameMoveError;

    void SendAttackTargetsGameMove(int unitPlaceNumber, const PlaceNumbers& targets);
    void SendUseUnitAbilityGameMove(int unitPlaceNumber, const PlaceNumbers& targets);
    // Also starts the card's throw on the screen.
    void SendUseCardGameMove(int cardNumber, const PlaceNumbers& targets);
    void SendUseHeroAbilityGameMove(const PlaceNumbers& targets);
    void SendGiveUpGameMove();
    void SendEndTurnGameMove();
    // Tells the server that its last move has been played out.
    void SendAnimationFinishedGameMove();

    void SendGameMove(const GameAction& gameAction);
    void SendGameMove(const GameMove& gameMove);

private:
    void SubscribeToEvents() override;
    void HandleGameMoveError(const protocol::table::GameMoveError& error);

    Handle<IPlayerPresenter> _humanPlayer;
    Handle<GameService> _gameService;
};

}  // namespace mg::battle
