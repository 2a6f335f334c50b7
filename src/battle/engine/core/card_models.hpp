// Heroes, units and spells as a battle keeps them: the card's fixed data, and its state in this battle.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "battle/engine/core/battle_types.hpp"
#include "engine/scene/event.hpp"
#include "protocol/table/battle.hpp"

namespace mg::battle {

struct HeroModel {
    // Throws if the state has no hero card.
    static HeroModel Create(const HeroCardState& state);

    std::string cardName;
    HeroClass heroClass{};
    int level = 0;
    int skinNumber = 0;
    HeroAbilityType abilityType{};
    int abilityCost = 0;
    int abilityValue = 0;
    int abilityValue2 = 0;
};

// A battle adds nothing to a card's fixed data, so the protocol's records serve as their models.
using UnitCardModel = protocol::card::UnitCard;
using SpellCardModel = protocol::card::SpellCard;

// One unit, for the whole battle: it outlives its death and its presenter.
class UnitCardStateModel {
public:
    UnitCardStateModel(int playerPlaceNumber, const UnitCardState& state);

    Event<bool> OnMovedInRoundChanged;
    Event<bool> OnCanMoveChanged;

    // Takes over the server's state and forgets the health delta. Whether the unit can move is left alone.
    void MergeFrom(const UnitCardState& state);

    int PlaceNumber() const { return _placeNumber; }
    int PlayerPlaceNumber() const { return _playerPlaceNumber; }
    bool IsDead() const { return currentHealthValue < 1 && !isHide; }

    // Whether the human may move it now.
    bool IsCanMove() const { return _isCanMove; }
    void SetCanMove(bool canMove);
    bool IsMovedInRound() const { return _isMovedInRound; }
    void SetMovedInRound(bool moved);

    std::optional<UnitCardModel> unitCardModel;  // none while the unit is hidden from this player
    int currentAttackValue = 0;
    int currentMaxHealthValue = 0;
    int currentHealthValue = 0;
    int healthDelta = 0;  // the last change of health, until it has been shown
    std::vector<UnitEffect> activeEffects;
    bool isHide = false;
    int level = 0;
    int skinNumber = 0;

private:
    int _playerPlaceNumber;
    int _placeNumber = 0;
    bool _isCanMove = false;
    bool _isMovedInRound = false;
};

// One spell card in a hand or in play. Every action brings a new model of it, so cards are matched by their number.
class SpellCardStateModel {
public:
    explicit SpellCardStateModel(const SpellCardState& state);

    Event<bool> OnCanUseChanged;
    Event<bool> OnComboChanged;

    // Null while the card's face is unknown.
    const SpellCardModel* SpellCard() const { return _state.spellCard.get(); }
    bool IsSecret() const;
    std::string ToString() const;

    bool CanUse() const { return _canUse; }
    void SetCanUse(bool canUse);
    bool IsCombo() const { return _isCombo; }
    void SetCombo(bool isCombo);

    int cardNumber;
    int cost;
    int level;
    bool isGoldSkinSelected;
    TargetType targetType{};  // set by the move input, from the possible moves
    bool isVisible = false;   // kept by the card's presenter

private:
    SpellCardState _state;
    bool _canUse = false;
    bool _isCombo = false;
};

SpellStatePtr ToModel(const SpellCardState& state);

using IHeroModel = HeroModel;
using IUnitCardModel = UnitCardModel;
using IUnitCardStateModel = UnitCardStateModel;
using ISpellCardModel = SpellCardModel;
using ISpellCardStateModel = SpellCardStateModel;

}  // namespace mg::battle
