// What the battle logic asks of whoever shows a battle. It calls them and never waits. Each must also be Tracked, as
// components are.
#pragma once

#include <string>
#include <vector>

#include "battle/engine/core/battle_types.hpp"
#include "engine/scene/handle.hpp"

namespace mg::battle {

class IUnit {
public:
    virtual ~IUnit() = default;

    virtual const UnitStatePtr& UnitCardStateModel() const = 0;
    virtual std::string Alias() const = 0;

    // The model has changed by the time of each call. isInitState is true while a battle is built from a game state.
    virtual void AddEffect(const UnitEffect& effect, bool isInitState) = 0;
    virtual void ChangeEffect(const UnitEffect& effect) = 0;
    virtual void RemoveEffect(const UnitEffect& effect) = 0;
    virtual void ChangeHealth(int healthValue, int healthDelta, int ownerNumber, bool isOwnerSpell) = 0;

    // These only make the unit ready; the step that they belong to starts the animation.
    virtual void UseAbility(const PlaceNumbers& targets) = 0;
    virtual void PerformAttack(const PlaceNumbers& targets) = 0;
};

// A unit on the field. A dying unit's presenter may be destroyed before the move is over; the rest stays readable.
struct FieldUnit {
    explicit FieldUnit(IUnit& unit) : presenter(&unit), model(unit.UnitCardStateModel()), alias(unit.Alias()) {}

    Handle<IUnit> presenter;
    UnitStatePtr model;
    std::string alias;
};

class ISpellCard {
public:
    virtual ~ISpellCard() = default;

    virtual const SpellStatePtr& SpellCardStateModel() const = 0;
    virtual void SetSpellCardStateModel(SpellStatePtr model) = 0;
    // Calls back exactly once, also if the card was used before.
    virtual void Use(SpellStatePtr model, bool isSecretAdd, bool isSecretPlay, bool isHumanPlayer,
                     Completion onComplete) = 0;
};

class IPlayer {
public:
    virtual ~IPlayer() = default;

    // There is none before the first game state, and a new one after every restore.
    bool HasPlayerModel() const { return _playerModel != nullptr; }
    battle::PlayerModel& PlayerModel() const;
    virtual void SetPlayerModel(PlayerModelPtr model) { _playerModel = std::move(model); }

    virtual bool AutoMove() const = 0;
    // The place and the units, for the log.
    virtual std::string ToString() const;

    // Makes a presenter for each model that is hidden or whose health is not 0, in their order.
    virtual std::vector<IUnit*> CreateUnits(const std::vector<UnitStatePtr>& models) = 0;
    virtual void InitState(const PlayerState& playerState, const PlaceInfo* placeInfo, const GameState& gameState) = 0;
    // Replaces whatever stands on the model's place with a unit that was revealed or has come back.
    virtual IUnit& ShowUnit(const UnitStatePtr& model) = 0;

    // Null if the hand has no card of this number.
    virtual ISpellCard* GetCard(int cardNumber) const = 0;
    virtual void AddCardToHand(const SpellStatePtr& card, bool isDealingInStartTurn) = 0;
    virtual void ThrowSpellCard(const SpellStatePtr& card, bool addSpellToSecret) = 0;
    virtual void RevealSecretSpellCard(const SpellStatePtr& card) = 0;
    virtual void CancelSecretSpellCard(const SpellStatePtr& card) = 0;
    // The name is empty if the effect belongs to no card.
    virtual void ApplySpellEffect(const std::string& spellCardName, SpellEffectType effectType, int ownerNumber,
                                  const PlaceNumbers& targets) = 0;

    virtual void SetActiveHeroAbility(bool isHeroAbilityActive) = 0;
    virtual void UseHeroAbility(const PlaceNumbers& targets) = 0;

private:
    PlayerModelPtr _playerModel;
};

}  // namespace mg::battle
