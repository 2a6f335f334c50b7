/*
 * Plays the battle's pooled effects and keeps the lasting looks on units. The controller turns a
 * key into a copy, idle from the pool or newly made from a template, and Prepare marks it taken;
 * the caller then sets targets and calls Play. A timetable or a particle system's stop brings the
 * action and the completion, which either finishes the effect or first plays a sub-effect on each
 * target. Finishing hands the copy back before its end callback runs. Lasting looks have a pool of
 * their own, searched by kind and unit place.
 */
#include "battle/view/effects/vfx_effects_controller.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "battle/engine/core/card_models.hpp"
#include "battle/view/effects/effect_targets.hpp"
#include "battle/view/units/unit.hpp"
#include "engine/animation/particle_system.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/device/log.hpp"
#include "engine/input/collider.hpp"
#include "engine/math/random.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::battle {

MG_RECORD(BaseVFX::VfxKeys, name, MainVFXKey, SubVFXKey);
MG_COMPONENT(BaseVFX, Component, VFXKeys, OnActionTime, OnCompleteTime, OnEffectStartedCallback, OnEffectActionCallback,
             OnEffectCompletedCallback, _subVfxInstantiationLocation, _delayBetweenSubVfx, OnEffectAction,
             OnEffectCompleted);
MG_COMPONENT(PermanentVFX, Component, Keys);
MG_COMPONENT(VFXEffectsController, Component, _defaultVFX, _baseVFX, _permanentVFX);
MG_COMPONENT(EffectActionHandler, Component);
MG_COMPONENT(EffectCompletedHandler, Component);
MG_RECORD(ImpactSoundEffect::PhysicsSoundItem, Material2D, clip);
MG_COMPONENT(ImpactSoundEffect, Component, _audioSource, _soundMap, PlaySound);

namespace {
constexpr char kDefaultKey[] = "Default";
}

// --- BaseVFX

bool BaseVFX::Answers(const std::string& key) const {
    // Only main keys count: a key listed solely as a SubVFXKey must be answered by another
    // template or copy.
    return std::ranges::any_of(VFXKeys, [&](const VfxKeys& keys) { return keys.MainVFXKey == key; });
}

std::string BaseVFX::ToString() const {
    std::vector<std::string> targets;
    for (const IUnitPresenter* target : _targets) targets.push_back(target ? target->Alias() : "");
    return fmt::format("Effect - {0} ({4}), targets - {3}, souce - {1}, is spell - {2}", Object().name, _sourceId,
                       _isSpell, fmt::join(targets, ","), TestName);
}

void BaseVFX::OnAwake() {
    _controller = Object().FindInParents<VFXEffectsController>();
}

// Leaves the copy active but not playing. Active keeps the pool from handing it out again, and not
// playing is what GetActiveVFX looks for until Play is called.
void BaseVFX::Prepare(const std::string& key, int sourceId, bool isSpell) {
    _isSpell = isSpell;
    _sourceId = sourceId;
    _isActive = true;
    _isPlaying = false;
    // The default stands in for keys that it does not list, and so plays no sub-effects.
    const auto keys = std::ranges::find(VFXKeys, key, &VfxKeys::MainVFXKey);
    _subVfxKey = keys == VFXKeys.end() ? std::string() : keys->SubVFXKey;
}

void BaseVFX::SetTargets(const std::vector<IUnitPresenter*>& targets) {
    _targets.assign(targets.begin(), targets.end());
}

// Mirrors the local position as well as the scale, so x = 3 becomes -3, and a second call with
// true would bring it back to 3. Passing false restores the scale alone; PrepareVFX sets the
// position anew at the next use.
void BaseVFX::Flip(bool isFlipped) {
    if (isFlipped) {
        Object().position.x = -Object().position.x;
        Object().scale = {-1, 1};
    } else {
        Object().scale = {1, 1};
    }
}

std::vector<ParticleSystem*> BaseVFX::Particles() const {
    return Object().FindAllInChildren<ParticleSystem>(Inactive::Include);
}

void BaseVFX::Play(Completion endCallback, Completion actionCallback) {
    if (_isPlaying) {
        // The first play keeps its callbacks; this one must not hold the battle up.
        LogWarning("{} is playing already", ToString());
        if (endCallback) endCallback();
        return;
    }
    Object().SetActive(true);
    _endCallback = std::move(endCallback);
    _actionCallback = std::move(actionCallback);
    // Set before anything starts, because OnEffectCompleted ignores a completion that arrives
    // while the effect is not playing.
    _isPlaying = true;
    for (ParticleSystem* particles : Particles()) particles->Play();
    if (!CustomCompletedTime()) StartRoutine(TimingRoutine());
    LogInfo("Play {}", ToString());
}

