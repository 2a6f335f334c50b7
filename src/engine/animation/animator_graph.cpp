/*
 * Builds an AnimatorGraph from XML that may extend other graphs, and answers lookups on the
 * result. GraphReader works in two passes: it first gathers the raw elements of the whole lineage,
 * letting later files amend earlier ones, and only then turns them into states and transitions.
 * The split is needed because blends, conditions and transitions refer to parameters and states by
 * index, and a name may be declared in a later file than the one that uses it. Check then compares
 * the finished graph with the object that is to play it.
 */
#include "engine/animation/animator_graph.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <ranges>

#include "engine/animation/skeleton.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::inline engine {

MG_RECORD(StateBehaviour);
MG_RECORD(AnimatorGraph);

namespace {

using Test = AnimatorGraph::Condition::Test;
using Type = AnimatorParameter::Type;

// Holds until a file of the lineage names its own 'fade'.
constexpr float kDefaultFadeSeconds = 0.1f;

// Two-letter signs first, so that "<=" is not taken for "<".
constexpr std::pair<std::string_view, Test> kTests[] = {
    {"==", Test::Equal},          {"!=", Test::NotEqual}, {"<=", Test::LessOrEqual},
    {">=", Test::GreaterOrEqual}, {"<", Test::Less},      {">", Test::Greater},
};

constexpr std::pair<std::string_view, Type> kParameterLists[] = {
    {"floats", Type::Float}, {"ints", Type::Int}, {"bools", Type::Bool}, {"triggers", Type::Trigger}};

// Removes a value in both forms, as an attribute and as a child element.
void Drop(XmlElement& element, std::string_view name) {
    std::erase_if(element.attributes, [&](const XmlAttribute& each) { return each.name == name; });
    std::erase_if(element.children, [&](const XmlElement& each) { return each.tag == name; });
}

// Attributes replace attributes. The children of one sort - transitions, clips or behaviours - replace all of that
// sort.
void Amend(XmlElement& state, const XmlElement& changes) {
    const auto sort = [](const XmlElement& child) {
        // Any other tag counts as a behaviour, so a single new behaviour replaces all the
        // inherited ones.
        return child.tag == "Transition" ? 0 : child.tag == "Clip" ? 1 : 2;
    };
    for (const XmlElement& child : changes.children) {
        // The old children go before the new ones are appended below; otherwise the second of two
        // new clips would erase the first. Sorts that the changes do not mention stay as they
        // were.
        std::erase_if(state.children, [&](const XmlElement& old) { return sort(old) == sort(child); });
        // An inherited 'next' is a transition too, so it goes with the others. A 'next' among the
        // changes' own attributes is set afterwards and stays.
        if (child.tag == "Transition") Drop(state, "next");
    }
    for (const XmlAttribute& attribute : changes.attributes) state.Set(attribute);
    std::ranges::copy(changes.children, std::back_inserter(state.children));
    // Errors about the state now point at the file that amended it last.
    state.where = changes.where;
}

// Good for one graph: the gathered elements stay in the reader, and Read moves the result out.
class GraphReader {
public:
    AnimatorGraph Read(const XmlElement& root) {
        for (const XmlElement& file : Lineage(root, AnimatorGraph::kFolder)) Gather(file);
        if (_states.empty()) root.where.Fail("a graph needs a <State>");

        // All states are read before any transition, because StateIndex searches the list that is
        // filled here. ReadState in turn needs the complete parameters for its blend.
        for (const XmlElement& element : _states) _graph.states.push_back(ReadState(element));
        // Without a 'start' the index stays 0, the state that was gathered first.
        if (_start) _graph.start = _start->where.Blame("start", [&] { return StateIndex(_start->value); });
        // Shared transitions go into each list before the state's own, and since the first that
        // applies is taken, they win over them.
        for (const XmlElement& element : _sharedTransitions) AddSharedTransition(element);
        for (std::size_t i = 0; i < _states.size(); ++i) AddOwnTransitions(_states[i], _graph.states[i]);
        return std::move(_graph);
    }

private:
    void Gather(const XmlElement& file) {
        AllowAttributes(file, {"extends", "start", "fade", "floats", "ints", "bools", "triggers"});
        if (const XmlAttribute* start = file.Find("start")) _start = *start;
        // The last value given holds for the whole graph, since transitions are read only after
        // gathering: an extension with a fade of 0.3 also changes inherited transitions that name
        // none.
        _fadeSeconds = AttributeOr(file, "fade", _fadeSeconds);
        for (const auto& [list, type] : kParameterLists) {
            const XmlAttribute* names = file.Find(list);
            if (!names) continue;
            for (const auto entry : SplitList(names->value, ' '))
                names->where.Blame(list, [&] { AddParameter(entry, type); });
        }

        // An extension's transitions are tried before those that it inherits.
        auto place = _sharedTransitions.begin();
        for (const XmlElement& child : file.children) {
            if (child.tag == "Transition") {
                // Moving on past the inserted element keeps the file's own order: C and D put
                // before inherited A and B give C, D, A, B. The insertion also invalidates the old
                // iterator, so it has to be replaced.
                place = std::next(_sharedTransitions.insert(place, child));
            } else if (child.tag == "State") {
                const auto nameOf = [](const XmlElement& state) { return state.Require("name").value; };
                const auto inherited = std::ranges::find(_states, nameOf(child), nameOf);
                // A state known by its full name is amended in place and keeps its index; a new
                // one is an empty element amended in the same way.
                Amend(inherited != _states.end() ? *inherited : _states.emplace_back(XmlElement{.tag = "State"}),
                      child);
            } else {
                child.where.Fail(fmt::format("a graph holds <State> and <Transition>, not <{}>", child.tag));
            }
        }
    }

