// A beam from the weapon whose far end sweeps along the line of targets, striking each as it passes. The unit's laser
// controller starts it and ends it; whoever is left when it ends is struck at once.
#pragma once

#include <vector>

#include "battle/view/effects/projectiles/projectile.hpp"

namespace mg::inline engine {
class ParticleSystem;
class Polyline;
}  // namespace mg::inline engine

namespace mg::battle {

// Orders units by the x of their centres. The names read the other way round: Descending puts the leftmost first.
class UnitComparerByXCoord {
public:
    enum class SortType { Ascending = 0, Descending = 1 };

    explicit UnitComparerByXCoord(SortType type) : _type(type) {}
    // Negative when u1 goes first. Throws std::invalid_argument for a missing unit.
    int Compare(const Unit* u1, const Unit* u2) const;

private:
    SortType _type;
};

class Laser : public Projectile, public ILaser {
public:
    Handle<Polyline> LaserBeam;
    bool UseGroundPos = true;         // the beam ends at the targets' feet rather than their centres
    Vec2 TrailStartOffset{-1.5f, 0};  // units before the first target, along the sweep
    Vec2 TrailEndOffset{1.5f, 0};     // units past the last

    // The direction is the unit's facing: 1 sweeps to the right, -1 to the left.
    void Attack(UnitList targets, float direction) override;
    using Projectile::Attack;
    void Disable() override;

    const UnitList& Targets() const { return _targets; }

private:
    void OnAwake() override;
    void OnUpdate() override;
    Vec2 BeamPoint(const Unit& unit) const;
    void DamageTargetAtIndex(std::size_t i);
    void ShowBeam();

    std::vector<Handle<ParticleSystem>> _particles;
    UnitList _targets;
    float _direction = 1;
};

}  // namespace mg::battle
