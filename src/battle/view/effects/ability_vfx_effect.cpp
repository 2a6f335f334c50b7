/*
 * Plays what a unit shows while its ability runs, and draws the healer's beam. Play starts the
 * cached particles, drops empty targets, shows the effect on the rest and raises OnStart; Stop
 * halts the particles and raises OnStop. Both rely on the particles that OnAwake gathers.
 * HealerBeamVFX runs the same steps, then remembers the first target, and its OnUpdate redraws the
 * curve to that target until Stop clears it.
 */
#include "battle/view/effects/ability_vfx_effect.hpp"

#include "battle/view/effects/vfx_effects_controller.hpp"
#include "battle/view/units/unit.hpp"
#include "core/scene/vector_math.hpp"
#include "engine/animation/particle_system.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/polyline.hpp"
#include "engine/scene/world.hpp"

namespace mg::battle {

MG_COMPONENT(AbilityVFXEffect, Component, TargetVFXKey, MultiTargetVFX, TargetVFX, OnStart, OnStop);
MG_COMPONENT(HealerBeamVFX, AbilityVFXEffect, VertexCount);

namespace {
// How far forward the beam bows, in board units.
constexpr float kBeamBow = 5;
constexpr float kSmoothStepSeconds = 0.005f;
}  // namespace

void AbilityVFXEffect::OnAwake() {
    _owner = Object().FindInParents<Unit>();
    _vfxController = World::Current().Find<VFXEffectsController>(Inactive::Include);
    for (ParticleSystem* particles : Object().FindAllInChildren<ParticleSystem>(Inactive::Include)) {
        _particles.emplace_back(particles);
    }
}

void AbilityVFXEffect::Play(UnitList& targets) {
    PlayParticles();
    // Has to run before the target effects: the methods below dereference targets unchecked, the
    // first one for a shared effect and each one for separate effects.
    EnsureAllTargetsValid(targets);
    PlayTargetVfx(targets);
    OnStart.Raise();
}

void AbilityVFXEffect::PlayParticles() {
    for (ParticleSystem* particles : _particles) {
        if (particles) particles->Play();
    }
}

void AbilityVFXEffect::PlayTargetVfx(const UnitList& targets) {
    // An effect set here wins over the key, and plays even when the target list is empty. Without
    // an owner the place number is 0.
    if (TargetVFX) {
        TargetVFX->Prepare(TargetVFX->Object().name, _owner ? _owner->PlaceNumber() : 0, false);
        TargetVFX->SetTargets(std::vector<IUnitPresenter*>(targets.begin(), targets.end()));
        TargetVFX->Play({}, {});
    } else if (!TargetVFXKey.empty()) {
        CreateAndPlayVfxFromTargetVfxKey(targets);
    }
}

void AbilityVFXEffect::CreateAndPlayVfxFromTargetVfxKey(const UnitList& targets) {
    if (!_vfxController) {
        // Found late: a unit wakes before it is placed on the board.
        _vfxController = World::Current().Find<VFXEffectsController>(Inactive::Include);
        if (!_vfxController) return;
    }
    if (MultiTargetVFX) {
        CreateMultiTargetVFX(targets);
    } else {
        CreateSeparateVFXForEveryTarget(targets);
    }
}

void AbilityVFXEffect::CreateMultiTargetVFX(const UnitList& targets) {
    // With no targets the shared effect still plays, at the zero position, whereas separate
    // effects then create nothing.
    const Vec2 at = targets.empty() ? Vec2{} : targets.front()->GroundPosition();
    BaseVFX& effect = _vfxController->PrepareVFX(TargetVFXKey, _owner ? _owner->PlaceNumber() : 0, false, at);
    effect.SetTargets(std::vector<IUnitPresenter*>(targets.begin(), targets.end()));
    effect.Play({}, {});
}

void AbilityVFXEffect::CreateSeparateVFXForEveryTarget(const UnitList& targets) {
    for (Unit* target : targets) {
        BaseVFX& effect = _vfxController->PrepareVFX(TargetVFXKey, _owner ? _owner->PlaceNumber() : 0, false,
                                                     target->GroundPosition());
        effect.SetTargets({target});
        effect.Play({}, {});
    }
}

void AbilityVFXEffect::Stop() {
    for (ParticleSystem* particles : _particles) {
        if (particles) particles->Stop();
    }
    OnStop.Raise();
}

// Takes hold at the next Play; while TargetVFX is set, the key is not used.
void AbilityVFXEffect::ChangeTargetVfx(const std::string& vfxKey, bool isMultiTarget) {
    TargetVFXKey = vfxKey;
    MultiTargetVFX = isMultiTarget;
}

// --- The healer's beam

void HealerBeamVFX::OnAwake() {
    AbilityVFXEffect::OnAwake();
    _line = Object().FindInChildren<Polyline>(Inactive::Include);
    if (_line) _line->Object().SetActive(false);
}

void HealerBeamVFX::Play(UnitList& targets) {
    AbilityVFXEffect::Play(targets);
    // The base Play has already removed empty entries, so front() below is a unit that still
    // exists.
    if (targets.empty() || !_line) return;
    // The beam bows the way that the healer faces; its picture runs along it from the healer to the target.
    _direction = Owner() ? Owner()->Direction() : 1.f;
    _line->Object().SetActive(true);
    _target = targets.front();
}

// Reads both ends again on each update, so the beam follows either unit. If the target goes,
// drawing stops and the line keeps its last shape until Stop.
void HealerBeamVFX::OnUpdate() {
    if (!_line || !_line->Object().Active() || !_target) return;
    Draw(Object().WorldPosition(), _target->GroundPosition());
}

void HealerBeamVFX::Draw(Vec2 a, Vec2 c) {
    // The middle control point lies kBeamBow units ahead of the healer at half height: between y 0
    // and y 200 it sits at y 100.
    const Vec2 b{a.x + _direction * kBeamBow * core::kWorldUnit, (a.y + c.y) / 2};
    _points.clear();
    // With 16, t runs 0, 0.0625 and so on up to 1, which gives 17 points, both ends included.
    const float step = 1.f / float(VertexCount);
    for (float t = 0; t <= 1; t += step) _points.push_back(core::QuadraticCurve(a, b, c, t));
    if (!_line) return;
    _line->points.clear();
    for (const Vec2 point : _points)
        _line->points.push_back(_line->worldSpace ? point : _line->Object().ToLocal(point));
}

Routine HealerBeamVFX::DrawSmooth() {
    // A copy, because Draw may rebuild _points during the waits.
    const std::vector<Vec2> all = _points;
    for (std::size_t count = 1; count <= all.size() && _line; ++count) {
        _line->points.assign(all.begin(), all.begin() + std::ptrdiff_t(count));
        co_await Seconds(kSmoothStepSeconds);
    }
}

void HealerBeamVFX::Stop() {
    AbilityVFXEffect::Stop();
    if (_line) {
        _line->Object().SetActive(false);
        // Play switches the line on before the next redraw, so points left here would show the old
        // curve again.
        _line->points.clear();
    }
    _target = nullptr;
}

}  // namespace mg::battle
