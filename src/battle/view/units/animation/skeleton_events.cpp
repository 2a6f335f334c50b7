/*
 * Handles the events that a figure's animation clips raise, and passes them to the unit above the
 * animator or to a weapon's aim or laser. Events that derive from SkeletonEventBase first go
 * through Admit, which can hold back repeats until the unit starts its next attack. The laser and
 * the impact effect skip that check and look their unit up at each event.
 */
#include "battle/view/units/animation/skeleton_events.hpp"

#include "battle/view/units/kinds/melee_unit.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "ui/timeline/components/look_at_helper.hpp"

namespace mg::battle {

MG_COMPONENT(SkeletonEventBase, Component, _suppressBlendTreeMultipleEventFiring);
// The clip finds the handler by its name, hence the lower-case attack: renaming the method would
// cut it off from the event.
MG_COMPONENT(AttackEvent, SkeletonEventBase, OnAttack, attack);
MG_COMPONENT(DisableWeaponEvent, SkeletonEventBase, OnDisableWeapon, OnAnimDisableWeapon);
MG_COMPONENT(SetWeaponTargetEvent, SkeletonEventBase, _weaponIndex, _weaponLookAtHelper, SetWeaponTarget);
MG_COMPONENT(ChangeAttackImpactEffectEvent, Component, OnAnimChangeAttackImpactEffect);
MG_COMPONENT(LaserController, Component, _laser, StartAttack, StopAttack);

void SkeletonEventBase::OnAwake() {
    _unit = Object().FindInParents<Unit>();
    // Only the start of an attack opens the gate again, so a unit that never reports one admits a
    // single event while suppression is on.
    _unit->ActionOnAnimStartAttack.Subscribe(this, [this] { _isEventAlreadyCalled = false; });
}

bool SkeletonEventBase::Admit(std::string_view eventParameters) {
    // The exchange stands first so that the event is recorded even with suppression off. If two
    // blended clips raise the same event, the first finds false and passes, and the second finds
    // true and is dropped.
    if (std::exchange(_isEventAlreadyCalled, true) && _suppressBlendTreeMultipleEventFiring) {
        LogInfo("Suppressing HandleEvent() {}", _unit->Alias());
        return false;
    }
    LogInfo("Calling HandleEvent() {0} eventParameters={1}", _unit->Alias(), eventParameters);
    return true;
}

void AttackEvent::attack(int weaponIndex) {
    if (!Admit(std::to_string(weaponIndex))) return;
    LogInfo("Calling OnAnimAttackTarget() {}", _unit->Alias());
    // Must be set before the call below, because RangeUnit picks its projectile by this index.
    _unit->weaponIndex = weaponIndex;
    _unit->OnAnimAttackTarget();
    OnAttack.Raise();
}

void DisableWeaponEvent::OnAnimDisableWeapon() {
    if (Admit("")) OnDisableWeapon.Raise();
}

void SetWeaponTargetEvent::SetWeaponTarget(const std::string& weaponIndexAndTarget) {
    if (!Admit(weaponIndexAndTarget)) return;
    const std::string_view text = weaponIndexAndTarget;
    const std::size_t semicolon = text.find(';');
    // Without a semicolon the whole text is the weapon's index. Text that is no number gives an
    // empty result, which equals no index, so the event is ignored.
    if (core::TryParseInt(text.substr(0, semicolon)) != _weaponIndex) return;

    // "1;2" aims weapon 1 at the target with index 2, while "1" or "1;x" gives -1. An index
    // outside the list, or a target that is gone, also ends in ClearTarget.
    const int index = semicolon == text.npos ? -1 : core::TryParseInt(text.substr(semicolon + 1)).value_or(-1);
    const UnitList& targets = _unit->AttackTargets();
    if (const Unit* target = index >= 0 && index < std::ssize(targets) ? targets[std::size_t(index)].Get() : nullptr) {
        _weaponLookAtHelper->SetTargetPosition(target->CenterPosition());
    } else {
        _weaponLookAtHelper->ClearTarget();
    }
}

void ChangeAttackImpactEffectEvent::OnAnimChangeAttackImpactEffect(const std::string& effectName) {
    // The name holds for later hits too, until another event replaces it. An empty name makes the
    // hit damage its targets directly.
    Handle(Object().FindInParents<MeleeUnit>())->SetImpactTargetVFX(effectName);
}

ILaser& LaserController::Laser() {
    // Inactive objects are searched as well, since a laser may be switched off when it is first
    // needed. The find is kept for later calls.
    if (!_laser) _laser = Object().FindInChildren<ILaser>(Inactive::Include);
    return *_laser;
}

void LaserController::StartAttack() {
    const Handle unit = Object().FindInParents<Unit>();
    // A copy of its own, so that dropping the lost targets and moving the list away leave the
    // unit's list as it was.
    UnitList targets = unit->AttackTargets();
    std::erase(targets, nullptr);
    if (!targets.empty()) Laser().Attack(std::move(targets), unit->Direction());
}

void LaserController::StopAttack() {
    Laser().Disable();
}

}  // namespace mg::battle
