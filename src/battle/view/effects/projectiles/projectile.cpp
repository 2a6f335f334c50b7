/*
 * Carries a shot through three states: at rest, delayed and moving. Attack places and turns the
 * shot, fixes MovePos and stores the callback; OnUpdate then counts the delay down, calls the
 * virtual Move each frame and, on arrival, Damage followed by Disable. A subclass's Move may end
 * the flight itself, provided it clears IsMoving. The callback leaves _callback either in Damage,
 * which passes it to an impact effect, or in Disable, which calls it; both empty the field as they
 * take it, so it is not used twice.
 */
#include "battle/view/effects/projectiles/projectile.hpp"

#include <cmath>
#include <numbers>

#include "battle/view/effects/effect_targets.hpp"
#include "battle/view/units/unit.hpp"
#include "core/scene/vector_math.hpp"
#include "engine/animation/skeleton.hpp"
#include "engine/async/clock.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/graphic.hpp"
#include "engine/scene/world.hpp"

namespace mg::battle {

MG_COMPONENT(ProjectileActivityCallback, Component, OnProjectileActive, OnProjectileInActive, OnActivityChanged);
MG_COMPONENT(Projectile, Component, Speed, StartDelay, StartPoint, LookToTarget, ImpactEffectKey, CenterImpact,
             OnActivityChanged, _weaponIndex);

namespace {

constexpr float kDegrees = 180 / std::numbers::pi_v<float>;

}  // namespace

float WorldAngle(const SceneObject& object) {
    const Vec2 right = object.WorldMatrix().Direction({1, 0});
    return std::atan2(right.y, right.x) * kDegrees;
}

// Turns the wanted world direction into the parent's space before taking its angle. Under a parent
// flipped in x, a world angle of 0 becomes the direction (-1, 0), which is half a turn of local
// rotation.
void SetWorldAngle(SceneObject& object, float degrees) {
    const Vec2 world{std::cos(degrees / kDegrees), std::sin(degrees / kDegrees)};
    const SceneObject* parent = object.Parent();
    // Seen from a mirrored parent the same direction has another angle.
    const Vec2 local = parent ? parent->WorldMatrix().Inverse().Direction(world) : world;
    object.rotation = std::atan2(local.y, local.x) * kDegrees;
}

void Projectile::OnAwake() {
    // The handles are looked up before SetActive(false), which needs them to hide the shot and tie
    // it to the weapon.
    _activityCallback = Object().Find<ProjectileActivityCallback>();
    _follower = Object().FindInParents<BoneFollower>();
    _sprite = Object().Find<Graphic>();
    // At rest it rides on the weapon, unseen.
    SetActive(false);
}

IBattleEffects* Projectile::Effects() {
    if (!_vfxEffectsController) _vfxEffectsController = World::Current().Find<IBattleEffects>(Inactive::Include);
    return _vfxEffectsController;
}

float Projectile::Step() const {
    return float(Speed) * core::kWorldUnit * Clock::Current().Delta();
}

void Projectile::SetActive(bool value) {
    _isActive = value;
    if (!value) _delay = 0;
    if (_sprite) _sprite->SetEnabled(value);
    // The follower has to be off in flight, or it would hold the shot to the weapon.
    if (_follower) _follower->SetEnabled(!value);
    if (_activityCallback) _activityCallback->OnActivityChanged(value);
    OnActivityChanged.Raise(value);
}

void Projectile::Attack(Unit* target, Completion callback) {
    Target = target;
    if (StartPoint) {
        // A start point below the shot turns with it, so it is read from the shot at rest.
        Object().rotation = 0;
        StartPoint->Follow();
        const Vec2 start = StartPoint->Object().WorldPosition();
        const float angle = WorldAngle(StartPoint->Object());
        Object().SetWorldPosition(start);
        SetWorldAngle(Object(), angle);
    } else {
        Object().SetLocalPosition({0, 0});
    }
    const Vec2 position = Object().WorldPosition();
    // The mark is read once, so the shot does not follow a target that moves later. Without a
    // target the mark is the shot's own position: the plain Move stays there, the next update
    // after any delay finds it reached, and Disable brings the callback without a strike.
    MovePos = target ? target->CenterPosition() : position;
    if (StartDelay <= 0) {
        SetActive(true);
        IsMoving = true;
    }
    _callback = std::move(callback);
    _delay = StartDelay;
    // A mark at the shot's own position gives no direction; atan2(0, 0) would turn the shot to 0
    // degrees and lose the start point's angle.
    if (LookToTarget && MovePos != position)
        SetWorldAngle(Object(), std::atan2(MovePos.y - position.y, MovePos.x - position.x) * kDegrees);
}

void Projectile::OnUpdate() {
    if (_delay > 0) {
        // With a StartDelay of 0.25 and frames of 0.1 the rest runs 0.15, 0.05, -0.05: the third
        // update launches the shot and also moves it.
        _delay -= Clock::Current().Delta();
        if (_delay > 0) return;
        SetActive(true);
        IsMoving = true;
    } else if (!IsMoving) {
        return;
    }
    Move();
    // A shot that ended itself while moving has struck already.
    if (IsMoving && Reached(Object().WorldPosition(), MovePos, 0.05f)) {
        Damage();
        // Cleared before Disable, whose callback may launch the shot again; clearing it afterwards
        // would halt the new flight.
        IsMoving = false;
        Disable();
    }
}

void Projectile::Move() {
    Object().SetWorldPosition(MoveTowards(Object().WorldPosition(), MovePos, Step()));
}

void Projectile::Damage() {
    // A target that has gone meanwhile is spared; the callback still comes when the shot is put away.
    Unit* target = Target;
    if (!target) return;
    if (ImpactEffectKey.empty()) return target->SetDamaged();
    const Vec2 point = CenterImpact ? target->CenterPosition() : target->GroundPosition();
    IBattleEffect* impact = PrepareImpactVfx(point, *target);
    if (!impact) return target->SetDamaged();
    impact->SetTargets({target});
    impact->Play({}, std::exchange(_callback, {}));
}

IBattleEffect* Projectile::PrepareImpactVfx(Vec2 startPosition, Unit& targetUnit) {
    IBattleEffects* effects = Effects();
    return effects ? &effects->PrepareVFX(ImpactEffectKey, targetUnit.PlaceNumber(), false, startPosition) : nullptr;
}

void Projectile::Disable() {
    Completion callback = std::exchange(_callback, {});
    SetActive(false);
    Target = nullptr;
    MovePos = {};
    // Last, as whoever hears it may launch this shot again.
    if (callback) callback();
}

// Ends the flight without a strike, since Damage is not called; the plain Disable still brings the
// callback.
void Projectile::CompleteMoving() {
    IsMoving = false;
    Disable();
}

}  // namespace mg::battle
