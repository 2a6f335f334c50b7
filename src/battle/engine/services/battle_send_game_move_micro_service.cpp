/*
 * Builds the human's moves and hands them to GameService. The methods for single actions fill a
 * GameAction, one overload of SendGameMove wraps it in a GameMove, and the other is the common
 * exit that logs, sends and raises OnGameMoveSent. Refusals come back through GameMoveError and
 * are passed on after a check of the table. Init has to run before any send: until then the table
 * and party ids are 0 and no refusal is heard.
 */
#include "battle/engine/services/battle_send_game_move_micro_service.hpp"

#include "battle/engine/battle_presentation.hpp"
#include "battle/engine/table/game_service.hpp"
#include "core/logging/log_service.hpp"
#include "core/logging/proto_extensions.hpp"
#include "protocol/table/battle.hpp"

namespace mg::battle {
namespace {

using enum GameActionType;

const core::LogService kLog("BATTLE/SEND_GAME_MOVE_SERVICE");

}  // namespace

BattleSendGameMoveMicroService::BattleSendGameMoveMicroService(IPlayerPresenter& humanPlayer, GameService& gameService)
    : _humanPlayer(&humanPlayer), _gameService(&gameService) {}

void BattleSendGameMoveMicroService::SendAttackTargetsGameMove(int unitPlaceNumber, const PlaceNumbers& targets) {
    SendGameMove({.actionType = UNIT_ATTACK, .selectedUnitPlace = unitPlaceNumber, .targetUnitPlaces = targets});
}

void BattleSendGameMoveMicroService::SendUseUnitAbilityGameMove(int unitPlaceNumber, const PlaceNumbers& targets) {
    SendGameMove({.actionType = UNIT_ABILITY, .selectedUnitPlace = unitPlaceNumber, .targetUnitPlaces = targets});
}

void BattleSendGameMoveMicroService::SendUseCardGameMove(int cardNumber, const PlaceNumbers& targets) {
    // Made first: the throw may clear the selection that the targets belong to.
    const GameAction action{.actionType = USE_SPELL, .targetUnitPlaces = targets, .selectedSpellNumber = cardNumber};
    _humanPlayer->ThrowHumanSpellCard(cardNumber);
    SendGameMove(action);
}

void BattleSendGameMoveMicroService::SendUseHeroAbilityGameMove(const PlaceNumbers& targets) {
    SendGameMove({.actionType = HERO_ABILITY, .targetUnitPlaces = targets});
}

void BattleSendGameMoveMicroService::SendGiveUpGameMove() {
    SendGameMove({.actionType = GIVE_UP});
}

void BattleSendGameMoveMicroService::SendEndTurnGameMove() {
    SendGameMove({.actionType = END_TURN});
}

void BattleSendGameMoveMicroService::SendAnimationFinishedGameMove() {
    kLog.LogDebug("Sending AnimationFinished GameMove");
    // Goes directly to the GameMove overload, so the message carries the flag and no action.
    SendGameMove({.isAnimationFinished = true});
}

void BattleSendGameMoveMicroService::SendGameMove(const GameAction& gameAction) {
    // gameActions is a member of GameMove, which makes this a call to the other overload and not
    // to itself.
    SendGameMove({.gameActions = {gameAction}});
}

void BattleSendGameMoveMicroService::SendGameMove(const GameMove& gameMove) {
    kLog.LogDebug("Sending game move: {}", core::ProtoToString(gameMove));
    _gameService->SendGameMove(TableId(), PartyId(), gameMove);
    // Raised after the service has taken the move. The argument is often a temporary of the
    // calling method, so a subscriber that needs it later must copy it.
    OnGameMoveSent.Raise(gameMove);
}

void BattleSendGameMoveMicroService::SubscribeToEvents() {
    _gameService->GameMoveError.Subscribe(this, &BattleSendGameMoveMicroService::HandleGameMoveError);
}

void BattleSendGameMoveMicroService::HandleGameMoveError(const protocol::table::GameMoveError& error) {
    // GameService reports refusals for any table: with table 5 served here, an error for table 7
    // stops at this line.
    if (error.tableId != TableId()) return;
    kLog.LogDebug("GameMoveError");
    OnGameMoveError.Raise(error);
}

}  // namespace mg::battle
