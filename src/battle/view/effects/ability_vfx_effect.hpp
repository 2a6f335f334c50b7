// What a unit shows while it uses its ability: particles on the unit, and an effect thrown at the ability's targets,
// one for them all or one each. The healer's kind also draws a bending beam onto the unit that it mends.
#pragma once

#include <string>
#include <vector>

#include "battle/view/units/unit_seams.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {
class ParticleSystem;
class Polyline;
}  // namespace mg::inline engine

namespace mg::battle {

class BaseVFX;
class VFXEffectsController;

class AbilityVFXEffect : public Component, public IAbilityEffect {
public:
    std::string TargetVFXKey;     // empty for none
    bool MultiTargetVFX = false;  // one effect for all the targets, rather than one each
    Handle<BaseVFX> TargetVFX;    // an effect of its own, used instead of the key
    Event<> OnStart;
    Event<> OnStop;

    // Forgets the targets that are gone, from the caller's list too.
    void Play(UnitList& targets) override;
    void Stop() override;
    void ChangeTargetVfx(const std::string& vfxKey, bool isMultiTarget) override;

    static void EnsureAllTargetsValid(UnitList& targets) { std::erase(targets, nullptr); }

protected:
    void OnAwake() override;
    Unit* Owner() const { return _owner; }

private:
    void PlayParticles();
    void PlayTargetVfx(const UnitList& targets);
    void CreateAndPlayVfxFromTargetVfxKey(const UnitList& targets);
    void CreateMultiTargetVFX(const UnitList& targets);
    void CreateSeparateVFXForEveryTarget(const UnitList& targets);

    Handle<VFXEffectsController> _vfxController;
    std::vector<Handle<ParticleSystem>> _particles;
    Handle<Unit> _owner;
};

// A beam that bows forward from the healer and comes down on its target, following it while the ability lasts.
class HealerBeamVFX : public AbilityVFXEffect {
public:
    int VertexCount = 16;

    void Play(UnitList& targets) override;
    void Stop() override;
    void Draw(Vec2 a, Vec2 c);
    Routine DrawSmooth();
    const std::vector<Vec2>& Points() const { return _points; }

private:
    void OnAwake() override;
    void OnUpdate() override;

    Handle<Polyline> _line;
    std::vector<Vec2> _points;
    Handle<Unit> _target;
    float _direction = 1;
};

}  // namespace mg::battle
