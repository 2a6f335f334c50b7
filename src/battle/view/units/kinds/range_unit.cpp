/*
 * Attacks from its place with projectiles that belong to the current skin and are used again once
 * they have landed. Attack picks the animation by the target's line, and OnAnimAttackTarget hands
 * each target to a free projectile or damages it directly. The unit counts as playing until its
 * last projectile is done.
 */
#include "battle/view/units/kinds/range_unit.hpp"

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/animation/skeleton.hpp"
#include "engine/reflection/describe.hpp"
#include "ui/units/unit_skin.hpp"

namespace mg::battle {

MG_COMPONENT(RangeUnit, Unit, _customAttackProjectileLaunch);

namespace {

bool IsUnderWay(const IProjectile* projectile) {
    return projectile && (projectile->Active() || projectile->IsDelayed());
}

// Odd places are on the upper line.
const char* DirectionTrigger(int attackerPlace, int targetPlace) {
    // From place 3 to 5 is Center, as both are odd. From 2 to 5 is Up, and from 3 to 6 is Down.
    if (attackerPlace % 2 == targetPlace % 2) return RangeUnit::AttackCenterTrigger;
    return targetPlace % 2 != 0 ? RangeUnit::AttackUpTrigger : RangeUnit::AttackDownTrigger;
}

}  // namespace

void RangeUnit::OnSkinChanged(int skinNumber) {
    // The list is emptied before the old projectiles are destroyed, so it never holds one that is
    // gone.
    for (IProjectile* old : std::exchange(_projectiles, {})) {
        if (old) dynamic_cast<Component&>(*old).Object().Destroy();
    }
    SceneObject& holder = GetSkeleton()->Object();
    for (const Template& projectile : CurrentSkinData().projectiles) {
        // A skin's empty template leaves a null entry, which is why the code that reads the list
        // checks for null.
        _projectiles.emplace_back(projectile ? &projectile.Instantiate<IProjectile>(&holder) : nullptr);
    }
    Unit::OnSkinChanged(skinNumber);
}

IProjectile* RangeUnit::FreeProjectile(std::optional<int> weapon) const {
    for (IProjectile* projectile : _projectiles) {
        // Without a weapon, any projectile that is not under way will do.
        if (projectile && !IsUnderWay(projectile) && (!weapon || projectile->WeaponIndex() == weapon))
            return projectile;
    }
    return nullptr;
}

bool RangeUnit::IsPlaying() const {
    return Unit::IsPlaying() || std::ranges::any_of(_projectiles, IsUnderWay);
}

void RangeUnit::Attack() {
    Unit::Attack();
    if (const Unit* target = FirstAttackTarget()) {
        GetAnimator().SetTrigger(DirectionTrigger(PlaceNumber(), target->PlaceNumber()));
    }
}

void RangeUnit::OnAnimAttackTarget() {
    // The conditional yields a temporary copy, so the erase below does not disturb the loop. With
    // a custom launch the copy is empty, and the targets are left in _attackTargets.
    for (Unit* target : _customAttackProjectileLaunch ? UnitList() : _attackTargets) {
        if (!target) continue;
        if (IProjectile* projectile = FreeProjectile(weaponIndex)) {
            // A target handed to a projectile leaves the list before the base call, because the
            // projectile now answers for its damage.
            _attackTargets.erase(std::find(_attackTargets.begin(), _attackTargets.end(), target));
            projectile->Attack(target, {});
        } else {
            target->SetDamaged();
        }
    }
    Unit::OnAnimAttackTarget();
}

void RangeUnit::OnAnimEndAttack() {
    Unit::OnAnimEndAttack();
    // There is no way home to wait for, so the readiness ends with the attack, unlike in
    // MeleeUnit.
    SetReadyToAction(false);
}

}  // namespace mg::battle
