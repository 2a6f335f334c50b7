// One side of a battle. It is made anew from every game state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/engine/core/card_models.hpp"
#include "battle/engine/core/game_timer.hpp"
#include "battle/engine/core/presenters.hpp"

namespace mg::battle {

class PlayerModel {
public:
    // Throws if the player's info, the hero or the game's constants are missing.
    PlayerModel(bool isHuman, const PlayerState& playerState, const PlaceInfo& placeInfo, const GameState& gameState);

    Event<int> OnManaChanged;
    Event<const SpellStatePtr&> OnSecretAdded;
    Event<const SpellStatePtr&> OnSecretRemoved;
    Event<bool> OnGiveUpAllowedForHumanChanged;

    bool IsHuman() const { return _isHuman; }

    int Mana() const { return _mana; }
    void SetMana(int mana);
    // True during this player's turn.
    bool IsActive() const { return _isActive; }
    void SetActive(bool isActive);
    bool IsGiveUpAllowedForHuman() const { return _isGiveUpAllowedForHuman; }
    void SetGiveUpAllowedForHuman(bool isAllowed);
    // May be null.
    const PossibleMovesPtr& PossibleMoves() const { return _possibleMoves; }
    void SetPossibleMoves(PossibleMovesPtr possibleMoves);

    const std::vector<SpellStatePtr>& ActiveSpellSecrets() const { return _activeSpellSecrets; }
    void AddSecret(const SpellStatePtr& secret);
    // Removes the first with the same card number, if there is one, and announces the card that was given.
    void RemoveSecret(const SpellStatePtr& secret);

    std::int64_t playerId;
    std::string name;
    int placeNumber;  // the seat at the table
    HeroModel heroModel;
    int cardBackId;
    bool isFirstMovingPlayer;
    std::vector<FieldUnit> units;                   // the dead leave at the end of a move
    std::vector<UnitStatePtr> unitCardStateModels;  // the dead stay
    std::vector<SpellStatePtr> spellHand;
    GameTimer moveTimer;

private:
    bool _isHuman;
    int _mana;
    bool _isActive = false;
    bool _isGiveUpAllowedForHuman = false;
    PossibleMovesPtr _possibleMoves;
    std::vector<SpellStatePtr> _activeSpellSecrets;
};
using IPlayerModel = PlayerModel;

}  // namespace mg::battle
