#include "battle/view/effects/ability_vfx_effect.hpp"

#include <algorithm>

#include "battle/view/units/unit.hpp"
#include "engine/animation/particle_system.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::battle {

MG_COMPONENT(AbilityVFXEffect, Component, TargetVFXKey, MultiTargetVFX, OnStart, OnStop);

void AbilityVFXEffect::Play(UnitList& targets) {
    for (ParticleSystem* particles : Object().FindAllInChildren<ParticleSystem>()) particles->Play();
    std::erase(targets, nullptr);
    const Unit* owner = Object().FindInParents<Unit>();
    IUnitEffects* effects = owner ? owner->Effects() : nullptr;
    if (effects && !TargetVFXKey.empty()) {
        const int source = owner->PlaceNumber();
        if (MultiTargetVFX) {
            const Vec2 at = targets.empty() ? Vec2{} : targets.front()->GroundPosition();
            IBattleEffect& effect = effects->PrepareVFX(TargetVFXKey, source, false, at);
            std::vector<IUnitPresenter*> all(targets.begin(), targets.end());
            effect.SetTargets(all);
            effect.Play({}, {});
        } else {
            for (Unit* target : targets) {
                IBattleEffect& effect = effects->PrepareVFX(TargetVFXKey, source, false, target->GroundPosition());
                effect.SetTargets({target});
                effect.Play({}, {});
            }
        }
    }
    OnStart.Raise();
}

void AbilityVFXEffect::Stop() {
    for (ParticleSystem* particles : Object().FindAllInChildren<ParticleSystem>()) particles->Stop();
    OnStop.Raise();
}

void AbilityVFXEffect::ChangeTargetVfx(const std::string& vfxKey, bool isMultiTarget) {
    TargetVFXKey = vfxKey;
    MultiTargetVFX = isMultiTarget;
}

}  // namespace mg::battle
