// Applies what the server reports to the model, calls the presenters and announces it. The rules are the server's.
//
// An operation on a place without a unit does nothing. One that contradicts the model throws: an unknown seat, a card
// that is not in the hand, a unit that cannot be revealed or brought back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "battle/engine/core/battle_model.hpp"
#include "protocol/table/table.hpp"

namespace mg::battle {

// A unit's numbers after a step.
struct UnitStats {
    int attackValue = 0;
    int healthValue = 0;  // counts only if there is no delta
    int maxHealthValue = 0;
    int healthDelta = 0;
};

class BattleLogic {
public:
    explicit BattleLogic(BattleModel& battleModel) : _battleModel(battleModel) {}
    BattleLogic(const BattleLogic&) = delete;

    Event<IPlayer&> OnPlayerEndTurn;
    Event<IPlayer&> OnHumanPossibleMovesChanged;
    Event<IPlayer&> OnHumanPossibleMovesRestored;
    Event<IPlayer&> OnPlayerMoveTimerStarted;
    Event<IPlayer&> OnPlayerMoveTimerStopped;
    Event<IPlayer&, const PlaceNumbers&> OnUseHeroAbility;
    Event<IPlayer&, const SpellStatePtr&, bool /*isSecret*/, int /*playerMana*/> OnThrowSpellCard;
    Event<int /*placeNumber*/, const std::string& /*name*/, const Parameter&> OnPlayerSessionParameterChanged;
    Event<const FieldUnit&, const PlaceNumbers&> OnUseUnitAbility;
    Event<const FieldUnit&, const PlaceNumbers&> OnPerformUnitAttack;
    Event<IPlayer&, const std::string& /*card*/, SpellEffectType, int /*owner*/, const PlaceNumbers&>
        OnApplySpellEffect;
    Event<> OnRoundStarted;
    Event<IPlayer&> OnPlayerTurnStarted;
    Event<> OnPartyStarted;
    Event<> OnPartyFinished;
    // The party has finished and everything on the screen has come to rest.
    Event<> OnGameplayFinished;
    Event<> OnBattleInvalidated;
    Event<> OnGameStateInitialized;
    Event<IPlayer&> OnPlayerMoveReset;

    IPlayer* ActivePlayer() const { return _battleModel.battleState.ActivePlayer(); }

    void InitGameState(const GameStateInfo& gameStateInfo, const GameState& gameState, const TableInfo& tableInfo);

    // Rounds and turns.
    void StartRound(int roundNumber, int currentPlayerTurnPlace);
    void StartTurn(int currentPlayerTurnPlace, int playerMana);
    void EndTurn();
    // Takes away the marks of what can be moved or used.
    void ResetPlayerMove(IPlayer& player);
    void SetPlayerPossibleMoves(int playerPlaceNumber, PossibleMovesPtr possibleMoves);
    void RestoreHumanPossibleMoves();
    void StartTimer(int playerPlaceNumber, GameEvent::Timer timerType, std::int64_t duration,
                    std::int64_t elapsedTimeMs);
    void StopTimer(int playerPlaceNumber, GameEvent::Timer timerType);

    // Spells and heroes.
    void AddSpellCardToHand(int playerPlaceNumber, const SpellStatePtr& card, bool isDealingInStartTurn);
    void ThrowSpellCard(int playerPlaceNumber, const SpellStatePtr& card, bool addSpellToSecret, int playerMana);
    void RevealSecretSpellCard(int playerPlaceNumber, const SpellStatePtr& card);
    void ApplySpellEffect(int playerPlaceNumber, const std::string& spellCardName, SpellEffectType effectType,
                          int ownerNumber, const PlaceNumbers& targets);
    void UseHeroAbility(int playerPlaceNumber, int playerMana, const PlaceNumbers& targets);

    // Units. isClientAction says that the unit spends its move of the round.
    void UseUnitAbility(int unitPlaceNumber, const PlaceNumbers& targets, bool isClientAction);
    void PerformUnitAttack(int unitPlaceNumber, const PlaceNumbers& targets, bool isClientAction);
    void ShowUnit(int playerPlaceNumber, const UnitCardState& unitState);
    // With a state and no unit on the place, the unit comes back.
    void ChangeUnitState(int unitPlaceNumber, UnitStats stats, const UnitCardState* unitState);
    void ChangeUnitStats(int unitPlaceNumber, UnitStats stats);
    void UpdateUnitEffect(int unitPlaceNumber, UnitStats stats, GameActionType effectActionType,
                          const UnitEffect& effect);
    void ChangeUnitEffect(int unitPlaceNumber, GameActionType effectActionType, const UnitEffect& effect,
                          bool isInitState);
    void ChangeUnitHealth(int unitPlaceNumber, int healthValue, int healthDelta, int ownerNumber, bool isOwnerSpell);
    void ResetUnitHealthDelta(int unitPlaceNumber);
    void RemoveDeadUnits();

    // These only announce.
    void StartParty() { OnPartyStarted.Raise(); }
    void FinishParty() { OnPartyFinished.Raise(); }
    void NotifyGameplayFinished() { OnGameplayFinished.Raise(); }
    void InvalidateBattle() { OnBattleInvalidated.Raise(); }
    void PlayerSessionParameterChanged(int placeNumber, const std::string& parameterName, const Parameter& parameter) {
        OnPlayerSessionParameterChanged.Raise(placeNumber, parameterName, parameter);
    }

private:
    IPlayer* FindPlayer(int playerPlaceNumber) const;
    IPlayer& GetPlayer(int playerPlaceNumber) const;
    std::optional<FieldUnit> GetUnit(int unitPlaceNumber) const;

    void ActivatePlayer(IPlayer& player);
    void ApplyFirstRoundRule(const PlayerModel& player) const;
    void CancelAllPlayerSecrets(IPlayer& player);
    void ResurrectUnit(const UnitCardState& unitState);

    BattleModel& _battleModel;
};

}  // namespace mg::battle
