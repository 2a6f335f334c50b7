/*
 * Sweeps the end of a beam across a row of targets and strikes them as it passes. Attack sorts the
 * targets along the sweep, places this object before the first and sets MovePos beyond the last;
 * OnUpdate then moves it, redraws the beam and damages whoever it has reached. A struck target's
 * slot is emptied, and the sweep ends once no slot is filled and MovePos is reached. Disable
 * strikes those left over if the sweep is still under way, then hides the beam.
 */
#include "battle/view/effects/projectiles/laser.hpp"

#include <algorithm>
#include <stdexcept>

#include "battle/view/effects/effect_targets.hpp"
#include "battle/view/units/unit.hpp"
#include "core/scene/vector_math.hpp"
#include "engine/animation/particle_system.hpp"
#include "engine/animation/skeleton.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/polyline.hpp"

namespace mg::battle {

MG_COMPONENT(Laser, Projectile, LaserBeam, UseGroundPos, TrailStartOffset, TrailEndOffset);

namespace {

constexpr float kPassMargin = 0.1f;  // units

}  // namespace

int UnitComparerByXCoord::Compare(const Unit* u1, const Unit* u2) const {
    if (!u1 || !u2) throw std::invalid_argument("Unit can`t be null");
    const float x1 = u1->CenterPosition().x;
    const float x2 = u2->CenterPosition().x;
    switch (_type) {
    // A negative result puts u1 first, so a unit at x 100 comes before one at x 300.
    case SortType::Descending: return x1 < x2 ? -1 : x1 > x2 ? 1 : 0;
    case SortType::Ascending: return x1 < x2 ? 1 : x1 > x2 ? -1 : 0;
    }
    return 0;
}

void Laser::OnAwake() {
    for (ParticleSystem* system : Object().FindAllInChildren<ParticleSystem>(Inactive::Include))
        _particles.emplace_back(system);
    if (LaserBeam) LaserBeam->SetEnabled(false);
    Projectile::OnAwake();
}

Vec2 Laser::BeamPoint(const Unit& unit) const {
    return UseGroundPos ? unit.GroundPosition() : unit.CenterPosition();
}

void Laser::Attack(UnitList targets, float direction) {
    // Those who have gone already are not waited for.
    std::erase(targets, nullptr);
    if (targets.empty()) return;
    _direction = direction;
    const UnitComparerByXCoord comparer(direction > 0 ? UnitComparerByXCoord::SortType::Descending
                                                      : UnitComparerByXCoord::SortType::Ascending);
    // Facing right, centres at 300, 100 and 200 are ordered 100, 200, 300; facing left, the
    // reverse. The comparer throws on a missing unit, so the erase above must come first. Units at
    // the same x keep the caller's order.
    std::ranges::stable_sort(targets,
                             [&](const Handle<Unit>& a, const Handle<Unit>& b) { return comparer.Compare(a, b) < 0; });
    _targets = targets;
    Projectile::Attack(_targets.back(), {});
    // Set after the base attack, so that these positions are the ones that stand. The direction
    // mirrors the offsets: by default the sweep starts 1.5 units left of the first target when
    // facing right, and 1.5 units right of it when facing left.
    Object().SetWorldPosition(BeamPoint(*_targets.front()) + TrailStartOffset * direction * core::kWorldUnit);
    MovePos = BeamPoint(*_targets.back()) + TrailEndOffset * direction * core::kWorldUnit;
    for (ParticleSystem* system : _particles) {
        if (system) system->Play();
    }
    ShowBeam();
}

void Laser::ShowBeam() {
    if (!LaserBeam) return;
    const SceneObject* parent = Object().Parent();
    const Vec2 from = StartPoint ? StartPoint->Object().WorldPosition() : parent ? parent->WorldPosition() : Vec2{};
    const Vec2 to = Object().WorldPosition();
    const SceneObject& beam = LaserBeam->Object();
    LaserBeam->points =
        LaserBeam->worldSpace ? std::vector{from, to} : std::vector{beam.ToLocal(from), beam.ToLocal(to)};
    LaserBeam->SetEnabled(true);
}

// It sweeps as soon as it is launched, and has no start delay.
void Laser::OnUpdate() {
    if (!IsMoving) return;
    Move();
    ShowBeam();
    const float x = Object().WorldPosition().x;
    const float margin = kPassMargin * core::kWorldUnit;
    for (std::size_t i = _targets.size(); i-- > 0;) {
        const Unit* target = _targets[i];
        if (!target) continue;
        const float groundX = target->GroundPosition().x;
        // The ground x decides this even when the beam is aimed at centres. The margin counts a
        // target as passed 0.1 units early.
        if ((_direction > 0 && x + margin >= groundX) || (_direction < 0 && x <= groundX + margin))
            DamageTargetAtIndex(i);
    }
    // Units that have gone read as empty too, so they do not hold up the end of the sweep.
    if (std::ranges::none_of(_targets, [](const Handle<Unit>& unit) { return unit.Get(); }) &&
        Reached(Object().WorldPosition(), MovePos, 0.05f))
        IsMoving = false;
}

void Laser::DamageTargetAtIndex(std::size_t i) {
    if (i >= _targets.size() || !_targets[i]) return;
    Target = _targets[i];
    Damage();
    // Emptied rather than erased, so the indexes in the callers' loops stay valid and the target
    // is not struck again.
    _targets[i] = nullptr;
}

void Laser::Disable() {
    // Cut short, it still strikes everyone it was aimed at.
    if (IsMoving) {
        for (std::size_t i = 0; i < _targets.size(); ++i) DamageTargetAtIndex(i);
    }
    // Must follow the strikes above, which read this list.
    _targets.clear();
    Projectile::Disable();
    for (ParticleSystem* system : _particles) {
        if (system) system->Stop();
    }
    IsMoving = false;
    if (LaserBeam) {
        LaserBeam->points.clear();
        LaserBeam->SetEnabled(false);
    }
}

}  // namespace mg::battle
