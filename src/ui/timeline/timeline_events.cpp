/*
 * Turns a text key and a text argument into a call on a component when playback enters a clip.
 * TimelineEventTrack makes a mixer, which resolves a clip's key against the bound object, keeps
 * the result by clip index, and hands Argument's text to Invoke for conversion to the handler's
 * parameter type. Resolve does the lookup for two callers: CheckCall lets its exceptions through,
 * while GetInvocationInfo logs them and gives nothing.
 */
#include "ui/timeline/timeline_events.hpp"

#include <cxxabi.h>

#include <boost/algorithm/string/replace.hpp>
#include <boost/core/demangle.hpp>

#include "core/text/string_extensions.hpp"
#include "core/text/type_extensions.hpp"
#include "engine/animation/timeline/timeline_player.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "ui/timeline/time_machine/time_machine_memory.hpp"

namespace mg::ui {

MG_SUBRECORD(TimelineEventClip, TimelineClip, HandlerKey, IsMethodWithParam, ArgValue, IsValueFromMemory);
MG_SUBRECORD(TimelineEventTrack, Track);

template <class T>
T PrimitiveExtensions::ConvertToType(std::string_view text) {
    if constexpr (std::same_as<T, bool>) {
        // Only "true" counts, in any letter case and with spaces around it, so "1" and "yes" are
        // false.
        return EqualsIgnoringAsciiCase(Trim(text), "true");
    } else if constexpr (std::same_as<T, int>) {
        return core::TryParseInt(text).value_or(0);
    } else if constexpr (std::same_as<T, float>) {
        // A comma anywhere gives 0: "1.5" is parsed, "1,5" is not.
        return text.find(',') == text.npos ? float(core::TryParseDouble(text).value_or(0)) : 0;
    } else {
        return T(text);
    }
}

// The template's body is visible in this file only, so other files can link to just these four
// types. A further type needs its own line here.
template std::string PrimitiveExtensions::ConvertToType(std::string_view);
template float PrimitiveExtensions::ConvertToType(std::string_view);
template int PrimitiveExtensions::ConvertToType(std::string_view);
template bool PrimitiveExtensions::ConvertToType(std::string_view);

namespace {

// A component of type mg::ui::TimeMachineMemory answers to "mg.ui.TimeMachineMemory" and to the
// name that TypeName gives. typeid sees the object's actual class, so the name of a base class
// does not match.
bool HasTypeName(const Component& component, std::string_view name) {
    const std::string fullName = boost::replace_all_copy(boost::core::demangle(typeid(component).name()), "::", ".");
    return name == fullName || name == TypeName(typeid(component));
}

// Whether the parameter is of one of these types, in which case the call has been made.
template <class... SupportedTypes>
bool CallConverted(HandlerRef method, std::string_view value) {
    const auto attempt = [&]<class T>(std::type_identity<T>) {
        if (*method.handler->parameters.front() != typeid(T)) return false;
        T argument = ConvertToType<T>(value);
        method.Call(std::array<void*, 1>{&argument});
        return true;
    };
    // The fold stops at the first type that matches, so at most one call is made. The parameter
    // list must not be empty here, which Invoke checks beforehand.
    return (attempt(std::type_identity<SupportedTypes>()) || ...);
}

bool InvokEnum(HandlerRef method, std::string_view value) {
    const ValueType* type = method.handler->constant;
    // In the Itanium C++ ABI the type_info of an enumeration is an abi::__enum_type_info, so this
    // cast tells enumerations from other described types.
    if (!type || !dynamic_cast<const abi::__enum_type_info*>(&type->id)) return false;
    const auto argument = type->Make();
    // The text goes through int first: " 2" or "2" is meant as a number, and text that is no
    // number is handed to the parser as "0".
    type->parse(argument.get(), std::to_string(ConvertToType<int>(value)), {});
    method.Call(std::array{argument.get()});
    return true;
}

class TimelineEventMixerBehaviour : public TrackMixer {
public:
    TimelineEventMixerBehaviour(const Track& track, TimelinePlayer& player)
        : _track(track),
          _target(player.Binding(track)),
          _memory(TimeMachineMemory::Instance(player)),
          _calls(track.clips.size()) {}

