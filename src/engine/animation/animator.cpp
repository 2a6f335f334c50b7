/*
 * Plays an AnimatorGraph on an object, one frame at a time. OnAnimate turns the clock into a step,
 * Update keeps a step from starting inside another, and Run alternates between Change and Advance
 * until the step is used up. Play, a due transition and the first run do not switch the state
 * themselves: they fill _jump, which Run empties. Change sets _state, FollowBlend derives _blend,
 * _motion and _playhead from it, and ShowPose reads all four, so they have to be kept in step.
 * Parameter values lie in _values, at the same indices as in the graph.
 */
#include "engine/animation/animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/animation/skeleton.hpp"
#include "engine/async/clock.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::inline engine {

MG_COMPONENT(Animator, Component, _graph, _skeleton, speed, keepStateOnDisable, SetTrigger, ResetTrigger);

namespace {

using Type = AnimatorParameter::Type;

// More transitions than this within one update mean that the graph goes round in a circle.
constexpr int kMaxTransitions = 64;

}  // namespace

std::span<const AnimatorParameter> Animator::Parameters() const {
    return _graph ? std::span(_graph->parameters) : std::span<const AnimatorParameter>();
}

std::vector<double>& Animator::Values() {
    // The list is filled on first use: subspan yields just the parameters that have no value yet,
    // so later calls append nothing.
    for (const AnimatorParameter& parameter : Parameters().subspan(_values.size()))
        _values.push_back(parameter.initial);
    return _values;
}

double Animator::Value(std::string_view name) const {
    const auto index = _graph ? _graph->FindParameter(name) : std::nullopt;
    if (!index) return 0;
    // A const reader cannot fill the list, so it falls back to the initial value until Values()
    // has been called.
    return _values.empty() ? _graph->parameters[*index].initial : _values[*index];
}

void Animator::Set(std::string_view name, Type type, double value) {
    const auto index = _graph ? _graph->FindParameter(name) : std::nullopt;
    // The type has to match exactly: SetInteger on a Float parameter is refused with the same
    // warning as an unknown name.
    if (!index || _graph->parameters[*index].type != type) {
        return LogWarning("The animator on {} has no {} parameter '{}'", Object().Path(), EnumName(type), name);
    }
    // Only a real change asks for a frame; setting a value that is already there costs nothing.
    if (std::exchange(Values()[*index], value) != value) World::Current().RequestFrame();
}

void Animator::SetFloat(std::string_view name, float value) {
    Set(name, Type::Float, value);
}

void Animator::SetInteger(std::string_view name, int value) {
    Set(name, Type::Int, value);
}

void Animator::SetBool(std::string_view name, bool value) {
    Set(name, Type::Bool, value);
}

void Animator::SetTrigger(const std::string& name) {
    Set(name, Type::Trigger, 1);
}

void Animator::ResetTrigger(const std::string& name) {
    Set(name, Type::Trigger, 0);
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const auto index = _graph->FindState(state);
    if (!index)
        throw std::invalid_argument(fmt::format("The animator on {} has no state '{}'", Object().Path(), state));
    // The state is entered by Run, not here, so a second Play before that replaces the first.
    _jump = {*index, normalizedTime};
    if (!_updating) World::Current().RequestFrame();
}

AnimatorStateInfo Animator::CurrentState() const {
    if (!_state) return {};
    const float length = _motion->length;
    // A state without length reports 1, as if it had ended. Otherwise 3 seconds into a motion of 2
    // seconds gives 1.5.
    return {_state->name, _state->path, _state->tag, length, length > 0 ? float(_playhead.Time() / length) : 1};
}

void Animator::OnDisable() {
    if (keepStateOnDisable) return;
    // With no state, the next Run begins at the graph's start. Dropping the jump also discards a
    // Play that has not been carried out.
    _state = nullptr;
    _jump.reset();
    for (std::size_t i = 0; i < _values.size(); ++i) {
        // Floats, ints and bools keep their values across a switch-off.
        if (_graph->parameters[i].type == Type::Trigger) _values[i] = 0;
    }
}

