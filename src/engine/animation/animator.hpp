// Runs a graph of states, each playing a skeleton animation or a clip, steered by parameters.
//
// A frame is played piece by piece, from one event or exit time to the next, so that states and events come in the same
// order at any frame rate.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/animation/ambient_pace.hpp"
#include "engine/animation/animator_graph.hpp"
#include "engine/animation/rig.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {

class Skeleton;

class Animator : public Component {
public:
    float speed = 1;  // 0 holds the pose
    // Switched off, an animator forgets its state and its triggers, and starts over when it is switched on again. One
    // that keeps its state goes on from where it was, so that the end of a clip that was under way still comes.
    bool keepStateOnDisable = false;

    // Setting a parameter that the graph lacks is a warning; reading one gives 0.
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    // It stays set until a transition uses it up.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    float GetFloat(std::string_view name) const { return float(Value(name)); }
    int GetInteger(std::string_view name) const { return int(Value(name)); }
    // Reads triggers too.
    bool GetBool(std::string_view name) const { return Value(name) != 0; }
    bool HasParameter(std::string_view name) const { return _graph && _graph->FindParameter(name); }
    std::span<const AnimatorParameter> Parameters() const;

    // Enters the state with the next update, without a cross-fade. Throws for an unknown state.
    void Play(std::string_view state, float normalizedTime = 0);
    // What every frame does. A step of 0 takes the transitions that are due and shows the pose.
    void Update(float seconds);
    // Empty until the first update, and again after being disabled unless it keeps its state.
    AnimatorStateInfo CurrentState() const;

private:
    using State = AnimatorGraph::State;
    using Transition = AnimatorGraph::Transition;

    struct Jump {
        std::size_t state;
        float normalizedTime = 0;
        float fadeSeconds = 0;
    };
    // The two sources that the blend parameter lies between, and how far it is towards the second.
    struct Blend {
        const AnimatorGraph::Source* first = nullptr;
        const AnimatorGraph::Source* second = nullptr;
        float weight = 0;

        bool operator==(const Blend&) const = default;
    };
    using Callback = void (StateBehaviour::*)(Animator&, const AnimatorStateInfo&);

    void OnDisable() override;
    void OnAnimate() override;

    std::vector<double>& Values();
    double Value(std::string_view name) const;
    void Set(std::string_view name, AnimatorParameter::Type type, double value);

    void Run(double seconds);
    bool Advance(double& seconds);
    const Transition* DueTransition();
    double ExitMoment(const Transition& transition, double notBefore) const;
    void Change(const Jump& jump);
    void Notify(const State& state, Callback callback);

    Blend CurrentBlend();
    void FollowBlend(double normalizedTime);
    const RigAnimation* AnimationOf(const AnimatorGraph::Source& source);
    ClipBinding& BindingOf(const Clip& clip);
    void ShowPose();
    void ShowClips(float progress, float fade);
    void ShowSkeleton(float progress, float fade);

    Handle<Skeleton> _skeleton;  // the first at or below the object if empty
    DataAsset<AnimatorGraph> _graph;

    std::vector<double> _values;
    std::map<const State*, std::vector<std::unique_ptr<StateBehaviour>>> _behaviours;
    std::map<const Clip*, ClipBinding> _bindings;

    const State* _state = nullptr;
    std::optional<Jump> _jump;
    Blend _blend;
    const Motion* _motion = nullptr;  // the heavier side of the blend, which sets the pace and raises the events
    Playhead _playhead;
    float _fadeSeconds = 0;
    float _fadeLeft = 0;
    bool _fadeAtRest = false;  // the fade is from one state at rest into another
    std::optional<std::pair<float, float>> _shown;  // the progress and the fade of the pose last written
    Pose _fadingFrom;
    Pose _pose;
    bool _updating = false;
    AmbientPace _pace;
};

}  // namespace mg::inline engine
