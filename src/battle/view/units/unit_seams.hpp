// What a unit asks of its weapons, its effects and the move input, all of which know units in their turn.
#pragma once

#include <string>
#include <vector>

#include "battle/engine/battle_presentation.hpp"

namespace mg::battle {

class Unit;

// An entry is empty if its place was, or its unit has gone since.
using UnitList = std::vector<Handle<Unit>>;

class IProjectile {
public:
    virtual ~IProjectile() = default;

    // The shot damages the target when it arrives. The callback may be empty.
    virtual void Attack(Unit* target, Completion callback) = 0;
    virtual bool Active() const = 0;
    // Launched, but still waiting for its start delay to pass.
    virtual bool IsDelayed() const = 0;
    virtual int WeaponIndex() const = 0;
};

class ILaser {
public:
    virtual ~ILaser() = default;

    // The direction is 1 to the right and -1 to the left.
    virtual void Attack(UnitList targets, float direction) = 0;
    virtual void Disable() = 0;
};

// What a unit shows while it uses its ability.
class IAbilityEffect {
public:
    virtual ~IAbilityEffect() = default;

    virtual void Play(UnitList& targets) = 0;
    virtual void Stop() = 0;
    virtual void ChangeTargetVfx(const std::string& vfxKey, bool isMultiTarget) = 0;
};

// An effect that a unit can also carry as its own.
class IUnitVFX : public IBattleEffect {
public:
    virtual void Flip(bool isFlipped) = 0;
};

// The scene's effect controller.
class IUnitEffects : public IBattleEffects {
public:
    virtual void CreateUnitVFXEffect(const UnitEffect& effect, Unit& unit) = 0;
    virtual void UpdateUnitVFXEffect(const UnitEffect& effect, int unitPlace) = 0;
    virtual void RemoveUnitVFXEffect(const UnitEffect& effect, int unitPlace) = 0;
    // Whether a passing effect is under way, and so may yet show somebody's wound.
    virtual bool IsAnyEffectPlaying() const = 0;
};

// The human's move input.
class IUnitSelection {
public:
    virtual ~IUnitSelection() = default;

    virtual bool CanDragUnits() const = 0;
    virtual Unit* CurrentMoveUnit() const = 0;
};

}  // namespace mg::battle