void Animator::OnAnimate() {
    const Clock& clock = Clock::Current();
    // A state that loops, as a unit breathes, or that says it is at rest, as a fidget, is stepped as motion at rest.
    // So is the fade from one state at rest into another, as from breathing into a fidget, though at the pace of
    // quicker motion at rest, so that it stays a glide. Its transitions are still looked at every frame, so that one
    // that a parameter asks for starts at once.
    const auto resting = [&] {
        return _state && !_jump && (_fadeLeft <= 0 || _fadeAtRest) && (_state->rest || (_motion && _motion->Loops()));
    };
    // Asked before the update to choose the step, and again afterwards, because the update may
    // have changed the state or ended the fade.
    const bool wasResting = resting();
    if (!wasResting) _pace.Forget();
    Update(float(wasResting ? _pace.Take(clock.Time(), clock.Delta(), _fadeLeft <= 0) : clock.Delta()));
    if (!_state || speed * _state->speed <= 0 || resting()) return;
    // An exit time may lie past the end of a motion that does not loop: 1.5 on a motion of 2
    // seconds is reached at 3 seconds, so frames have to go on after the playhead has finished.
    const auto ahead = [&](const Transition& way) { return ExitMoment(way, _playhead.Time()) > _playhead.Time(); };
    if (!_playhead.Finished() || _fadeLeft > 0 || std::ranges::any_of(_state->transitions, ahead)) {
        World::Current().RequestFrame();
    }
}

void Animator::Update(float seconds) {
    // Asked from within, by a handler or a behaviour, the update that is under way does the work.
    if (!_graph || std::exchange(_updating, true)) return;
    // A negative speed counts as 0. Such a step lets no time pass but still takes due transitions
    // and shows the pose.
    Guarded([&] { Run(double(seconds) * std::max(speed, 0.f)); });
    _updating = false;
}

void Animator::Run(double seconds) {
    if (!_skeleton && !_state) _skeleton = Object().FindInChildren<Skeleton>(Inactive::Include);
    if (!_state && !_jump) _jump = {_graph->start};

    // Only jumps are counted, not advances, so a long step may cross many events. The 65th jump
    // within one run throws.
    for (int transitions = 0;;) {
        if (_jump) {
            if (++transitions > kMaxTransitions) {
                throw std::logic_error(fmt::format("The animator on {} never comes to rest", Object().Path()));
            }
            // _jump is emptied before Change runs, so a Play from an exit or enter handler
            // survives and is taken up in the next round of the loop.
            Change(*std::exchange(_jump, {}));
        } else if (!Advance(seconds)) {
            break;
        }
        // A handler may have switched the animator off, which can clear _state, or sent it on its
        // way out; then there is nothing left to show or to notify.
        if (!_state || IsDeparting(*this)) return;
    }
    ShowPose();
    if (_state) Notify(*_state, &StateBehaviour::OnStateUpdate);
}

// Does the next thing: raises an event, decides on a transition or lets time pass. False once there is nothing left.
bool Animator::Advance(double& seconds) {
    FollowBlend(CurrentState().normalizedTime);
    const double now = _playhead.Time();
    // Events still due at the present time come first; transitions are looked at only once none is
    // left, so an event at the very end of a motion precedes the exit there.
    const AnimationEvent* event = _playhead.AdvanceTo(now);
    if (!event) {
        if (const Transition* transition = DueTransition()) {
            for (const auto& condition : transition->conditions) {
                // Only the transition that is taken uses up its triggers; those of transitions
                // that were passed over stay set.
                if (_graph->parameters[condition.parameter].type == Type::Trigger) _values[condition.parameter] = 0;
            }
            _jump = {transition->to, 0, transition->fadeSeconds};
            // The pose of the last moment is written before the state is left, because Change
            // takes the skeleton's current pose as the one to fade from.
            ShowPose();
            return true;
        }
        if (seconds <= 0) return false;

        const double goal = now + seconds * _state->speed;
        // Time stops at the nearest exit time ahead. With 0.3 seconds at speed 1, from 0.9 towards
        // 1.2 with an exit at 1.0, 0.1 is spent here and 0.2 is left for the state that follows.
        double stop = goal;
        for (const Transition& transition : _state->transitions) {
            // Asking from slightly past now makes a loop answer with its next round, not with the
            // exit moment it stands on.
            const double moment = ExitMoment(transition, now + 2 * kAnimationEpsilon);
            if (moment > now + kAnimationEpsilon) stop = std::min(stop, moment);
        }
        event = _playhead.AdvanceTo(stop);
        // Motion time is turned back into seconds by the state's speed. When the goal is reached
        // the whole step counts as spent, which leaves exactly 0 and avoids dividing by a speed of
        // 0.
        const double spent = _playhead.Time() < goal ? (_playhead.Time() - now) / _state->speed : seconds;
        seconds -= spent;
        _fadeLeft = std::max(_fadeLeft - float(spent), 0.f);
    }
    if (event) {
        const bool ofClip = (_blend.weight > 0.5f ? _blend.second : _blend.first)->clip.Get();
        // The pose comes before the event, so that the handler finds the object as it looks at
        // that moment.
        ShowPose();
        // A rig's events are written for every figure, so nobody has to answer them.
        ofClip ? event->Send(Object()) : event->Offer(Object());
    }
    return true;
}