// With an action time of 0.3 and a completion time of 1, this waits 0.3 seconds, acts, waits the
// other 0.7 and completes. With a completion time of 0.2 it stops after the action.
Routine BaseVFX::TimingRoutine() {
    OnEffectStartedCallback.Raise();
    co_await Seconds(OnActionTime);
    OnEffectAction();
    if (OnActionTime > OnCompleteTime) co_return;
    co_await Seconds(OnCompleteTime - OnActionTime);
    // Matters when both times are negative: at -1 and -1 the check above lets the routine through,
    // and the end is still left to something else.
    if (OnCompleteTime >= 0) OnEffectCompleted();
}

void BaseVFX::OnEffectAction() {
    OnEffectActionCallback.Raise();
    // The callback is taken out before it is called, so it runs at most once per Play even if both
    // the timetable and a particle stop report the action. The event above is raised each time.
    if (Completion action = std::exchange(_actionCallback, {})) action();
}

void BaseVFX::OnEffectCompleted() {
    // A particle system's stop may come after the effect went back to the pool.
    if (!_isPlaying) return;
    if (NeedStartSubEffects()) {
        // The effect stays active and playing meanwhile, so the pool cannot reuse it and its end
        // callback waits for the sub-effects.
        StartRoutine(SubEffectsRoutine());
    } else {
        FinishEffect();
    }
}

Routine BaseVFX::SubEffectsRoutine() {
    // A copy, because a sub-effect that ends at once may finish this effect, and ResetEffect then
    // clears _targets in the middle of the loop.
    const std::vector<Handle<IUnitPresenter>> targets = _targets;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        PlaySubEffect(targets[i]);
        // Three targets with a delay of 0.2 start at 0, 0.2 and 0.4 seconds; there is no wait
        // after the last.
        if (i + 1 < targets.size() && _delayBetweenSubVfx > 0) co_await Seconds(_delayBetweenSubVfx);
    }
}

void BaseVFX::PlaySubEffect(IUnitPresenter* target) {
    // A target that has gone since gets nothing, and counts as done so that the effect still ends.
    if (!target || !_controller) return OnSubEffectCompleted();
    // The sub-effect inherits the source and the spell flag. This effect is still active, so the
    // pool cannot return it as its own sub-effect.
    BaseVFX& effect = _controller->PrepareVFX(_subVfxKey, _sourceId, _isSpell, GetSubVFXInstantiationLocation(*target));
    effect.SetTargets({target});
    effect.Play(Bound(this, [this] { OnSubEffectCompleted(); }), {});
}

Vec2 BaseVFX::GetSubVFXInstantiationLocation(const IUnitPresenter& target) const {
    switch (_subVfxInstantiationLocation) {
    case SubVFXInstantiationLocation::AtTargetGround: return GroundPositionOf(target);
    case SubVFXInstantiationLocation::AtTargetCenter: return CenterPositionOf(target);
    case SubVFXInstantiationLocation::AtCurrentPosition: return Object().WorldPosition();
    }
    throw std::out_of_range(fmt::format("Sub-effect location {}", int(_subVfxInstantiationLocation)));
}

void BaseVFX::OnSubEffectCompleted() {
    if (!_isPlaying) return;
    // Targets that are gone are counted too, so with three targets the third report finishes the
    // effect whatever became of each.
    if (++_completedSubEffects >= int(_targets.size())) FinishEffect();
}

void BaseVFX::FinishEffect() {
    // Taken out first, since ResetEffect empties the member. The copy is idle again by the time
    // the callback runs, so the callback may well prepare and play this same copy.
    Completion end = std::exchange(_endCallback, {});
    ResetEffect();
    if (end) end();
    OnEffectCompletedCallback.Raise();
}

void BaseVFX::ResetEffect() {
    // Logged before the fields below are cleared, as ToString reads the source, the spell flag and
    // the targets.
    LogInfo("Reset effect {}", ToString());
    for (ParticleSystem* particles : Particles()) particles->Stop();
    StopAllRoutines();
    Object().SetActive(false);
    _isSpell = false;
    _sourceId = 0;
    _isActive = _isPlaying = false;
    Flip(false);
    _completedSubEffects = 0;
    // A copy that is used again must not act on an earlier spell's units, nor call its callbacks.
    _targets.clear();
    _endCallback = {};
    _actionCallback = {};
}

// --- PermanentVFX

void PermanentVFX::OnAwake() {
    // The place and scale given in the template are kept as an offset from a unit's ground
    // position, so this must run before Replace first moves the object.
    _defaultPosition = Object().WorldPosition();
    _defaultScale = Object().scale;
}

bool PermanentVFX::Answers(const std::string& name) const {
    return std::ranges::find(Keys, name) != Keys.end();
}

