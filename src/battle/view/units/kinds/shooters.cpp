// The ranged units that have their own way of spending their shots.
#include "battle/view/units/kinds/range_unit.hpp"
#include "core/collections/extensions.hpp"
#include "engine/animation/animator.hpp"
#include "engine/animation/skeleton.hpp"
#include "engine/reflection/describe.hpp"
#include "ui/timeline/components/look_at_helper.hpp"

namespace mg::battle {
namespace {

// Animator integer that Cowboy lowers shot by shot, while Rocketman only sets it when the targets
// are handed over.
constexpr char TargetCountKey[] = "TargetsCount";

void CountDown(Animator& animator, std::string_view parameter) {
    animator.SetInteger(parameter, animator.GetInteger(parameter) - 1);
}

// A target that went meanwhile is not aimed at: the count never exceeds those that are left.
void CountDown(Animator& animator, std::string_view parameter, int targetsLeft) {
    // With 3 on the counter and one target left, min(2, 1) stores 1, so the animator is not asked
    // for shots that have nobody to hit.
    animator.SetInteger(parameter, std::min(animator.GetInteger(parameter) - 1, targetsLeft));
}

}  // namespace

// Adds nothing to RangeUnit; being a type of its own lets it be registered below as a separate
// component.
class Furnace : public RangeUnit {};
class Technomage : public RangeUnit {};

// Beside the skeleton of a cowboy's skin.
struct CowboyCustomSkinData : Component {
    Handle<ui::LookAtHelper> fireSight;
};

// Takes aim and fires once for each target.
class Cowboy : public RangeUnit {
public:
    static constexpr char StartAttackKey[] = "StartAttack";

    void PrepareToAttack(const UnitList& targets) override {
        RangeUnit::PrepareToAttack(targets);
        // The count and the aim both read the attack targets, so they come after the base call
        // that is given the new list.
        GetAnimator().SetInteger(TargetCountKey, LiveAttackTargets());
        Aim();
    }

    // Only sets the trigger. RangeUnit::Attack waits until the animation reports its start, so the
    // unit is marked busy here by hand.
    void Attack() override {
        GetAnimator().SetTrigger(StartAttackKey);
        _isInAction = true;
    }

    void OnAnimStartAttack() override {
        // Aims again, since the first target may have changed since PrepareToAttack.
        Aim();
        RangeUnit::OnAnimStartAttack();
        RangeUnit::Attack();
    }

    // The target is taken off the list before the count is made: of three targets two are left,
    // and the counter goes from 3 to min(2, 2) = 2. The counter drops by at least one even if
    // nothing was launched, so it cannot stall.
    void OnAnimAttackTarget() override {
        IProjectile* projectile = FreeProjectile(weaponIndex);
        if (Unit* target = FirstAttackTarget(); target && projectile) {
            _attackTargets.erase(_attackTargets.begin());
            projectile->Attack(target, {});
        }
        CountDown(GetAnimator(), TargetCountKey, LiveAttackTargets());
        PlayAttackVFX();
    }

private:
    void OnSkinChanged(int skinNumber) override {
        // Each skin brings its own data beside its skeleton, so the handle is fetched anew. Aim
        // uses it without a check, which means a skin has to be set before PrepareToAttack.
        _customSkinData = &GetSkeleton()->Object().Get<CowboyCustomSkinData>();
        RangeUnit::OnSkinChanged(skinNumber);
    }

    void Aim() {
        // Without a target the sight keeps the position it had.
        if (const Unit* target = FirstAttackTarget())
            _customSkinData->fireSight->SetTargetPosition(target->CenterPosition());
    }

    Handle<CowboyCustomSkinData> _customSkinData;
};

// Throws one of its projectiles, picked by their weights, at its first target.
class Engineer : public RangeUnit {
public:
    // The index is drawn once and kept, so that the animation chosen by "ProjectileIndex" and the
    // projectile launched later in OnAnimAttackTarget agree. It has to reach the animator before
    // the base attack starts.
    void Attack() override {
        _curProjectileIdx = std::size_t(core::GetRandomWeightedIndex(_projectilesWeights));
        GetAnimator().SetFloat("ProjectileIndex", float(_curProjectileIdx));
        RangeUnit::Attack();
    }

    void OnAnimAttackTarget() override {
        if (Unit* target = FirstAttackTarget()) {
            // at() throws if the index is past the list, so there must not be more weights than
            // projectiles. An empty entry launches nothing, and the target takes its damage at
            // once.
            IProjectile* projectile = Projectiles().at(_curProjectileIdx);
            projectile ? projectile->Attack(target, {}) : target->SetDamaged();
        }
        PlayAttackVFX();
    }

private:
    std::vector<float> _projectilesWeights;  // one for each projectile of the skin
    std::size_t _curProjectileIdx = 0;
};

// Fires a burst at its first target.
class Mechanicus : public RangeUnit {
public:
    static constexpr char ShootCountTriger[] = "ShootCount";

    void OnAnimStartAttack() override {
        RangeUnit::OnAnimStartAttack();
        GetAnimator().SetInteger(ShootCountTriger, _shootCount);
    }

    // Counts down before looking for a projectile or a target, so the burst comes to its end even
    // when a shot finds neither. The target stays on the list, and the following shots go to it
    // too.
    void OnAnimAttackTarget() override {
        CountDown(GetAnimator(), ShootCountTriger);
        IProjectile* projectile = FreeProjectile();
        if (Unit* target = FirstAttackTarget(); target && projectile) projectile->Attack(target, {});
    }

    // The attack state is left once for every shot.
    void OnAnimEndAttack() override {
        // With a burst of 3 the counter reads 2, 1 and 0 as the shots end; the first two ends are
        // ignored and the third finishes the attack.
        if (GetAnimator().GetInteger(ShootCountTriger) <= 0) RangeUnit::OnAnimEndAttack();
    }

    void OnAnimAbilityEnded() override {
        UpdateStats();
        RangeUnit::OnAnimAbilityEnded();
    }

private:
    int _shootCount = 1;
};

// Launches one rocket for each target.
class Rocketman : public RangeUnit {
public:
    void PrepareToAttack(const UnitList& targets) override {
        // A queue of its own, which OnAnimAttackTarget empties from the front. New targets are
        // appended, so those still waiting keep their turn.
        _targets.insert(_targets.end(), targets.begin(), targets.end());
        GetAnimator().SetInteger(TargetCountKey, int(targets.size()));
        RangeUnit::PrepareToAttack(targets);
    }

    void OnAnimAttackTarget() override {
        // Entries that have become null go first, so that front() is a real unit: if the first of
        // two is gone, the rocket flies at the second.
        std::erase(_targets, nullptr);
        IProjectile* rocket = FreeProjectile();
        // When no rocket is free the target stays queued for the next animation event.
        if (!rocket || _targets.empty()) return;
        rocket->Attack(_targets.front(), {});
        _targets.erase(_targets.begin());
    }

private:
    UnitList _targets;
};

MG_COMPONENT(Furnace, RangeUnit);
MG_COMPONENT(Technomage, RangeUnit);
MG_COMPONENT(CowboyCustomSkinData, Component, fireSight);
MG_COMPONENT(Cowboy, RangeUnit);
MG_COMPONENT(Engineer, RangeUnit, _projectilesWeights);
MG_COMPONENT(Mechanicus, RangeUnit, _shootCount);
MG_COMPONENT(Rocketman, RangeUnit);

}  // namespace mg::battle
