// The battle's passing effects: a spell or a hero's ability on its targets, a card leaving the hand, a blow landing.
// Each is found by a key among the templates, taken from a pool, played on a small timetable and handed back.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "battle/view/units/unit_seams.hpp"
#include "engine/assets/template.hpp"
#include "engine/scene/component.hpp"

namespace mg::battle {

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
    // Seconds after Play. A completion time below the action time leaves the end to a particle system.
    float OnActionTime = 0;
    float OnCompleteTime = 0.5f;
    Event<> OnEffectStartedCallback;
    Event<> OnEffectActionCallback;
    Event<> OnEffectCompletedCallback;

    bool IsActive() const { return _isActive; }
    bool IsPlaying() const { return _isPlaying; }
    int SourceId() const { return _sourceId; }
    bool IsSpell() const { return _isSpell; }
    bool Answers(const std::string& key) const;
    std::string ToString() const;

    // The controller's side of it. The origin is the template that it was copied from.
    const std::string& Origin() const { return _origin; }
    void SetOrigin(std::string origin) { _origin = std::move(origin); }
    void Prepare(const std::string& key, int sourceId, bool isSpell, Vec2 position);
    void Reset();

    void SetTargets(const std::vector<IUnitPresenter*>& targets) override;
    void SetLocalScale(Vec2 scale) override { Object().scale = scale; }
    void Play(Completion endCallback, Completion actionCallback) override;
    void Flip(bool isFlipped) override { Object().scale.x = isFlipped ? -1.f : 1.f; }

    // Bound to a particle system's stop, for an effect that ends when its particles do.
    void OnEffectAction() { DoAction(); }
    void OnEffectCompleted() { DoComplete(); }

protected:
    // What the targets show at the action moment. The default reveals each target's change of health.
    virtual void OnAction();
    const std::vector<Handle<IUnitPresenter>>& Targets() const { return _targets; }

private:
    Routine PlayRoutine();
    Routine PlaySubEffects(std::string key);
    void DoAction();
    void DoComplete();
    void Finish();

    std::string SubVFXKey() const;

    SubVFXInstantiationLocation _subVfxInstantiationLocation = SubVFXInstantiationLocation::AtTargetCenter;
    bool _affectsTargets = true;  // false for a look that only follows another effect
    float _delayBetweenSubVfx = 0;

    std::string _origin;
    std::string _key;
    std::vector<Handle<IUnitPresenter>> _targets;
    Completion _endCallback;
    Completion _actionCallback;
    int _sourceId = 0;
    bool _isSpell = false;
    bool _isActive = false;
    bool _isPlaying = false;
    bool _actionDone = false;
    bool _completed = false;
    RoutineHandle _routine;
};

// The effect that answers a key that no template knows. It shows the change of health and nothing else.
class DefaultVFX : public BaseVFX {};

class VFXEffectsController : public Component, public IUnitEffects {
public:
    IBattleEffect& PrepareVFX(const std::string& key, int sourceId, bool isSpell, Vec2 startPosition) override;
    IBattleEffect* GetActiveVFX(int sourceId, bool isSpell) const override;
    void ResetAll() override;

    // Lasting looks are drawn by the unit's platform and badges, so these have nothing to add.
    void CreateUnitVFXEffect(const UnitEffect&, Unit&) override {}
    void UpdateUnitVFXEffect(const UnitEffect&, int) override {}
    void RemoveUnitVFXEffect(const UnitEffect&, int) override {}
    bool IsAnyEffectPlaying() const override;

    // Plays at once, on one target, with no callbacks.
    void PlayAt(const std::string& key, int sourceId, IUnitPresenter* target, Vec2 position);

private:
    Template FindTemplate(const std::string& key) const;

    Template _defaultVFX;
    std::vector<Template> _baseVFX;
    std::vector<Handle<BaseVFX>> _effectsPool;
};

}  // namespace mg::battle