// Works from the saved defaults, so repeated calls do not add up. With a default position of (2,
// 1), a flipped unit standing at (10, 0) gets its look at (8, 1) with the x scale negated.
void PermanentVFX::Replace(const Unit& unit) {
    UnitPlace = unit.PlaceNumber();
    const float direction = unit.IsFlipped() ? -1.f : 1.f;
    Object().SetWorldPosition(unit.GroundPosition() + Vec2{_defaultPosition.x * direction, _defaultPosition.y});
    Object().scale = {_defaultScale.x * direction, _defaultScale.y};
}

void PermanentVFX::ResetEffect() {
    SetActive(false);
    Object().SetWorldPosition(_defaultPosition);
    Object().scale = _defaultScale;
}

void PermanentVFX::SetActive(bool active) {
    _isActive = active;
    Object().SetActive(active);
}

// --- VFXEffectsController

const Template* VFXEffectsController::TemplateFor(const std::string& key) const {
    // Asks each template's prototype, so nothing is instantiated by the search. When two templates
    // answer a key, the earlier in the list wins.
    const auto found = std::ranges::find_if(
        _baseVFX, [&](const Template& candidate) { return candidate.Prototype().Get<BaseVFX>().Answers(key); });
    return found == _baseVFX.end() ? nullptr : &*found;
}

// With idle set, copies in use are passed over; without it, a busy copy is good enough, which is
// what Prefetch needs. Handles to copies that are gone read as null and are skipped.
BaseVFX* VFXEffectsController::Pooled(const std::string& key, bool idle) const {
    for (BaseVFX* effect : _effectsPool) {
        if (effect && !(idle && effect->IsActive()) && effect->Answers(key)) return effect;
    }
    return nullptr;
}

BaseVFX& VFXEffectsController::Copy(const Template& from) {
    // Made under the controller's own object, which is where BaseVFX::OnAwake finds its controller
    // by searching the parents.
    BaseVFX& effect = from.Instantiate<BaseVFX>(&Object(), [](SceneObject& object) { object.SetActive(false); });
    _effectsPool.emplace_back(&effect);
    return effect;
}

// Tries an idle copy, then a new one from a template, then an idle default, then a new default.
// The result still counts as idle until Prepare marks it, so a second call before that can return
// the same copy.
BaseVFX& VFXEffectsController::CreateEffect(const std::string& key) {
    LogInfo("Create effect {}", key);
    BaseVFX* effect = Pooled(key, true);
    if (!effect) {
        if (const Template* found = TemplateFor(key)) effect = &Copy(*found);
    }
    if (!effect) {
        LogWarning("VFXEffect {} not implemented yet. Use Default Effect", key);
        // A default copy is found again only if its own VFXKeys list this key; otherwise another
        // copy is made.
        effect = Pooled(kDefaultKey, true);
        if (!effect) effect = &Copy(_defaultVFX);
    }
    effect->Object().SetActive(true);
    return *effect;
}

void VFXEffectsController::Prefetch(const std::string& key) {
    if (Pooled(key, false)) return;
    const Template* found = TemplateFor(key);
    if (!found) {
        if (!Pooled(kDefaultKey, false)) Copy(_defaultVFX);
        return;
    }
    // The copy is in the pool before its sub-effects are followed, so two keys that name each
    // other end the recursion at the first check above.
    const BaseVFX& effect = Copy(*found);
    for (const BaseVFX::VfxKeys& keys : effect.VFXKeys) {
        if (keys.MainVFXKey == key && !keys.SubVFXKey.empty()) Prefetch(keys.SubVFXKey);
    }
}

BaseVFX& VFXEffectsController::PrepareVFX(const std::string& key, int sourceId, bool isSpell, Vec2 startPosition) {
    LogInfo("Prepare VFX {} source {}", key, sourceId);
    BaseVFX& effect = CreateEffect(key);
    effect.TestName = fmt::format("{0} source: {1} isSpell: {2}", key, sourceId, isSpell);
    effect.Prepare(key, sourceId, isSpell);
    effect.Object().SetWorldPosition(startPosition);
    return effect;
}

// Finds an effect that was prepared but not yet played. The spell flag is part of the match,
// because a spell and an ability may carry the same source number.
BaseVFX* VFXEffectsController::GetActiveVFX(int sourceId, bool isSpell) const {
    for (BaseVFX* effect : _effectsPool) {
        if (effect && effect->IsActive() && !effect->IsPlaying() && effect->SourceId() == sourceId &&
            effect->IsSpell() == isSpell) {
            return effect;
        }
    }
    return nullptr;
}

void VFXEffectsController::ResetAll() {
    for (BaseVFX* effect : _effectsPool) {
        if (effect) effect->ResetEffect();
    }
    for (PermanentVFX* effect : _unitEffectsPool) {
        if (effect) effect->ResetEffect();
    }
}

