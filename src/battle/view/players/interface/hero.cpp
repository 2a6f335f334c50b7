/*
 * Fills a hero's panel from its model and turns pointer input on the ability into events. A press
 * that may aim starts the ability, drags report the point, and a release ends it and then asks for
 * its use. CanAim gates the start, drag and use events, while the end event depends only on
 * whether a start was raised.
 */
#include "battle/view/players/interface/hero.hpp"

#include <fmt/format.h>

#include "app/localization/l10n.hpp"
#include "app/resources/resource_manager.hpp"
#include "battle/engine/core/card_models.hpp"
#include "engine/animation/skeleton.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/reflection/enum_names.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"
#include "ui/kit/cards/card_skeleton_pools.hpp"
#include "ui/kit/cards/unit_skeleton_container.hpp"
#include "ui/kit/gestures/pointer_handler.hpp"
#include "ui/kit/lock_item_manager.hpp"

namespace mg::battle {

MG_COMPONENT(Hero, Component, _isPlayer, _heroAvatarPlace, _abilityCost, _abilityInfo, _abilityIcon,
             _abilityButtonLockManager, _selection, _abilityPointerHandler, _heroSkeletonContainer, OnAbilityStart,
             OnAbilityEnd, OnAbilityDrag, OnAbilityUse, OnPointerDown, OnDrag, OnPointerUp, OnPointerClick,
             OnPointerCanceled, OnClose, OnOpen);

void Hero::Init(const HeroModel& hero) {
    _heroClass = hero.heroClass;
    const std::string className{EnumName(hero.heroClass)};
    if (_abilityCost) _abilityCost->SetLiteral(std::to_string(hero.abilityCost));
    if (_abilityIcon) _abilityIcon->sprite = app::ResourceManager::Instance().GetSprite(className + "_ability");
    if (_abilityInfo) {
        _abilityInfo->SetText(
            app::L10n(fmt::format("battle_window_ability_info_{}", className), hero.abilityValue, hero.abilityValue2));
    }
    if (_heroSkeletonContainer) {
        // CurrentUnit is asked for only after Init, and a null figure or skeleton is skipped. The
        // figure is mirrored when the hero is not the player's.
        _heroSkeletonContainer->Init(hero.cardName, hero.heroClass, true, hero.skinNumber);
        if (ui::UnitSkeletonUI* figure = _heroSkeletonContainer->CurrentUnit()) {
            figure->SetFreeze(false);
            if (Skeleton* skeleton = figure->UiSkeleton()) skeleton->flipped = !_isPlayer;
        }
    }
}

// The glow follows CanAim, whereas the lock follows canUse alone, so the two need not change
// together.
void Hero::SetCanUse(bool canUse) {
    _canUse = canUse;
    if (_selection) _selection->SetActive(CanAim());
    if (_abilityButtonLockManager) _abilityButtonLockManager->SetLocked(!canUse);
}

// Falls back to the hero's own position when the ability has no pointer handler.
Vec2 Hero::AbilityPosition() const {
    return _abilityPointerHandler ? _abilityPointerHandler->Object().WorldPosition() : Object().WorldPosition();
}

void Hero::SetAbilityIconShown(bool isShown) {
    if (_abilityIcon) _abilityIcon->Object().SetActive(isShown);
}

void Hero::OnMoveCanceled() {
    if (_abilityPointerHandler) _abilityPointerHandler->Cancel();
}

void Hero::OnPointerDown(Vec2) {
    if (!CanAim()) return;
    _wasAbilityStart = true;
    OnAbilityStart.Raise();
}

void Hero::OnDrag(Vec2 position) {
    if (CanAim()) OnAbilityDrag.Raise(position);
}

void Hero::OnPointerUp(Vec2 position) {
    // Runs before the CanAim check, so a start is matched by an end even if aiming became
    // impossible during the press. Listeners get the end before the use.
    DeliverAbilityEndIfNeeded();
    if (CanAim()) OnAbilityUse.Raise(position);
}

void Hero::DeliverAbilityEndIfNeeded() {
    // The flag is cleared before the event is raised, so one start gives at most one end, even if
    // a listener calls back in here.
    if (std::exchange(_wasAbilityStart, false)) OnAbilityEnd.Raise();
}

}  // namespace mg::battle
