/*
 * Moves a unit to its target and back, with the animator and the run waiting for each other. The
 * start of an attack sets _run, OnUpdate moves and scales the figure, and the arrival sets the
 * MoveOver trigger. The end of the attack starts the run home, and only the arrival there takes
 * back the readiness to act. Samurai repeats the run and the strike, counting the remaining
 * targets in an animator parameter.
 */
#include "battle/view/units/kinds/melee_unit.hpp"

#include "battle/view/units/place/unit_place.hpp"
#include "core/scene/vector_math.hpp"
#include "engine/animation/animator.hpp"
#include "engine/async/clock.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::battle {

MG_COMPONENT(MeleeUnit, Unit, _moveSpeed, _impactTargetVFX);
MG_COMPONENT(Samurai, MeleeUnit);

namespace {

constexpr float kArrivalDistance = 0.1f * core::kWorldUnit;

}  // namespace

void MeleeUnit::Flip(bool flip) {
    Unit::Flip(flip);
    if (_attackVFX) _attackVFX->Flip(flip);
}

void MeleeUnit::OnAnimStartAttack() {
    Unit::OnAnimStartAttack();
    // Without a target it runs on the spot: the animator waits for the end of a run either way.
    const Unit* target = FirstAttackTarget();
    StartMoveToTargetPlace(target ? target->GetUnitPlace() : nullptr);
}

void MeleeUnit::OnAnimAttackTarget() {
    // Goes over a copy, so the loop holds even if a call in its body changes _attackTargets.
    for (Unit* target : UnitList(_attackTargets)) {
        if (!target) continue;
        if (_impactTargetVFX.empty() || !_vfxEffectsController) {
            target->SetDamaged();
            continue;
        }
        IBattleEffect& impact =
            _vfxEffectsController->PrepareVFX(_impactTargetVFX, target->PlaceNumber(), false, target->CenterPosition());
        impact.SetTargets({target});
        impact.Play({}, {});
    }
    Unit::OnAnimAttackTarget();
}

void MeleeUnit::OnAnimEndAttack() {
    // The run home is set before the base ends the attack, so IsPlaying stays true without a gap
    // between the two.
    StartMoveToTargetPlace(nullptr);
    Unit::OnAnimEndAttack();
}

void MeleeUnit::StartMoveToTargetPlace(const UnitPlace* place) {
    // Starts from wherever the figure is now, so a run that replaces an unfinished one does not
    // jump. The scale is relative to home: a place of scale 1 seen from a home of 0.8 gives 1.25.
    _run = Run{.startPos = Object().position,
               .endPos = place ? GetUnitPlace()->Object().ToLocal(place->AttackPosition()) : Vec2(0),
               .startScale = Object().scale,
               .endScale = place ? place->Object().scale / HomeScale() : Vec2(1),
               .isMovingHome = !place};
}

void MeleeUnit::OnUpdate() {
    if (!_run) return;
    SceneObject& object = Object();
    const Vec2 way = _run->endPos - object.position;
    // The speed is meant for the board but the position is local. At speed 10, a frame of 0.02
    // seconds covers 0.2 board units, which is 0.25 at a home scale of 0.8.
    const float step = float(_moveSpeed) * core::kWorldUnit * Clock::Current().Delta() / HomeScale().x;
    const bool arrives = core::InDistance(way, step + kArrivalDistance);
    // The last step lands exactly on the goal, so no error builds up over many runs. The arrival
    // distance also keeps a way of zero length from normalize, which cannot give it a direction.
    object.position = arrives ? _run->endPos : object.position + glm::normalize(way) * step;

    // The line that is farther away is smaller.
    const float rise = _run->endPos.y - _run->startPos.y;
    // From height 0 to 4, a figure at height 1 has a share of 0.25. A level run has no rise to
    // divide by and keeps its starting scale.
    const float share = rise == 0 ? 0 : std::clamp((object.position.y - _run->startPos.y) / rise, 0.f, 1.f);
    object.scale = glm::mix(_run->startScale, _run->endScale, share);
    if (arrives) OnUnitMoveOver();
}

void MeleeUnit::OnUnitMoveOver() {
    GetAnimator().SetTrigger(MoveOverKey);
    // _run is emptied before SetReadyToAction is called, so by then the unit no longer counts as
    // moving.
    if (std::exchange(_run, std::nullopt)->isMovingHome) SetReadyToAction(false);
}

void Samurai::PrepareToAttack(const UnitList& targets) {
    MeleeUnit::PrepareToAttack(targets);
    GetAnimator().SetInteger(TargetCountKey, LiveAttackTargets());
}

void Samurai::OnAnimStartAttack() {
    MeleeUnit::OnAnimStartAttack();
    // Leaves the number of strikes to come after this one. With three targets that stay, the
    // parameter goes from 3 to 2, 1 and 0.
    GetAnimator().SetInteger(TargetCountKey, GetAnimator().GetInteger(TargetCountKey) - 1);
}

void Samurai::OnAnimAttackTarget() {
    if (Unit* target = FirstAttackTarget()) {
        target->SetDamaged();
        // Dropping the struck target brings the next one to the front, where the next
        // OnAnimStartAttack looks for its goal.
        _attackTargets.erase(_attackTargets.begin());
    }
    // It runs on only to a target that is still there.
    Animator& animator = GetAnimator();
    animator.SetInteger(TargetCountKey, std::min(animator.GetInteger(TargetCountKey), LiveAttackTargets()));
}

}  // namespace mg::battle