// Effects that are merely prepared do not count, and neither do lasting looks.
bool VFXEffectsController::IsAnyEffectPlaying() const {
    return std::ranges::any_of(_effectsPool,
                               [](const Handle<BaseVFX>& effect) { return effect && effect->IsPlaying(); });
}

void VFXEffectsController::CreateUnitVFXEffect(const UnitEffect& effect, Unit& unit) {
    const std::string name(NameOf(effect.effectType));
    PermanentVFX* look = nullptr;
    for (PermanentVFX* pooled : _unitEffectsPool) {
        if (pooled && !pooled->IsActive() && pooled->Answers(name)) {
            look = pooled;
            break;
        }
    }
    if (!look) {
        const auto found = std::ranges::find_if(_permanentVFX, [&](const Template& candidate) {
            return candidate.Prototype().Get<PermanentVFX>().Answers(name);
        });
        // Lasting looks have no default: a kind that no template answers simply shows nothing on
        // the unit.
        if (found == _permanentVFX.end()) return;
        look = &found->Instantiate<PermanentVFX>(&Object());
        _unitEffectsPool.emplace_back(look);
    }
    // Placed before it is switched on, so that it does not appear where it stood before. Replace
    // also records the unit's place, by which later updates and removals find the look.
    look->Replace(unit);
    look->SetActive(true);
    LogInfo("Lasting look {} for {} on place {} at {} {}", look->Object().name, name, look->UnitPlace,
            look->Object().WorldPosition().x, look->Object().WorldPosition().y);
}

PermanentVFX* VFXEffectsController::GetActiveUnitVFXEffect(const std::string& name, int unitPlace) const {
    for (PermanentVFX* look : _unitEffectsPool) {
        if (look && look->IsActive() && look->Answers(name) && look->UnitPlace == unitPlace) return look;
    }
    return nullptr;
}

void VFXEffectsController::UpdateUnitVFXEffect(const UnitEffect& effect, int unitPlace) {
    if (PermanentVFX* look = GetActiveUnitVFXEffect(std::string(NameOf(effect.effectType)), unitPlace)) {
        look->UpdateEffect(effect);
    }
}

// The look is switched off and kept for the next unit. Nothing happens when no active look of that
// kind is on the place.
void VFXEffectsController::RemoveUnitVFXEffect(const UnitEffect& effect, int unitPlace) {
    if (PermanentVFX* look = GetActiveUnitVFXEffect(std::string(NameOf(effect.effectType)), unitPlace)) {
        look->ResetEffect();
    }
}

void VFXEffectsController::OnDestroy() {
    _effectsPool.clear();
    _unitEffectsPool.clear();
}

// --- Particle handlers and the impact sound

namespace {

template <class Moment>
void WhenParticlesStop(Component& handler, Subscription& subscription, const char* what, Moment moment) {
    auto* particles = handler.Object().Find<ParticleSystem>();
    if (!particles) return;
    // The effect is looked up when the particles stop, not when the handler wakes. The
    // subscription is kept in the handler, whose reference the callback holds.
    subscription = particles->OnStopped.Subscribe([&handler, what, moment] {
        if (BaseVFX* effect = handler.Object().FindInParents<BaseVFX>()) {
            LogInfo("{} {}", what, handler.Object().name);
            moment(*effect);
        }
    });
}

}  // namespace

void EffectActionHandler::OnAwake() {
    WhenParticlesStop(*this, _stopped, "On effect action", [](BaseVFX& effect) { effect.OnEffectAction(); });
}

// This can be what ends an effect whose timetable does not, such as one with a completion time
// below its action time.
void EffectCompletedHandler::OnAwake() {
    WhenParticlesStop(*this, _stopped, "On effect completed", [](BaseVFX& effect) { effect.OnEffectCompleted(); });
}

void ImpactSoundEffect::PlaySound() {
    const Collider* collider = Collider::At(Object().WorldPosition(), "Unit");
    // No collider and a collider without a material both give an empty string, which matches the
    // items with an empty Material2D.
    const std::string material = collider ? collider->material : std::string();
    std::vector<const PhysicsSoundItem*> matching;
    for (const PhysicsSoundItem& item : _soundMap) {
        if (item.Material2D == material) matching.push_back(&item);
    }
    AudioClip clip;
    // Several items may share a material; one of them is drawn at random, so that repeated blows
    // can sound different.
    if (!matching.empty()) clip = matching[std::size_t(Random::Current().Range(0, int(matching.size())))]->clip;
    // The first item doubles as the fallback, both for a material that is not listed and for a
    // chosen item without a clip.
    if (!clip && !_soundMap.empty()) clip = _soundMap.front().clip;
    if (clip && _audioSource) _audioSource->PlayOneShot(clip);
}

}  // namespace mg::battle
