/*
 * Stores the texts that conditions and triggers read. The dictionary is created on first use: the
 * outermost memory makes it, and those below take a shared pointer to the same one, so a trigger
 * set anywhere in the hierarchy is seen throughout. The click sender writes the time of a click
 * into the nearest memory.
 */
#include "ui/timeline/time_machine/time_machine_memory.hpp"

#include "core/scene/transform_ext.hpp"
#include "core/server_time.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/animation/animator.hpp"
#include "engine/device/log.hpp"
#include "engine/input/input.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::ui {

MG_RECORD(MemoryData, key, data);
MG_COMPONENT(TimeMachineMemory, Component, InitMemoryDataInPlayMode, memoryData, TriggerEvent, ResetTrigger,
             TriggerTimeEvent);
MG_COMPONENT(MemoryOnClickEventSender, Component, _memory, OnClick);

TimeMachineMemory* TimeMachineMemory::Instance(const SceneObject& object) {
    auto* memory = object.FindInParents<TimeMachineMemory>();
    if (!memory) LogError("No time machine memory was found on the object nor its ancestors: {}", object.Path());
    return memory;
}

std::string TimeMachineMemory::GetAnimatorParameterValue(const Animator& animator, const AnimatorParameter& parameter) {
    if (parameter.type == AnimatorParameter::Type::Float) return core::ToText(animator.GetFloat(parameter.name));
    if (parameter.type == AnimatorParameter::Type::Int) return core::ToText(animator.GetInteger(parameter.name));
    // Reached by every type other than Float and Int.
    return core::ToText(animator.GetBool(parameter.name));
}

core::CustomSerializedDictionary& TimeMachineMemory::Memory() {
    InitMemory(false);
    return *_memory;
}

TimeMachineMemory& TimeMachineMemory::RootTimeMachine() {
    // The search begins at the parent because it includes the object it starts from; otherwise a
    // memory would find itself and the recursion would not end.
    auto* above = Object().Parent() ? Object().Parent()->FindInParents<TimeMachineMemory>() : nullptr;
    return above ? above->RootTimeMachine() : *this;
}

void TimeMachineMemory::InitMemory(bool forceRecreateMemory) {
    if (!_memory || forceRecreateMemory) {
        TimeMachineMemory& root = RootTimeMachine();
        // The root needs its dictionary before the next line can share it.
        if (&root != this) root.InitMemory(false);
        // Forcing this on the root gives it a new, empty dictionary, while memories below keep the
        // earlier one until they are forced as well. Forced below the root, it only fetches the
        // root's present one again.
        _memory = &root != this ? root._memory : std::make_shared<core::CustomSerializedDictionary>();
    }
    if (!InitMemoryDataInPlayMode) return;
    // Runs at each call of Memory(), not just at the first. An entry that the game has changed or
    // removed is thus back before the next read through this component.
    for (const auto& [key, data] : memoryData) _memory->Set(key, data);
}

void TimeMachineMemory::TriggerEvent(const std::string& name) {
    LogInfo("TriggerEvent(\"{}\") in memory {}", name, core::ScenePath(Object()));
    Memory().Set(name, core::ToText(true));
}

bool TimeMachineMemory::IsTriggered(std::string_view name) {
    const std::string* text = Memory().Find(name);
    // Only the exact text of true counts, so a time stored by TriggerTimeEvent does not.
    return text && *text == core::ToText(true);
}

void TimeMachineMemory::ResetTrigger(const std::string& name) {
    // Removes the key instead of storing false. A NotEquals condition on it then fails too, as
    // absent keys meet nothing but Always.
    Memory().Remove(name);
}

void TimeMachineMemory::TriggerTimeEvent(const std::string& name) {
    Memory().Set(name, core::ToText(core::CurrentTimeInSeconds()));
}

void MemoryOnClickEventSender::OnClick() {
    // Found at the first click and then kept. Without a memory each click logs an error and is
    // dropped.
    if (!_memory) _memory = TimeMachineMemory::Instance(*this);
    if (_memory) _memory->TriggerTimeEvent("OnClick");
}

void MemoryOnClickEventSender::OnUpdate() {
    if (Input::Current().KeyPressed(KeyCode::Space)) OnClick();
}

}  // namespace mg::ui
