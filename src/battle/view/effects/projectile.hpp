// A shot that flies from the weapon to its target, on a straight line or an arc, and strikes it on arrival.
#pragma once

#include <string>

#include "battle/view/units/unit_seams.hpp"
#include "engine/scene/component.hpp"

namespace mg::battle {

class Projectile : public Component, public IProjectile {
public:
    // Damages the target once, on arrival, by its impact effect or by itself.
    void Attack(Unit* target, Completion callback) override;
    bool Active() const override { return _isFlying; }
    bool IsDelayed() const override { return _isDelayed; }
    int WeaponIndex() const override { return _weaponIndex; }

private:
    void OnAwake() override { Object().SetActive(false); }
    Routine Fly(Completion callback);
    Vec2 StartPoint() const;
    void Strike();

    int _weaponIndex = 0;
    float _speed = 2400;        // reference pixels a second; always above 0
    float _arcHeight = 0;       // how far above the line the shot rises at its middle
    float _startDelay = 0;      // seconds between the launch and the flight
    bool _lookToTarget = true;  // turns along its path
    std::string _impactVFX;     // played on the target; empty for a plain hit
    std::string _startBone = "Muzzle";

    Handle<Unit> _target;
    bool _isFlying = false;
    bool _isDelayed = false;
};

}  // namespace mg::battle
