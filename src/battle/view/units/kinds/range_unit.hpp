// A unit that attacks from its place, with the projectiles of its skin, and is busy until the last of them has landed.
#pragma once

#include <optional>
#include <vector>

#include "battle/view/units/unit.hpp"

namespace mg::battle {

class RangeUnit : public Unit {
public:
    static constexpr char AttackUpTrigger[] = "AttackUp";
    static constexpr char AttackCenterTrigger[] = "AttackCenter";
    static constexpr char AttackDownTrigger[] = "AttackDown";

    // In the order of the skin's list.
    const std::vector<Handle<IProjectile>>& Projectiles() const { return _projectiles; }

    bool IsPlaying() const override;
    void Attack() override;
    void OnAnimAttackTarget() override;
    void OnAnimEndAttack() override;

protected:
    void OnSkinChanged(int skinNumber) override;
    // The first that is ready to be launched, of one weapon or of any; or null.
    IProjectile* FreeProjectile(std::optional<int> weapon = {}) const;

private:
    bool _customAttackProjectileLaunch = false;  // the hit leaves the targets to a component of the skin
    std::vector<Handle<IProjectile>> _projectiles;
};

}  // namespace mg::battle
