/*
 * Follows the unit on a place and mirrors its effects of one type in a list, from which the badge
 * is drawn. SetUnit moves the subscriptions and the list from one unit to the next but draws
 * nothing, so its callers follow it with UpdateVisuals. Effect events change the list at once and
 * then either redraw or set a trigger on the animator, which leaves the redraw to the animation.
 * Until that comes, the list can be ahead of the picture.
 */
#include "battle/view/units/effects/unit_effect_presenter.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "app/themes/theme_switcher.hpp"
#include "battle/view/units/place/unit_place.hpp"
#include "engine/animation/animator.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"
#include "protocol/codec/proto_helper.hpp"

namespace mg::battle {

MG_COMPONENT(UnitEffectPresenter, Component, _unitEffectType, _effectIcon, _effectAmountLabel, _themeSwitcher,
             _stateAnimator, Present, UpdateVisuals);

// A place is optional: without one, the badge gets its unit through Present. Either way it starts
// out inactive.
void UnitEffectPresenter::OnAwake() {
    _unitPlace = Object().FindInParents<UnitPlace>();
    if (_unitPlace) {
        _placeSubscription =
            _unitPlace->OnUnitAssignedToPlace.Subscribe([this](Unit& unit) { HandleUnitAssignedToPlace(unit); });
    }
    SetUnit(nullptr);
    UpdateVisuals();
}

void UnitEffectPresenter::OnDestroy() {
    // The place goes first, so that it cannot hand over another unit while the badge is shutting
    // down. The callbacks hold a bare this and must not outlast it.
    _placeSubscription.Reset();
    SetUnit(nullptr);
}

void UnitEffectPresenter::Present(Unit* unit) {
    SetUnit(unit);
    UpdateVisuals();
}

void UnitEffectPresenter::SetUnit(Unit* unit) {
    // The same unit again keeps its subscriptions and list. Null is let through even when there is
    // no unit, so that the list is emptied in any case.
    if (unit && unit == _unit.Get()) return;
    // Comes before the new subscriptions, which go into the same vector; otherwise the old unit's
    // events would still change this list.
    UnsubscribeFromUnitEffectEvents();
    _unit = unit;
    // What the unit before showed goes with it, also when a restore clears the place without removing its effects.
    _unitEffects.clear();
    if (!unit) return;
    SubscribeToUnitEffectEvents();
    UpdateUnitEffectsFromCurrentUnit();
}

void UnitEffectPresenter::SubscribeToUnitEffectEvents() {
    Unit& unit = *_unit;
    _unitSubscriptions.push_back(unit.DestroyCallback.Subscribe([this](Unit& gone) { HandleUnitDestroy(gone); }));
    _unitSubscriptions.push_back(unit.ActionAddEffect.Subscribe(
        [this](const UnitEffect& effect, bool isInitState) { HandleAddEffectAction(effect, isInitState); }));
    _unitSubscriptions.push_back(
        unit.ActionChangeEffect.Subscribe([this](const UnitEffect& effect) { HandleChangeEffectAction(effect); }));
    _unitSubscriptions.push_back(
        unit.ActionRemoveEffect.Subscribe([this](const UnitEffect& effect) { HandleRemoveEffectAction(effect); }));
    _unitSubscriptions.push_back(unit.ActionUpdateStats.Subscribe([this] { HandleUnitUpdateStats(); }));
    _unitSubscriptions.push_back(
        unit.ActionSetHealth.Subscribe([this](int health, int delta, int owner, bool isOwnerSpell) {
            HandleUnitSetHealth(health, delta, owner, isOwnerSpell);
        }));
    _unitSubscriptions.push_back(unit.ActionUpdateHealth.Subscribe([this] { HandleUnitUpdateHealth(); }));
}

void UnitEffectPresenter::UpdateUnitEffectsFromCurrentUnit() {
    // Takes over the effects that the unit had before the badge subscribed, for which no event
    // will come.
    _unitEffects = _unit->GetActiveEffects(_unitEffectType);
}

void UnitEffectPresenter::HandleUnitAssignedToPlace(Unit& unit) {
    SetUnit(&unit);
    UpdateVisuals();
}

void UnitEffectPresenter::HandleUnitDestroy(Unit&) {
    // Lets go of the unit while it is being destroyed and redraws at once, without waiting for an
    // animation.
    SetUnit(nullptr);
    UpdateVisuals();
}

// Those that the battle sets up with its state show at once.
void UnitEffectPresenter::HandleAddEffectAction(const UnitEffect& unitEffect, bool isInitState) {
    TrySetUnitEffect(unitEffect, Change::Added, !isInitState);
}

void UnitEffectPresenter::HandleChangeEffectAction(const UnitEffect& unitEffect) {
    TrySetUnitEffect(unitEffect, Change::Changed, true);
}

void UnitEffectPresenter::HandleRemoveEffectAction(const UnitEffect& unitEffect) {
    TrySetUnitEffect(unitEffect, Change::Removed, true);
}

void UnitEffectPresenter::TrySetUnitEffect(const UnitEffect& unitEffect, Change change, bool animate) {
    // The unit reports effects of every type, and those of other types must neither touch the list
    // nor start an animation.
    if (unitEffect.effectType != _unitEffectType) return;
    // Effects are matched by id, since a unit can have several of one type. The push_back calls
    // below may invalidate this iterator, so it is not used after them.
    const auto stored = std::ranges::find(_unitEffects, unitEffect.id, &UnitEffect::id);
    switch (change) {
    case Change::Added:
        _unitEffects.push_back(unitEffect);
        return OnUnitEffectStateChanged(EffectAddedTrigger, animate);
    case Change::Changed:
        // As the unit does, a change of an effect it did not know adds it.
        if (stored == _unitEffects.end()) {
            _unitEffects.push_back(unitEffect);
        } else {
            protocol::ProtoHelper::MergeFrom(*stored, unitEffect);
        }
        return OnUnitEffectStateChanged(EffectChangedTrigger, animate);
    case Change::Removed:
        // An unknown id leaves the list alone, yet the change is still reported to the animator.
        if (stored != _unitEffects.end()) _unitEffects.erase(stored);
        return OnUnitEffectStateChanged(EffectRemovedTrigger, animate);
    }
}

void UnitEffectPresenter::OnUnitEffectStateChanged(const char* trigger, bool animate) {
    // Without an animator nobody would call UpdateVisuals later, so the badge is redrawn here.
    if (!animate || !_stateAnimator) return UpdateVisuals();
    // Withdraws a plain refresh that is still pending from a stats or health event, so that it
    // does not compete with the animation of this change.
    _stateAnimator->ResetTrigger(UpdateVisualsTrigger);
    _stateAnimator->SetTrigger(trigger);
}

// Stats and health events end up here. They leave the list as it is and only ask the animator for
// a redraw.
void UnitEffectPresenter::SetUpdateVisualsTrigger() {
    if (_stateAnimator) _stateAnimator->SetTrigger(UpdateVisualsTrigger);
}

void UnitEffectPresenter::UpdateVisuals() {
    if (HasActiveEffect() && _effectAmountLabel) {
        int amount = 0;
        // Effects with the values 2 and 3 show as "5". When none is left the label keeps its last
        // text, and the theme alone tells that the badge is inactive.
        for (const UnitEffect& effect : _unitEffects) amount += effect.effectValue;
        _effectAmountLabel->SetLiteral(fmt::format("{0}", amount));
    }
    if (_themeSwitcher) _themeSwitcher->ApplyTheme(HasActiveEffect() ? "active" : "inactive");
}

}  // namespace mg::battle
