// The receivers of the events in a figure's animations. Each sits beside the animator, and its handler bears the
// event's name.
#pragma once

#include <string>

#include "battle/view/units/unit.hpp"

namespace mg::ui {
class LookAtHelper;
}

namespace mg::battle {

class SkeletonEventBase : public Component {
protected:
    // Whether to handle an event that has just come.
    bool Admit(std::string_view eventParameters);

    Handle<Unit> _unit;

private:
    void OnAwake() override;

    bool _suppressBlendTreeMultipleEventFiring = false;  // admits one event for each start of an attack
    bool _isEventAlreadyCalled = false;
};

class AttackEvent : public SkeletonEventBase {
public:
    Event<> OnAttack;

    void attack(int weaponIndex);
};

class DisableWeaponEvent : public SkeletonEventBase {
public:
    Event<> OnDisableWeapon;

    void OnAnimDisableWeapon();
};

class SetWeaponTargetEvent : public SkeletonEventBase {
public:
    // "weapon;target", both indices. Without a target the weapon stops aiming.
    void SetWeaponTarget(const std::string& weaponIndexAndTarget);

private:
    int _weaponIndex = 0;
    Handle<ui::LookAtHelper> _weaponLookAtHelper;
};

class ChangeAttackImpactEffectEvent : public Component {
public:
    void OnAnimChangeAttackImpactEffect(const std::string& effectName);
};

// Switches the skin's laser on and off.
class LaserController : public Component {
public:
    void StartAttack();
    void StopAttack();

private:
    ILaser& Laser();

    Handle<ILaser> _laser;  // the one below if empty
};

}  // namespace mg::battle
