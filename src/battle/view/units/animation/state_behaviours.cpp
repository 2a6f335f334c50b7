// What the states of a unit's animator do when they are entered and left.
#include <cmath>
#include <optional>

#include "battle/view/units/unit.hpp"
#include "engine/animation/animator.hpp"
#include "engine/audio/audio.hpp"
#include "engine/device/log.hpp"
#include "engine/math/random.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::battle {

// Tells the unit at or above the animator about the state's first and last moment.
class UnitStateBehaviour : public StateBehaviour {
public:
    // A default Moment has a null call and stands for a moment that nobody needs to hear about.
    struct Moment {
        void (Unit::*call)() = nullptr;
        std::string_view warning;  // logged when there is no unit to tell
    };

    UnitStateBehaviour(Moment enter, Moment exit) : _enter(enter), _exit(exit) {}

    void OnStateEnter(Animator& animator, const AnimatorStateInfo&) override { Tell(animator, _enter); }
    void OnStateExit(Animator& animator, const AnimatorStateInfo&) override { Tell(animator, _exit); }

private:
    // The unit is looked up at each call, so the behaviour keeps no pointer that could outlive it.
    static void Tell(const Animator& animator, const Moment& moment) {
        if (!moment.call) return;
        Unit* unit = animator.Object().FindInParents<Unit>();
        if (!unit) return LogWarning("{}", moment.warning);
        // The pointer to a virtual method still reaches the override: &Unit::OnAnimStartAttack on
        // a MeleeUnit starts its run.
        std::invoke(moment.call, unit);
    }

    Moment _enter;
    Moment _exit;
};

// Reports no end, so a state that follows has to bring the attack to its close.
struct StartAttackBehaviour : UnitStateBehaviour {
    StartAttackBehaviour()
        : UnitStateBehaviour({&Unit::OnAnimStartAttack, "Unit must be attached to animator StartAttackBehaviour"}, {}) {
    }
};

// For a clip that raises its own "attack" event.
struct PerformAttackBehaviour : UnitStateBehaviour {
    // Entering only prepares the attack. The hit comes from AttackEvent during the clip, and
    // leaving the state ends the attack, which sends a MeleeUnit home.
    PerformAttackBehaviour()
        : UnitStateBehaviour({&Unit::OnAnimStartAttack, "Unit must be attached to animator StartAttackBehaviour"},
                             {&Unit::OnAnimEndAttack, "Unit must be attached to animator AttackAnimBehaviour"}) {}
};

// For a clip that begins with the hit.
struct AttackAnimBehaviour : UnitStateBehaviour {
    // OnAnimStartAttack is not called here. A MeleeUnit therefore needs an earlier state with
    // StartAttackBehaviour, or it would strike from where it stands.
    AttackAnimBehaviour()
        : UnitStateBehaviour({&Unit::OnAnimAttackTarget, "Unit must be attached to animator AttackAnimBehaviour"},
                             {&Unit::OnAnimEndAttack, "Unit must be attached to animator AttackAnimBehaviour"}) {}
};

// Both ends matter to a Mirror: it puts the copied effects in place at the start and drops its
// ability targets at the end.
struct UseAbilityBechaviour : UnitStateBehaviour {
    UseAbilityBechaviour()
        : UnitStateBehaviour({&Unit::OnAnimAbilityStarted, "Unit must be attached to animator UseAbilityBechaviour"},
                             {&Unit::OnAnimAbilityEnded, "Unit must be attached to animator UseAbilityBechaviour"}) {}
};

struct DamagedBehaviour : UnitStateBehaviour {
    DamagedBehaviour()
        : UnitStateBehaviour({&Unit::OnAnimDamaged, "Unit must be attached to animator Damaged Behaviour"}, {}) {}
};

struct DeadAnimBechaviour : UnitStateBehaviour {
    DeadAnimBechaviour()
        : UnitStateBehaviour({&Unit::OnAnimDead, "Unit must be attached to animator Dead Behaviour"}, {}) {}
};

// Speaks only on leaving, so the action counts as ended when the animator moves on, not when the
// clip has played through.
struct EndActionBehaviour : UnitStateBehaviour {
    EndActionBehaviour()
        : UnitStateBehaviour({}, {&Unit::OnActionEnded, "Unit must be attached to animator EndActionBehaviour"}) {}
};

// Picks one of a blend's clips.
class RandomAnimChooserBehaviour : public StateBehaviour {
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo&) override {
        // Drawn once on entering, so that the choice holds while the state lasts instead of
        // changing from frame to frame. The whole number becomes a float because the blend
        // parameter is one.
        animator.SetFloat(_blendParameterName, float(Random::Current().Range(0, _blendAnimationsCount)));
    }

private:
    std::string _blendParameterName;
    int _blendAnimationsCount = 0;
};

// May set a trigger once in every round of a looping state.
class SwitchIdleBehaviour : public StateBehaviour {
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override {
        // Forgets the time of the previous visit, which would otherwise be taken for the frame
        // before this one and could look like a new round.
        _lastTime.reset();
        OnStateUpdate(animator, state);
    }

    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) override {
        // normalizedTime counts rounds, so 2.25 means a quarter into the third round, and the
        // remainder 0.25 is the place within it.
        const float time = std::fmod(state.normalizedTime, 1.f);
        const std::optional<float> last = std::exchange(_lastTime, time);
        const bool hasReached = time >= _timeToFireAction;
        // Fires on the one frame that passes the mark. With a mark of 0.5, going from 0.45 to 0.55
        // fires, and from 0.55 to 0.6 does not. A fall in time means a new round, so 0.4 to 0.1
        // also fires, as the mark was jumped over. With a mark of 1, which the remainder never
        // reaches, that fall is what fires. On the first frame it is enough to be at the mark or
        // past it.
        const bool fires = last ? *last < _timeToFireAction && (time < *last || hasReached) : hasReached;
        // The draw is made only when the mark is passed, which makes _switchPercent a chance for
        // each round and not for each frame.
        if (fires && _switchPercent >= Random::Current().Range(0, 100)) animator.SetTrigger(_switcherName);
    }

private:
    std::string _switcherName;
    int _switchPercent = 1;
    float _timeToFireAction = 1;  // as a share of the round
    std::optional<float> _lastTime;
};

// The sound of a movement, such as the swing of a blade.
class SoundBehaviour : public StateBehaviour {
public:
    // Nothing here stops the clip when the state is left, so the sound does not depend on the
    // state's length.
    void OnStateEnter(Animator&, const AnimatorStateInfo&) override { Audio::Current().PlayOneShot(_clip); }

private:
    AudioClip _clip;
};

// The first seven list no fields, because their calls and warnings are fixed in their
// constructors. The last three take their settings from data.
MG_SUBRECORD(StartAttackBehaviour, StateBehaviour);
MG_SUBRECORD(PerformAttackBehaviour, StateBehaviour);
MG_SUBRECORD(AttackAnimBehaviour, StateBehaviour);
MG_SUBRECORD(UseAbilityBechaviour, StateBehaviour);
MG_SUBRECORD(DamagedBehaviour, StateBehaviour);
MG_SUBRECORD(DeadAnimBechaviour, StateBehaviour);
MG_SUBRECORD(EndActionBehaviour, StateBehaviour);
MG_SUBRECORD(RandomAnimChooserBehaviour, StateBehaviour, _blendParameterName, _blendAnimationsCount);
MG_SUBRECORD(SwitchIdleBehaviour, StateBehaviour, _switcherName, _switchPercent, _timeToFireAction);
MG_SUBRECORD(SoundBehaviour, StateBehaviour, _clip);

}  // namespace mg::battle
