// The visible shot of a ranged unit: it leaves the weapon, reaches one unit and strikes it there, by itself or through
// an impact effect. Speeds, offsets and precisions are in units of the board (core::kWorldUnit pixels).
#pragma once

#include <string>

#include "battle/view/units/unit_seams.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {
class BoneFollower;
class Graphic;
}  // namespace mg::inline engine

namespace mg::battle {

// Tells the template when a projectile takes flight and when it is put away.
class ProjectileActivityCallback : public Component {
public:
    Event<> OnProjectileActive;
    Event<> OnProjectileInActive;

    void OnActivityChanged(bool value) { (value ? OnProjectileActive : OnProjectileInActive).Raise(); }
};

class Projectile : public Component, public IProjectile {
public:
    int Speed = 1;  // units a second, or arcs a second for a parabola
    float StartDelay = 0;
    // The weapon point, whose position and turn the shot starts from; without one it starts at its parent's origin.
    Handle<BoneFollower> StartPoint;
    bool LookToTarget = true;
    std::string ImpactEffectKey;  // empty: the target flinches by itself
    bool CenterImpact = false;    // the impact plays at the target's centre rather than at its feet
    Event<bool> OnActivityChanged;

    Vec2 MovePos{};  // in the world
    bool IsMoving = false;
    Handle<Unit> Target;

    bool Active() const override { return _isActive; }
    virtual void SetActive(bool value);
    bool IsDelayed() const override { return _delay > 0; }
    float Delay() const { return _delay; }
    int WeaponIndex() const override { return _weaponIndex; }

    // The callback, if any, comes once when the shot is over, whatever became of the target.
    void Attack(Unit* target, Completion callback) override;
    virtual void Damage();
    virtual IBattleEffect* PrepareImpactVfx(Vec2 startPosition, Unit& targetUnit);
    virtual void Move();
    virtual void Disable();
    void CompleteMoving();

protected:
    void OnAwake() override;
    void OnUpdate() override;
    IBattleEffects* Effects();
    float Step() const;  // pixels in this frame

private:
    int _weaponIndex = 0;
    bool _isActive = false;
    float _delay = 0;
    Completion _callback;
    Handle<IBattleEffects> _vfxEffectsController;
    Handle<ProjectileActivityCallback> _activityCallback;
    Handle<BoneFollower> _follower;  // keeps the idle shot on the weapon
    Handle<Graphic> _sprite;
};

// Turns and world angles of objects that may stand below a mirrored parent, in degrees.
float WorldAngle(const SceneObject& object);
void SetWorldAngle(SceneObject& object, float degrees);

}  // namespace mg::battle