    // "Name", or "Name=value" to start from something else than 0.
    void AddParameter(std::string_view entry, Type type) {
        const auto equals = entry.find('=');
        // Without a '=', the position is npos and substr takes the whole entry. "Speed=1.5" gives
        // the name "Speed" and the initial value 1.5.
        AnimatorParameter parameter{std::string(entry.substr(0, equals)), type};
        if (equals != entry.npos) {
            const auto value = entry.substr(equals + 1);
            parameter.initial =
                type == Type::Float || type == Type::Int ? ParseNumber<double>(value) : ParseBool(value);
        }
        // A parameter declared again replaces the inherited one, type and initial value included,
        // so that a name occurs only once.
        const auto inherited = _graph.FindParameter(parameter.name);
        (inherited ? _graph.parameters[*inherited] : _graph.parameters.emplace_back()) = std::move(parameter);
    }

    AnimatorGraph::State ReadState(const XmlElement& element) const {
        AllowAttributes(element, {"name", "tag", "animation", "clip", "blend", "thresholds", "length", "speed", "rest",
                                  "enter", "exit", "next"});
        const std::string& path = element.Require("name").value;
        // The name is what follows the last slash. Without a slash, npos + 1 wraps round to 0 and
        // the name is the whole path.
        AnimatorGraph::State state{.path = path,
                                   .name = path.substr(path.rfind('/') + 1),
                                   .tag = AttributeOr<std::string>(element, "tag", ""),
                                   .pause = {.length = AttributeOr(element, "length", 0.f)},
                                   .speed = AttributeOr(element, "speed", 1.f),
                                   .rest = AttributeOr(element, "rest", false),
                                   .enter = Call(element.Find("enter")),
                                   .exit = Call(element.Find("exit")),
                                   .where = element.where};
        // Playback only steps forwards. A speed of 0 is allowed and holds the state at its time.
        if (state.speed < 0) element.where.Fail("a state cannot play backwards");

        // Sources are collected in a fixed order: the 'animation' list, the 'clip' list, then the
        // <Clip> children. Thresholds are matched to them by that order.
        for (auto& name : AttributeOr<std::vector<std::string>>(element, "animation", {})) {
            state.sources.push_back({.animation = std::move(name)});
        }
        for (auto& clip : AttributeOr<std::vector<ClipAsset>>(element, "clip", {})) {
            state.sources.push_back({.clip = std::move(clip)});
        }
        for (const XmlElement& child : element.children) {
            if (child.tag == "Clip") {
                state.sources.push_back({.clip = ClipAsset::Read(child, {})});
            } else if (child.tag != "Transition") {
                child.where.Blame(child.tag, [&] { ReadValue(state.behaviours.emplace_back(), child, {}); });
            }
        }
        ReadBlend(element, state);
        return state;
    }

