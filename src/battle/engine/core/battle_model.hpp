// The client's picture of one battle. The battle logic writes it; everything else reads it.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/engine/core/player_model.hpp"

namespace mg::battle {

// The turn in progress.
class BattleState {
public:
    // Raised each time the move is marked as completed, also if it was before.
    Event<> OnPlayerMoveCompleted;

    // True while no move of the human is awaited.
    bool IsPlayerMoveCompleted() const { return _isPlayerMoveCompleted; }
    void SetPlayerMoveCompleted(bool isCompleted);

    // Null and 0 between turns.
    IPlayer* ActivePlayer() const { return _activePlayer; }
    int CurrentTurnPlace() const { return _currentTurnPlace; }
    void SetCurrentPlayer(IPlayer* player);
    void ClearCurrentPlayer() { SetCurrentPlayer(nullptr); }

    // A card is listed while its use is being shown. One that was destroyed meanwhile does not count.
    std::vector<Handle<ISpellCard>> cardsInUse;
    bool IsPlayingCard() const;

private:
    bool _isPlayerMoveCompleted = false;
    Handle<IPlayer> _activePlayer;
    int _currentTurnPlace = 0;
};

// The two presenters of a battle, which serve every game state in turn.
struct PlayerFactory {
    Handle<IPlayer> humanPlayer;
    Handle<IPlayer> opponentPlayer;

    IPlayer& Create(const PlayerModel& model) const { return model.IsHuman() ? *humanPlayer : *opponentPlayer; }
};

class BattleModel {
public:
    BattleModel(PlayerFactory playerFactory, bool isAutoMoveAvailable);

    // Builds the players and their units anew. Throws unless the state holds the human and one opponent, both seated.
    void InitFromGameState(const GameStateInfo& gameStateInfo, const TableInfo& tableInfo, const GameState& gameState);

    // In the order of the game state; empty before the first.
    const std::vector<Handle<IPlayer>>& Players() const { return _players; }
    // Both sides' units on the field, as they are now.
    std::vector<FieldUnit> AllUnits() const;
    bool IsAutoMoveAvailable() const { return _isAutoMoveAvailable; }

    BattleState battleState;
    bool isTutorial = false;
    bool isArena = false;
    bool isAdventure = false;
    bool isChallenge = false;
    std::int64_t tableId = 0;
    std::int64_t partyId = 0;
    int playerPlace = 0;  // the human's seat
    int roundNumber = 0;
    int maxRoundCount = 0;

private:
    void CreateModels(const GameState& gameState, const TableInfo& tableInfo);

    PlayerFactory _playerFactory;
    bool _isAutoMoveAvailable;
    std::vector<Handle<IPlayer>> _players;
};

// Null if the table has no such seat.
const PlaceInfo* FindPlaceInfo(const TableInfo& tableInfo, int placeNumber);

}  // namespace mg::battle
