// The states of an Animator and the ways between them, shared by all who play it (docs/animation.md).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/clip.hpp"

namespace mg::inline engine {

class Animator;

struct AnimatorParameter {
    enum class Type { Float, Int, Bool, Trigger };

    std::string name;
    Type type = Type::Float;
    double initial = 0;
};

struct AnimatorStateInfo {
    std::string_view name;
    std::string_view path;  // as written: a state called "Attack/Strike" has the name "Strike"
    std::string_view tag;
    float length = 0;
    float normalizedTime = 0;  // grows past 1

    bool IsName(std::string_view nameOrPath) const { return nameOrPath == name || nameOrPath == path; }
};

// Code on a state. Each animator has its own copies; describe a kind with MG_SUBRECORD(Kind, StateBehaviour,
// fields...).
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;

    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&) {}
    // Once a frame, after the frame's transitions.
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&) {}
    // Comes before the next state's enter.
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&) {}
};

struct AnimatorGraph {
    static constexpr std::string_view kFolder = "animation/animators/";

    struct Condition {
        enum class Test { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

        std::size_t parameter = 0;
        Test test = Test::NotEqual;
        double operand = 0;

        bool Holds(double value) const;
    };

    struct Transition {
        std::size_t to = 0;
        std::vector<Condition> conditions;
        std::optional<float> exitTime;  // normalised
        float fadeSeconds = 0;
    };

    // What a state plays: an animation of the skeleton or a clip. A blend has several, along its parameter.
    struct Source {
        std::string animation;
        ClipAsset clip;
        float threshold = 0;
    };

    struct State {
        std::string path;
        std::string name;
        std::string tag;
        std::vector<Source> sources;
        std::optional<std::size_t> blendParameter;
        Motion pause;  // gives a state that plays nothing its length
        float speed = 1;
        // Motion that nobody follows with the eye, such as breathing or a fidget; one that loops is at rest anyway.
        bool rest = false;
        std::optional<AnimationEvent> enter;
        std::optional<AnimationEvent> exit;
        std::vector<std::unique_ptr<StateBehaviour>> behaviours;
        std::vector<Transition> transitions;  // the first that applies is taken
        SourceLocation where;
    };

    std::vector<AnimatorParameter> parameters;
    std::vector<State> states;
    std::size_t start = 0;

    static AnimatorGraph Read(const XmlElement& element, const ReadContext&);
    // Throws AssetError unless the clips, handlers and skeleton animations are there for an animator on this object.
    void Check(const ReadContext& context) const;

    std::optional<std::size_t> FindParameter(std::string_view name) const;
    std::optional<std::size_t> FindState(std::string_view nameOrPath) const;
};

}  // namespace mg::inline engine
