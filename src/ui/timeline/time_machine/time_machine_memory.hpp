// The texts from which scripted timelines take their decisions. All memories below an outermost one share its texts.
#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/collections/custom_serialized_dictionary.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Animator;
struct AnimatorParameter;
}  // namespace mg::inline engine

namespace mg::ui {

struct MemoryData {
    std::string key;
    std::string data;
};

class TimeMachineMemory : public Component {
public:
    // The nearest at or above the object. Logs an error and gives null if there is none.
    static TimeMachineMemory* Instance(const SceneObject& object);
    static TimeMachineMemory* Instance(const Component& component) { return Instance(component.Object()); }
    static std::string GetAnimatorParameterValue(const Animator& animator, const AnimatorParameter& parameter);

    // For trying a timeline out: these entries then win over whatever the game writes.
    bool InitMemoryDataInPlayMode = false;
    std::vector<MemoryData> memoryData;
    // What a view keeps for the handlers of its own timeline. Not shared with the other memories.
    std::map<std::string, std::any, std::less<>> UserData;

    core::CustomSerializedDictionary& Memory();
    TimeMachineMemory& RootTimeMachine();
    void InitMemory(bool forceRecreateMemory);

    void TriggerEvent(const std::string& name);
    bool IsTriggered(std::string_view name);
    void ResetTrigger(const std::string& name);
    // Stores the present time under the name.
    void TriggerTimeEvent(const std::string& name);

private:
    std::shared_ptr<core::CustomSerializedDictionary> _memory;
};

// Notes the time of a click, or of a press of the space key, for timelines that wait for one.
class MemoryOnClickEventSender : public Component {
public:
    void OnClick();

private:
    void OnUpdate() override;

    Handle<TimeMachineMemory> _memory;  // the nearest if empty
};

}  // namespace mg::ui
