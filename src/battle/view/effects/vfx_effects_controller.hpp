// The battle's passing effects: a spell or a hero's ability on its targets, a card leaving the hand, a blow landing.
// Each is found by a key among the templates, taken from a pool, played on a small timetable and handed back; the
// battle waits for its end. Lasting looks stay on a unit for as long as it carries an effect of their kind.
#pragma once

#include <string>
#include <vector>

#include "battle/view/units/unit_seams.hpp"
#include "engine/assets/template.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {
class AudioSource;
class ParticleSystem;
}  // namespace mg::inline engine

namespace mg::battle {

class VFXEffectsController;

class BaseVFX : public Component, public IUnitVFX {
public:
    struct VfxKeys {
        std::string name;
        std::string MainVFXKey;
        std::string SubVFXKey;  // played on each target once this one is over; empty for none
    };
    enum class SubVFXInstantiationLocation { AtTargetGround, AtTargetCenter, AtCurrentPosition };

    std::string TestName;
    std::vector<VfxKeys> VFXKeys;
    // Seconds after Play. A completion time below the action time, or below 0, leaves the end to something else.
    float OnActionTime = 0;
    float OnCompleteTime = 0;
    Event<> OnEffectStartedCallback;
    Event<> OnEffectActionCallback;
    Event<> OnEffectCompletedCallback;

    bool IsActive() const { return _isActive; }
    bool IsPlaying() const { return _isPlaying; }
    int SourceId() const { return _sourceId; }
    bool IsSpell() const { return _isSpell; }
    const std::vector<Handle<IUnitPresenter>>& Targets() const { return _targets; }
    bool Answers(const std::string& key) const;
    virtual std::string ToString() const;
    // True for an effect that ends by itself rather than on its timetable.
    virtual bool CustomCompletedTime() const { return false; }

    void Prepare(const std::string& key, int sourceId, bool isSpell);
    void SetTargets(const std::vector<IUnitPresenter*>& targets) override;
    void SetLocalScale(Vec2 scale) override { Object().scale = scale; }
    void Play(Completion endCallback, Completion actionCallback) override;
    void Flip(bool isFlipped) override;
    // Back into the pool at once, without callbacks. The targets and whatever was under way are forgotten.
    virtual void ResetEffect();

    // Also bound to a particle system's stop, for an effect whose moments its particles mark.
    virtual void OnEffectAction();
    virtual void OnEffectCompleted();

    bool NeedStartSubEffects() const { return !_targets.empty() && !_subVfxKey.empty(); }
    std::vector<ParticleSystem*> Particles() const;
    Vec2 GetSubVFXInstantiationLocation(const IUnitPresenter& target) const;

protected:
    void OnAwake() override;
    virtual Routine TimingRoutine();
    void PlaySubEffect(IUnitPresenter* target);
    void OnSubEffectCompleted();
    void FinishEffect();
    VFXEffectsController* Controller() const { return _controller; }

private:
    Routine SubEffectsRoutine();

    SubVFXInstantiationLocation _subVfxInstantiationLocation = SubVFXInstantiationLocation::AtTargetCenter;
    float _delayBetweenSubVfx = 0;

    Handle<VFXEffectsController> _controller;
    std::vector<Handle<IUnitPresenter>> _targets;
    Completion _endCallback;
    Completion _actionCallback;
    std::string _subVfxKey;
    int _sourceId = 0;
    int _completedSubEffects = 0;
    bool _isSpell = false;
    bool _isActive = false;
    bool _isPlaying = false;
};

// A look that stays on a unit while it carries an effect of one of its kinds, such as "UE_SHIELD".
class PermanentVFX : public Component {
public:
    std::vector<std::string> Keys;
    int UnitPlace = 0;

    bool IsActive() const { return _isActive; }
    bool Answers(const std::string& name) const;
    void Replace(const Unit& unit);
    void UpdateEffect(const UnitEffect&) {}
    void ResetEffect();
    void SetActive(bool active);

private:
    void OnAwake() override;

    Vec2 _defaultPosition{};
    Vec2 _defaultScale{1};
    bool _isActive = false;
};

class VFXEffectsController : public Component, public IUnitEffects {
public:
    void Construct(BattleModel& battleModel) { _battleModel = &battleModel; }

    BaseVFX& CreateEffect(const std::string& key);
    // Reads the template that answers the key, and those of its sub-effects, and leaves an idle copy of each in the
    // pool, so that the first effect of a kind costs no more than the next. A key that none answers readies the
    // default.
    void Prefetch(const std::string& key);
    BaseVFX& PrepareVFX(const std::string& key, int sourceId, bool isSpell, Vec2 startPosition) override;
    BaseVFX* GetActiveVFX(int sourceId, bool isSpell) const override;
    void ResetAll() override;
    bool IsAnyEffectPlaying() const override;

    void CreateUnitVFXEffect(const UnitEffect& effect, Unit& unit) override;
    PermanentVFX* GetActiveUnitVFXEffect(const std::string& name, int unitPlace) const;
    void UpdateUnitVFXEffect(const UnitEffect& effect, int unitPlace) override;
    void RemoveUnitVFXEffect(const UnitEffect& effect, int unitPlace) override;

private:
    void OnDestroy() override;
    const Template* TemplateFor(const std::string& key) const;
    BaseVFX* Pooled(const std::string& key, bool idle) const;
    BaseVFX& Copy(const Template& from);

    Template _defaultVFX;
    std::vector<Template> _baseVFX;
    std::vector<Template> _permanentVFX;
    std::vector<Handle<BaseVFX>> _effectsPool;
    std::vector<Handle<PermanentVFX>> _unitEffectsPool;
    BattleModel* _battleModel = nullptr;
};

// On a particle system inside an effect: its stop marks the effect's action moment.
class EffectActionHandler : public Component {
    void OnAwake() override;
    Subscription _stopped;
};

// On a particle system inside an effect: its stop marks the effect's completion.
class EffectCompletedHandler : public Component {
    void OnAwake() override;
    Subscription _stopped;
};

// A blow's sound, chosen by what the struck unit is made of.
class ImpactSoundEffect : public Component {
public:
    struct PhysicsSoundItem {
        std::string Material2D;  // a collider's material; empty for a collider without one
        AudioClip clip;
    };

    void PlaySound();

private:
    Handle<AudioSource> _audioSource;
    std::vector<PhysicsSoundItem> _soundMap;
};

}  // namespace mg::battle
