// Lets a timeline call a component's handler by a text key, with one argument that may come from the memory.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/animation/timeline/timeline.hpp"
#include "engine/scene/component.hpp"

namespace mg::ui {

class TimeMachineMemory;

inline namespace PrimitiveExtensions {

// A string, float, int or bool. What does not parse is 0 or false.
template <class T>
T ConvertToType(std::string_view text);

}  // namespace PrimitiveExtensions

// A call whose component has been found.
struct EventInvocationInfo {
    std::string Key;
    Handle<Component> TargetComponent;
    HandlerRef MethodInfo;  // empty if the component has no such method, and then nothing is called

    // Converts the text to the method's parameter, if it has one. An enumeration takes its member's number.
    void Invoke(const std::string& value) const;
};

struct InvocationProps {
    // "mg.ui.TimeMachineMemory.TriggerEvent", where the namespaces may be left out. Empty or "none" calls nothing.
    std::string HandlerKey;
    bool IsMethodWithParam = false;  // implied by an argValue
    std::string ArgValue;
    bool IsValueFromMemory = false;  // ArgValue is then a key of the memory

    // Logs why, and gives nothing, if the key names no component of the target.
    std::optional<EventInvocationInfo> GetInvocationInfo(SceneObject* target) const;
    std::string Argument(TimeMachineMemory* memory) const;

protected:
    // Throws std::invalid_argument if the call would go nowhere.
    void CheckCall(const Track& track, const ReadContext& context) const;

private:
    std::optional<EventInvocationInfo> Resolve(SceneObject* target) const;
};

// Makes its call when it becomes active.
struct TimelineEventClip : TimelineClip, InvocationProps {
    void Load(const XmlElement& element) override;
    void Check(const Track& track, const ReadContext& context) const override { CheckCall(track, context); }
};

struct TimelineEventTrack : Track {
    bool Accepts(const TimelineClip& clip) const override { return dynamic_cast<const TimelineEventClip*>(&clip); }
    std::unique_ptr<TrackMixer> CreateMixer(TimelinePlayer& player) const override;
};

}  // namespace mg::ui