const Animator::Transition* Animator::DueTransition() {
    const double now = _playhead.Time();
    const auto holds = [&](const AnimatorGraph::Condition& condition) {
        return condition.Holds(Values()[condition.parameter]);
    };
    for (const Transition& transition : _state->transitions) {
        // The tolerance works both ways: a moment just ahead counts as reached, and a loop's
        // moment just behind is not yet moved on to the next round.
        const bool inTime = ExitMoment(transition, now - kAnimationEpsilon) <= now + kAnimationEpsilon;
        if (inTime && std::ranges::all_of(transition.conditions, holds)) return &transition;
    }
    return nullptr;
}

// A state that ends can be left at any time after its exit time; one that loops, only at that point of each round.
double Animator::ExitMoment(const Transition& transition, double notBefore) const {
    if (!transition.exitTime) return 0;
    const double length = _motion->length;
    const double first = *transition.exitTime * length;
    // For a loop of 2 seconds with exit time 0.5, the first moment is 1; asked for one not before
    // 3.5, it gives 1 + 2 * 2 = 5.
    return _motion->Loops() && first < notBefore ? first + std::ceil((notBefore - first) / length) * length : first;
}

void Animator::Change(const Jump& jump) {
    const bool running = ActiveAndEnabled();
    // Compared with how things stood at the start, so that a change begun while the animator is
    // switched off still goes through.
    const auto interrupted = [&] { return ActiveAndEnabled() != running || IsDeparting(*this); };
    if (const State* left = _state) {
        Notify(*left, &StateBehaviour::OnStateExit);
        if (left->exit) left->exit->Send(Object());
        if (interrupted()) return;
    }

    const State& state = _graph->states[jump.state];
    // This needs the state being left, so it comes before _state is replaced.
    _fadeAtRest = _state && _state->rest && state.rest;
    _state = &state;
    // Without a motion, FollowBlend cannot return early and makes a new playhead, so entering the
    // same state again restarts it.
    _motion = nullptr;
    _fadeLeft = _fadeSeconds = jump.fadeSeconds;
    FollowBlend(jump.normalizedTime);
    if (_skeleton) _fadingFrom = _skeleton->CurrentPose();
    for (const auto& source : state.sources) {
        // Pairs with Recall in ShowClips and has to come before the new state writes anything.
        // Each clip is included, since the blend may shift during the fade.
        if (source.clip) BindingOf(*source.clip).Remember();
    }

    Notify(state, &StateBehaviour::OnStateEnter);
    if (state.enter && !interrupted()) state.enter->Send(Object());
}

void Animator::Notify(const State& state, Callback callback) {
    if (state.behaviours.empty()) return;
    auto& behaviours = _behaviours[&state];
    // The copies are made when the state first has something to notify, and are kept for later
    // visits.
    if (behaviours.empty()) ValueCodec<decltype(State::behaviours)>::Copy(state.behaviours, behaviours, {});
    const AnimatorStateInfo info = CurrentState();
    for (const auto& behaviour : behaviours) {
        if (Alive()) Guarded([&] { std::invoke(callback, behaviour, *this, info); });
    }
}