    void ReadBlend(const XmlElement& element, AnimatorGraph::State& state) const {
        // An empty 'blend' counts as none, so an extension can take back an inherited one.
        if (const XmlAttribute* blend = element.Find("blend"); blend && !blend->value.empty()) {
            state.blendParameter = blend->where.Blame("blend", [&] { return ParameterIndex(blend->value); });
        } else if (state.sources.size() > 1) {
            element.where.Fail("a state that plays several things needs a 'blend' parameter");
        }
        const auto thresholds = AttributeOr<std::vector<float>>(element, "thresholds", {});
        // The search finds the first pair that does not rise: 0 1 3 passes, 0 1 1 is refused.
        // Animator::CurrentBlend relies on this order for its binary search.
        if (!thresholds.empty() && (thresholds.size() != state.sources.size() ||
                                    std::ranges::adjacent_find(thresholds, std::greater_equal()) != thresholds.end())) {
            element.where.Fail("'thresholds' needs one rising number for each thing that is blended");
        }
        for (std::size_t i = 0; i < state.sources.size(); ++i) {
            // Without thresholds the sources lie at 0, 1, 2 and so on, so an Int parameter can
            // pick one directly.
            state.sources[i].threshold = thresholds.empty() ? float(i) : thresholds[i];
        }
    }

    // "Method" or "path.Method"
    static std::optional<AnimationEvent> Call(const XmlAttribute* attribute) {
        if (!attribute || attribute->value.empty()) return std::nullopt;
        const std::string& text = attribute->value;
        const auto dot = text.rfind('.');
        // The last dot divides: "Body.Arm.Wave" calls "Wave" at the path "Body.Arm". Without a dot
        // the whole text is the name and the path is empty.
        return AnimationEvent{.name = text.substr(dot + 1),
                              .path = dot == text.npos ? "" : text.substr(0, dot),
                              .where = attribute->where};
    }

    void AddSharedTransition(const XmlElement& element) {
        AllowAttributes(element, {"from", "except", "to", "when", "exitTime", "fade"});
        // Read once and copied into each state it applies to.
        const auto transition = ReadTransition(element);
        const XmlAttribute& from = element.Require("from");
        if (from.value != "any") {
            for (const std::size_t index : StateList(&from)) _graph.states[index].transitions.push_back(transition);
            return;
        }
        // Unless it uses up a trigger, a way from any state would enter its own target for ever.
        auto excepted = StateList(element.Find("except"));
        const auto onTrigger = [&](const auto& condition) {
            return _graph.parameters[condition.parameter].type == Type::Trigger;
        };
        // With a trigger among its conditions, the transition may lead from its target back into
        // it, which restarts that state, unless 'except' lists it.
        if (std::ranges::none_of(transition.conditions, onTrigger)) excepted.push_back(transition.to);
        for (std::size_t i = 0; i < _graph.states.size(); ++i) {
            if (std::ranges::find(excepted, i) == excepted.end()) _graph.states[i].transitions.push_back(transition);
        }
    }

    void AddOwnTransitions(const XmlElement& element, AnimatorGraph::State& state) const {
        for (const XmlElement& child : element.children) {
            if (child.tag != "Transition") continue;
            AllowAttributes(child, {"to", "when", "exitTime", "fade"});
            state.transitions.push_back(ReadTransition(child));
        }
        // Each 'next' leaves at the end of the motion without a condition. They come after the
        // <Transition> children, so those are tried first.
        for (const std::size_t next : StateList(element.Find("next")))
            state.transitions.push_back({next, {}, 1.f, _fadeSeconds});
    }

    AnimatorGraph::Transition ReadTransition(const XmlElement& element) const {
        const XmlAttribute& to = element.Require("to");
        AnimatorGraph::Transition transition{.to = to.where.Blame("to", [&] { return StateIndex(to.value); }),
                                             .exitTime = AttributeOr<std::optional<float>>(element, "exitTime", {}),
                                             .fadeSeconds = AttributeOr(element, "fade", _fadeSeconds)};
        if (const XmlAttribute* when = element.Find("when")) {
            for (const auto text : SplitList(when->value, ',')) {
                transition.conditions.push_back(when->where.Blame("when", [&] { return ParseCondition(text); }));
            }
        }
        // A transition that names neither a condition nor an exit time waits for the end of the
        // motion. Without this it would be due as soon as the state is entered.
        if (transition.conditions.empty() && !transition.exitTime) transition.exitTime = 1;
        return transition;
    }

