/*
 * Copies the server's records of heroes, units and spells into the battle's own models, so that
 * these stay readable without the game state they came from. A unit's model is kept and merged
 * with later states, while a spell's model is built anew through ToModel. Setters that others
 * react to go through SetValueAndNotifyChanged; the plain fields change without notice.
 */
#include "battle/engine/core/card_models.hpp"

#include "core/logging/proto_extensions.hpp"
#include "core/reactive/user_property.hpp"

namespace mg::battle {

HeroModel HeroModel::Create(const HeroCardState& state) {
    const protocol::card::HeroCard& card = *state.heroCard;
    return {.cardName = card.name,
            .heroClass = card.heroClass,
            .level = state.level,
            .skinNumber = state.skinNumber,
            .abilityType = card.abilityType,
            .abilityCost = card.abilityCost,
            .abilityValue = card.abilityValue,
            .abilityValue2 = card.abilityValue2};
}

// The owner's seat is set only here. MergeFrom takes the unit's own place from the state but never
// changes its owner.
UnitCardStateModel::UnitCardStateModel(int playerPlaceNumber, const UnitCardState& state)
    : _playerPlaceNumber(playerPlaceNumber) {
    MergeFrom(state);
}

void UnitCardStateModel::MergeFrom(const UnitCardState& state) {
    _placeNumber = state.placeNum;
    currentAttackValue = state.currAttackValue;
    currentMaxHealthValue = state.currMaxHealthValue;
    currentHealthValue = state.currHealthValue;
    activeEffects = state.activeEffects.ToVector();
    // Uses the setter for the sake of its event. A handler called from here sees the new health
    // and effects, but isHide, level, skin and card are still the old ones.
    SetMovedInRound(state.isMovedInRound);
    healthDelta = 0;
    isHide = state.isHide;
    level = state.level;
    skinNumber = state.skinNumber;
    // A state without a card also clears one that was known before.
    unitCardModel = state.unitCard ? std::optional(*state.unitCard) : std::nullopt;
}

void UnitCardStateModel::SetCanMove(bool canMove) {
    core::SetValueAndNotifyChanged(_isCanMove, canMove, OnCanMoveChanged);
}

void UnitCardStateModel::SetMovedInRound(bool moved) {
    core::SetValueAndNotifyChanged(_isMovedInRound, moved, OnMovedInRoundChanged);
}

// The public fields are copies: changing cost or level later does not alter _state, which is what
// ToString prints.
SpellCardStateModel::SpellCardStateModel(const SpellCardState& state)
    : cardNumber(state.cardNumber),
      cost(state.currCost),
      level(state.level),
      isGoldSkinSelected(state.isGoldSkinSelected),
      _state(state) {}

bool SpellCardStateModel::IsSecret() const {
    // Relies on the order of the enum: every condition declared with a value above SUC_INSTANTLY
    // makes the card a secret. A card with an unknown face is not one.
    return SpellCard() && SpellCard()->useCondition > SpellCardUseCondition::SUC_INSTANTLY;
}

std::string SpellCardStateModel::ToString() const {
    return core::ProtoToString(_state);
}

void SpellCardStateModel::SetCanUse(bool canUse) {
    core::SetValueAndNotifyChanged(_canUse, canUse, OnCanUseChanged);
}

void SpellCardStateModel::SetCombo(bool isCombo) {
    core::SetValueAndNotifyChanged(_isCombo, isCombo, OnComboChanged);
}

// CanUse and IsCombo start as false in the new model, whatever an earlier model of the same card
// held.
SpellStatePtr ToModel(const SpellCardState& state) {
    return std::make_shared<SpellCardStateModel>(state);
}

}  // namespace mg::battle
