/*
 * Builds one side of a battle from the game state and keeps its mana, turn, possible moves and
 * secrets. Mana, the permission to give up and the secrets announce their changes; the active flag
 * and the possible moves are only logged, so whoever sets them must tell others.
 */
#include "battle/engine/core/player_model.hpp"

#include <algorithm>

#include "core/logging/proto_extensions.hpp"
#include "core/reactive/user_property.hpp"
#include "protocol/table/table.hpp"

namespace mg::battle {

PlayerModel::PlayerModel(bool isHuman, const PlayerState& playerState, const PlaceInfo& placeInfo,
                         const GameState& gameState)
    : playerId(placeInfo.playerInfo->id),
      name(placeInfo.playerInfo->name),
      placeNumber(placeInfo.placeNumber),
      heroModel(HeroModel::Create(*playerState.heroState)),
      cardBackId(playerState.cardBackId),
      isFirstMovingPlayer(playerState.playerPlace == gameState.gameConsts->firstMovePlace),
      _isHuman(isHuman),
      _mana(playerState.mana) {
    for (const SpellCardState& card : playerState.spellHandStates) spellHand.push_back(ToModel(card));
    // Filled directly and not through AddSecret: these secrets were in play already, and nobody
    // can have subscribed yet.
    for (const SpellCardState& card : playerState.spellSecretStates) _activeSpellSecrets.push_back(ToModel(card));

    const bool hasTurn = playerState.playerPlace == gameState.currentTurnPlace;
    // The state carries one set of possible moves, which belongs to the player whose turn it is.
    // The other player gets null.
    SetPossibleMoves(hasTurn ? gameState.possibleMoves.Share() : nullptr);
    SetActive(hasTurn);
}

void PlayerModel::SetMana(int mana) {
    core::SetValueAndNotifyChanged(_mana, mana, OnManaChanged);
}

void PlayerModel::SetActive(bool isActive) {
    LogInfo("Player {}: IsActive {} -> {}", name, core::ToText(_isActive), core::ToText(isActive));
    _isActive = isActive;
}

void PlayerModel::SetGiveUpAllowedForHuman(bool isAllowed) {
    core::SetValueAndNotifyChanged(_isGiveUpAllowedForHuman, isAllowed, OnGiveUpAllowedForHumanChanged);
}

void PlayerModel::SetPossibleMoves(PossibleMovesPtr possibleMoves) {
    // Has to come before the move below, which leaves the argument empty.
    LogInfo("[POSSIBLE_MOVES] Player {} PossibleMoves: {} -> {}", name, core::ProtoToString(_possibleMoves),
            core::ProtoToString(possibleMoves));
    _possibleMoves = std::move(possibleMoves);
}

void PlayerModel::AddSecret(const SpellStatePtr& secret) {
    _activeSpellSecrets.push_back(secret);
    // The secret is in the list by now, so a handler that reads ActiveSpellSecrets finds it.
    OnSecretAdded.Raise(secret);
}

void PlayerModel::RemoveSecret(const SpellStatePtr& secret) {
    const SpellStatePtr given = secret;  // the argument may be the very entry that goes
    // Compares numbers and not pointers, since the caller may hold another model of the same card.
    // If no number matches, nothing is removed or raised.
    const auto found = std::ranges::find(_activeSpellSecrets, given->cardNumber, &SpellCardStateModel::cardNumber);
    if (found == _activeSpellSecrets.end()) return;
    _activeSpellSecrets.erase(found);
    // Raised after the erase, so handlers see the list without the card.
    OnSecretRemoved.Raise(given);
}

}  // namespace mg::battle