Animator::Blend Animator::CurrentBlend() {
    const auto& sources = _state->sources;
    if (sources.empty()) return {};
    const float value = _state->blendParameter ? float(Values()[*_state->blendParameter]) : 0;
    // Needs rising thresholds. With 0, 1 and 3, a value of 2 lies between 1 and 3 at weight (2 -
    // 1) / (3 - 1) = 0.5; values outside the range play the first or the last source alone.
    const auto above = std::ranges::upper_bound(sources, value, {}, &AnimatorGraph::Source::threshold);
    if (above == sources.begin()) return {&sources.front()};
    const auto& below = above[-1];
    if (above == sources.end() || value == below.threshold) return {&below};
    return {&below, &*above, (value - below.threshold) / (above->threshold - below.threshold)};
}

void Animator::FollowBlend(double normalizedTime) {
    const Blend blend = CurrentBlend();
    if (_motion && blend == _blend) return;
    _blend = blend;
    // The same progress and fade now stand for another pose, so the next one has to be written.
    _shown.reset();

    const Motion* motion = &_state->pause;
    if (const auto* heavier = blend.weight > 0.5f ? blend.second : blend.first) {
        if (heavier->clip) {
            motion = heavier->clip.Get();
        } else if (const RigAnimation* animation = AnimationOf(*heavier)) {
            motion = animation;
        } else {
            LogError("{}:{}: no skeleton on {} has the animation '{}'", *_state->where.file, _state->where.line,
                     Object().Path(), heavier->animation);
        }
    }
    // A new motion takes over at the same share of its length: halfway through 2 seconds becomes
    // halfway through 1, at 0.5.
    if (std::exchange(_motion, motion) != motion) _playhead = Playhead(*motion, normalizedTime * motion->length);
}

const RigAnimation* Animator::AnimationOf(const AnimatorGraph::Source& source) {
    return _skeleton ? _skeleton->GetRig().Find(source.animation) : nullptr;
}

ClipBinding& Animator::BindingOf(const Clip& clip) {
    // An existing binding is reused. Map entries do not move, so ShowClips can hold one reference
    // while a second binding is added.
    return _bindings.try_emplace(&clip, clip, ReadContext{&Object()}).first->second;
}

void Animator::ShowPose() {
    if (!_state || !_blend.first) return;
    const float progress = _motion->length > 0 ? _playhead.PoseTime() / _motion->length : 1;
    // The share of the old pose, falling from 1 to 0. Testing _fadeLeft also keeps a fade of 0
    // seconds from being divided by.
    const float fade = _fadeLeft > 0 ? Eased(Ease::Smooth, _fadeLeft / _fadeSeconds) : 0;
    if (!_blend.first->clip) return ShowSkeleton(progress, fade);
    // A clip at rest leaves its fields to others.
    if (std::exchange(_shown, std::pair(progress, fade)) != std::pair(progress, fade)) ShowClips(progress, fade);
}

void Animator::ShowClips(float progress, float fade) {
    ClipBinding& first = BindingOf(*_blend.first->clip);
    // Blended clips share the progress, not the time: at 0.5, clips of 1 and 2 seconds are applied
    // at 0.5 and 1.
    first.Apply(progress * _blend.first->clip->length);
    if (_blend.second && _blend.second->clip) {
        BindingOf(*_blend.second->clip).Apply(progress * _blend.second->clip->length, _blend.weight);
    }
    if (fade > 0) first.Recall(fade);
    // Listeners are told last, when blend and fade have both been applied.
    first.NotifyListeners();
}

void Animator::ShowSkeleton(float progress, float fade) {
    const RigAnimation* first = AnimationOf(*_blend.first);
    // Also covers a missing skeleton, for which AnimationOf gives null, so _skeleton can be used
    // below.
    if (!first) return;
    _pose.assign(_skeleton->CurrentPose().size(), {});
    first->Sample(progress * first->length, _pose);
    if (const RigAnimation* second = _blend.second ? AnimationOf(*_blend.second) : nullptr) {
        Pose other = _skeleton->SetupPose();
        second->Sample(progress * second->length, other);
        Mix(_pose, other, _blend.weight);
    }
    // The fade comes after the blend, so that the old pose gives way to the finished mixture.
    if (fade > 0) Mix(_pose, _fadingFrom, fade);
    _skeleton->SetPose(_pose);
}

}  // namespace mg::inline engine
