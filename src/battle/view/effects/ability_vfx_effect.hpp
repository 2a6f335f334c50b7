// What a unit shows while it uses its ability: particles on the unit, and an effect thrown at the ability's targets.
#pragma once

#include <string>

#include "battle/view/units/unit_seams.hpp"
#include "engine/scene/component.hpp"

namespace mg::battle {

class AbilityVFXEffect : public Component, public IAbilityEffect {
public:
    std::string TargetVFXKey;     // empty for none
    bool MultiTargetVFX = false;  // one effect for all the targets, rather than one each
    Event<> OnStart;
    Event<> OnStop;

    // Forgets the targets that are gone, from the caller's list too.
    void Play(UnitList& targets) override;
    void Stop() override;
    void ChangeTargetVfx(const std::string& vfxKey, bool isMultiTarget) override;
};

}  // namespace mg::battle
