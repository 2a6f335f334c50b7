#include "battle/view/effects/vfx_effects_controller.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "battle/engine/core/card_models.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::battle {

MG_RECORD(BaseVFX::VfxKeys, name, MainVFXKey, SubVFXKey);
MG_COMPONENT(BaseVFX, Component, VFXKeys, OnActionTime, OnCompleteTime, OnEffectStartedCallback,
             OnEffectActionCallback, OnEffectCompletedCallback, _subVfxInstantiationLocation, _delayBetweenSubVfx, _affectsTargets,
             OnEffectAction, OnEffectCompleted);
MG_COMPONENT(DefaultVFX, BaseVFX);
MG_COMPONENT(VFXEffectsController, Component, _defaultVFX, _baseVFX);

bool BaseVFX::Answers(const std::string& key) const {
    return std::ranges::any_of(VFXKeys, [&](const VfxKeys& keys) { return keys.MainVFXKey == key; });
}

std::string BaseVFX::ToString() const {
    return fmt::format("{} [{}] source {}", TestName, _key, _sourceId);
}

void BaseVFX::Prepare(const std::string& key, int sourceId, bool isSpell, Vec2 position) {
    Reset();
    _key = key;
    TestName = key;
    _sourceId = sourceId;
    _isSpell = isSpell;
    _isActive = true;
    Object().SetWorldPosition(position);
    Object().scale = {1, 1};
    Object().SetActive(true);
}

// A copy that is used again must not act on an earlier spell's units.
void BaseVFX::Reset() {
    if (_routine.Running()) _routine.Stop();
    _targets.clear();
    _endCallback = {};
    _actionCallback = {};
    _isActive = _isPlaying = _actionDone = _completed = false;
    Object().SetActive(false);
}

void BaseVFX::SetTargets(const std::vector<IUnitPresenter*>& targets) {
    _targets.assign(targets.begin(), targets.end());
}

void BaseVFX::Play(Completion endCallback, Completion actionCallback) {
    if (_isPlaying) {
        LogWarning("{} is playing already", ToString());
        if (endCallback) endCallback();
        return;
    }
    _endCallback = std::move(endCallback);
    _actionCallback = std::move(actionCallback);
    _isPlaying = true;
    Object().SetActive(true);
    _routine = StartRoutine(PlayRoutine());
}

Routine BaseVFX::PlayRoutine() {
    OnEffectStartedCallback.Raise();
    if (OnActionTime > 0) co_await Seconds(OnActionTime);
    DoAction();
    // Without a time of its own the effect waits for its particles, which call OnEffectCompleted.
    if (OnCompleteTime < OnActionTime || OnCompleteTime < 0) co_return;
    if (OnCompleteTime > OnActionTime) co_await Seconds(OnCompleteTime - OnActionTime);
    DoComplete();
}

void BaseVFX::DoAction() {
    if (!_isPlaying || std::exchange(_actionDone, true)) return;
    OnAction();
    OnEffectActionCallback.Raise();
    if (_actionCallback) std::exchange(_actionCallback, {})();
}

void BaseVFX::OnAction() {
    if (!_affectsTargets) return;
    for (IUnitPresenter* target : _targets) {
        // A target may have gone since the effect was prepared.
        if (!target) continue;
        const int delta = target->UnitCardStateModel()->healthDelta;
        if (delta < 0 || (target->UnitCardStateModel()->IsDead() && delta == 0)) {
            target->SetDamaged();
        } else {
            target->UpdateStats();
        }
    }
}

void BaseVFX::DoComplete() {
    if (!_isPlaying || std::exchange(_completed, true)) return;
    DoAction();
    OnEffectCompletedCallback.Raise();
    const std::string subKey = SubVFXKey();
    if (subKey.empty() || _targets.empty()) return Finish();
    _routine = StartRoutine(PlaySubEffects(subKey));
}

// An effect that stands in for a key that it does not list, as the default does, plays its first sub-effect.
std::string BaseVFX::SubVFXKey() const {
    for (const VfxKeys& keys : VFXKeys) {
        if (keys.MainVFXKey == _key) return keys.SubVFXKey;
    }
    if (VFXKeys.empty() || VFXKeys.front().SubVFXKey == _key) return {};
    return VFXKeys.front().SubVFXKey;
}

Routine BaseVFX::PlaySubEffects(std::string key) {
    auto* controller = Object().FindInParents<VFXEffectsController>();
    for (IUnitPresenter* target : std::vector<Handle<IUnitPresenter>>(_targets)) {
        if (!target || !controller) continue;
        const auto& unit = dynamic_cast<Component&>(*target);
        Vec2 position = Object().WorldPosition();
        if (_subVfxInstantiationLocation != SubVFXInstantiationLocation::AtCurrentPosition) {
            position = unit.Object().WorldPosition();
            if (_subVfxInstantiationLocation == SubVFXInstantiationLocation::AtTargetCenter) position.y += 110;
        }
        controller->PlayAt(key, _sourceId, target, position);
        if (_delayBetweenSubVfx > 0) co_await Seconds(_delayBetweenSubVfx);
    }
    Finish();
}

void BaseVFX::Finish() {
    Completion end = std::exchange(_endCallback, {});
    Reset();
    if (end) end();
}

IBattleEffect& VFXEffectsController::PrepareVFX(const std::string& key, int sourceId, bool isSpell,
                                                 Vec2 startPosition) {
    std::erase(_effectsPool, nullptr);
    const Template found = FindTemplate(key);
    BaseVFX* effect = nullptr;
    for (BaseVFX* pooled : _effectsPool) {
        if (!pooled->IsActive() && pooled->Origin() == found.Key()) {
            effect = pooled;
            break;
        }
    }
    if (!effect) {
        effect = &found.Instantiate<BaseVFX>(&Object(), [](SceneObject& object) { object.SetActive(false); });
        effect->SetOrigin(found.Key());
        _effectsPool.emplace_back(effect);
    }
    effect->Prepare(key, sourceId, isSpell, startPosition);
    return *effect;
}

Template VFXEffectsController::FindTemplate(const std::string& key) const {
    for (const Template& candidate : _baseVFX) {
        if (candidate.Prototype().Get<BaseVFX>().Answers(key)) return candidate;
    }
    return _defaultVFX;
}

IBattleEffect* VFXEffectsController::GetActiveVFX(int sourceId, bool isSpell) const {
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
        if (effect) effect->Reset();
    }
}

bool VFXEffectsController::IsAnyEffectPlaying() const {
    return std::ranges::any_of(_effectsPool, [](const Handle<BaseVFX>& effect) { return effect && effect->IsPlaying(); });
}

void VFXEffectsController::PlayAt(const std::string& key, int sourceId, IUnitPresenter* target, Vec2 position) {
    IBattleEffect& effect = PrepareVFX(key, sourceId, false, position);
    if (target) effect.SetTargets({target});
    effect.Play({}, {});
}

}  // namespace mg::battle