    void OnClipEnter(std::size_t index, const TimelineFrame& frame) override {
        // Entering a clip while time stands still or runs backwards makes no call, unless it is
        // the first frame.
        if (!frame.first && frame.step <= 0) return;
        const auto& clip = static_cast<const TimelineEventClip&>(*_track.clips[index]);
        auto& call = _calls[index];
        // A call that was found is kept for later entries. An empty result is not, so the lookup,
        // and its log line, is repeated the next time.
        if (!call) call = clip.GetInvocationInfo(_target);
        if (call) call->Invoke(clip.Argument(_memory));
    }

private:
    // A reference, not a copy, so the track must outlive the mixer.
    const Track& _track;
    Handle<SceneObject> _target;
    Handle<TimeMachineMemory> _memory;
    std::vector<std::optional<EventInvocationInfo>> _calls;
};

}  // namespace

void EventInvocationInfo::Invoke(const std::string& value) const {
    // The info may be cached for long, so the component is checked at each call. An empty
    // MethodInfo ends here without a log line.
    if (!TargetComponent || !MethodInfo) return;
    const Handler& method = *MethodInfo.handler;
    if (method.parameters.empty()) return MethodInfo.Call();
    if (CallConverted<std::string, float, int, bool>(MethodInfo, value) || InvokEnum(MethodInfo, value)) return;
    LogInfo("Could not parse argument value {} for method {}({}). Ignoring", value, method.name,
            core::SimplifiedTypeName(*method.parameters.front()));
}

// Splits at the last point: "mg.ui.TimeMachineMemory.TriggerEvent" gives the type
// "mg.ui.TimeMachineMemory" and the method "TriggerEvent". "TriggerEvent", ".TriggerEvent" and
// "TimeMachineMemory." all throw. An empty or "none" key returns before the target is looked at,
// so it needs none.
std::optional<EventInvocationInfo> InvocationProps::Resolve(SceneObject* target) const {
    if (HandlerKey.empty() || EqualsIgnoringAsciiCase(HandlerKey, "none")) return std::nullopt;
    const auto point = HandlerKey.rfind('.');
    if (point == HandlerKey.npos || point == 0 || point + 1 == HandlerKey.size()) {
        throw std::invalid_argument("Unable to parse callback method: " + HandlerKey);
    }
    if (!target) throw std::invalid_argument("No target set for key " + HandlerKey);

    const std::string typeName = HandlerKey.substr(0, point);
    for (const auto& component : target->Components()) {
        if (!HasTypeName(*component, typeName)) continue;
        const HandlerRef method = FindHandler(*component, HandlerKey.substr(point + 1));
        const bool fits = method && method.handler->parameters.size() == (IsMethodWithParam ? 1 : 0);
        // The first component of the type decides, even if a later one would have a fitting
        // method. A missing method or a wrong number of parameters does not throw, but leaves
        // MethodInfo empty for the caller to judge.
        return EventInvocationInfo{HandlerKey, component.get(), fits ? method : HandlerRef()};
    }
    throw std::invalid_argument(
        fmt::format("Unable to find target component: key {} typename {}", HandlerKey, typeName));
}

std::optional<EventInvocationInfo> InvocationProps::GetInvocationInfo(SceneObject* target) const {
    try {
        return Resolve(target);
    } catch (const std::invalid_argument& error) {
        LogError("{}", error.what());
        return std::nullopt;
    }
}

void InvocationProps::CheckCall(const Track& track, const ReadContext& context) const {
    // A named track may get its object from code.
    if (track.path.empty() && !track.name.empty()) return;
    // Without a path and a name the target is null, so any key that stands for a call throws.
    const auto call = Resolve(track.path.empty() ? nullptr : context.object);
    if (call && !call->MethodInfo)
        ThrowExpected(IsMethodWithParam ? "a handler with one argument" : "a handler without arguments", HandlerKey);
}

std::string InvocationProps::Argument(TimeMachineMemory* memory) const {
    const std::string* text = &ArgValue;
    if (IsValueFromMemory) text = memory ? memory->Memory().Find(ArgValue) : nullptr;
    // A backslash followed by the letter n becomes a line break, in literal text and in text from
    // the memory alike.
    if (text) return boost::replace_all_copy(*text, "\\n", "\n");
    LogError("Key \"{}\" not found in memory: {}", ArgValue, memory ? core::ToStringAll(memory->Memory().All()) : "");
    return "";
}

void TimelineEventClip::Load(const XmlElement& element) {
    // Set before the base class loads, so that a value assigned there is not overwritten here.
    IsMethodWithParam = element.Find("argValue");
    TimelineClip::Load(element);
}

std::unique_ptr<TrackMixer> TimelineEventTrack::CreateMixer(TimelinePlayer& player) const {
    return std::make_unique<TimelineEventMixerBehaviour>(*this, player);
}

}  // namespace mg::ui
