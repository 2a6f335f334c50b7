/*
 * Runs a component's hooks according to its own switch, its object's activity and whether it is
 * dying. RefreshEnabled compares the state these call for with _running and calls a hook only on a
 * difference, so OnEnable and OnDisable alternate. CallHook logs a std::exception from a hook, so
 * that the caller's remaining work goes on.
 */
#include "engine/scene/component.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/world.hpp"

namespace mg::inline engine {

MG_RECORD(Component, _enabled, SetEnabled);

Component::~Component() {
    SceneObject::Reshaped();
}

void Component::SetEnabled(bool enabled) {
    _enabled = enabled;
    RefreshEnabled();
}

void Component::DestroyComponent() {
    World::Current()._doomedComponents.push_back(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_object->ActiveInHierarchy() || _dying) return {};
    std::erase_if(_routines, [](const RoutineHandle& started) { return !started.Running(); });
    // Listed before its first step, so that a StopAllRoutines within that step reaches it. The
    // handle is a copy, since the step may start more routines and move the vector's storage.
    const RoutineHandle handle = _routines.emplace_back(World::Current().Routines().Add(std::move(routine)));
    Scheduler::RunFirstStep(handle);
    return handle;
}

void Component::StopAllRoutines() {
    for (RoutineHandle& routine : std::exchange(_routines, {})) routine.Stop();
}

void Component::CallHook(void (Component::*hook)()) {
    try {
        (this->*hook)();
    } catch (const std::exception& error) {
        WriteLog(LogChannel::Exception,
                 fmt::format("{} (in {} on {})", error.what(), TypeName(typeid(*this)), _object->Path()));
    }
}

void Component::WakeIfDue() {
    if (_woken || _dying || !_object->ActiveInHierarchy()) return;
    // Set before the hook, so that a nested refresh cannot wake it twice.
    _woken = true;
    CallHook(&Component::OnAwake);
}

void Component::RefreshEnabled() {
    if (!_object) return;
    WakeIfDue();
    // Read after the wake, because OnAwake may have called SetEnabled(false); then OnEnable is not
    // called.
    const bool running = _enabled && !_dying && _object->ActiveInHierarchy();
    if (running == _running) return;
    _running = running;
    if (running) World::Current()._newlyEnabled.push_back(this);
    CallHook(running ? &Component::OnEnable : &Component::OnDisable);
}

void Component::RunDestroyHook() {
    // With _dying set, RefreshEnabled below sees a component that must not run, so OnDisable comes
    // before OnDestroy.
    if (std::exchange(_dying, true)) return;
    StopAllRoutines();
    RefreshEnabled();
    if (_woken) CallHook(&Component::OnDestroy);
}

}  // namespace mg::inline engine