    // "Attack", "!IsDead" or "TargetsCount > 0"
    AnimatorGraph::Condition ParseCondition(std::string_view text) const {
        for (const auto& [sign, test] : kTests) {
            if (const auto at = text.find(sign); at != text.npos) {
                // "TargetsCount > 0" is cut at the sign: the trimmed left side names the parameter
                // and the right side is read as a number.
                return {ParameterIndex(Trim(text.substr(0, at))), test,
                        ParseNumber<double>(text.substr(at + sign.size()))};
            }
        }
        // The operand stays 0: "!IsDead" holds while the value is 0, and a bare name while it is
        // anything else, which also suits triggers and numbers.
        if (text.starts_with('!')) return {ParameterIndex(Trim(text.substr(1))), Test::Equal};
        return {ParameterIndex(text), Test::NotEqual};
    }

    std::size_t ParameterIndex(std::string_view name) const {
        if (const auto index = _graph.FindParameter(name)) return *index;
        ThrowExpected("a parameter of the graph", name);
    }

    std::size_t StateIndex(std::string_view name) const {
        if (const auto index = _graph.FindState(name)) return *index;
        ThrowExpected("a state of the graph", name);
    }

    std::vector<std::size_t> StateList(const XmlAttribute* attribute) const {
        std::vector<std::size_t> indices;
        // A missing attribute gives an empty list, so callers can pass on the result of Find as it
        // is.
        if (!attribute) return indices;
        for (const auto name : SplitList(attribute->value, ' ')) {
            indices.push_back(attribute->where.Blame(attribute->name, [&] { return StateIndex(name); }));
        }
        return indices;
    }

    AnimatorGraph _graph;
    std::vector<XmlElement> _states;
    std::vector<XmlElement> _sharedTransitions;
    std::optional<XmlAttribute> _start;
    float _fadeSeconds = kDefaultFadeSeconds;
};

}  // namespace

bool AnimatorGraph::Condition::Holds(double value) const {
    switch (test) {
    // The comparison is exact, and floats arrive widened to double: 0.5f equals 0.5, but 0.1f does
    // not equal 0.1. Less and Greater suit such parameters better.
    case Test::Equal: return value == operand;
    case Test::NotEqual: return value != operand;
    case Test::Less: return value < operand;
    case Test::LessOrEqual: return value <= operand;
    case Test::Greater: return value > operand;
    case Test::GreaterOrEqual: return value >= operand;
    }
    return false;
}

AnimatorGraph AnimatorGraph::Read(const XmlElement& element, const ReadContext&) {
    return GraphReader().Read(element);
}

void AnimatorGraph::Check(const ReadContext& context) const {
    // A skeleton that is read after the animator has no figure yet; the animator reports what it lacks when it plays.
    const auto* skeleton = context.object->Find<Skeleton>();
    // Without a figure, the names of skeleton animations are passed over, while clips and handlers
    // are still checked.
    const Figure figure = skeleton ? skeleton->GetFigure() : Figure();
    for (const State& state : states) {
        if (state.enter) state.enter->Check(context);
        if (state.exit) state.exit->Check(context);
        for (const Source& source : state.sources) {
            if (source.clip) {
                source.clip->Check(context);
            } else if (figure && !Rig::Of(figure).Find(source.animation)) {
                state.where.Fail(fmt::format("the figure '{}' has no animation '{}'", figure.Name(), source.animation));
            }
        }
    }
}

// Gives the index that conditions and blends store, which is also the one into an animator's own
// values. 0 is a valid index, so callers test the optional and not the number.
std::optional<std::size_t> AnimatorGraph::FindParameter(std::string_view name) const {
    const auto found = std::ranges::find(parameters, name, &AnimatorParameter::name);
    return found != parameters.end() ? std::optional(std::size_t(found - parameters.begin())) : std::nullopt;
}

std::optional<std::size_t> AnimatorGraph::FindState(std::string_view nameOrPath) const {
    // A full path wins over a short name. With "Idle/Strike" and "Attack/Strike", a plain "Strike"
    // finds whichever is listed first, unless some state has exactly that path.
    auto found = std::ranges::find(states, nameOrPath, &State::path);
    if (found == states.end()) found = std::ranges::find(states, nameOrPath, &State::name);
    return found != states.end() ? std::optional(std::size_t(found - states.begin())) : std::nullopt;
}

}  // namespace mg::inline engine
