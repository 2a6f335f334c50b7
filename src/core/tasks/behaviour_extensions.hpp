// Routines that replace one another in a slot, and delayed calls. Every delay is in real time.
#pragma once

#include <functional>

#include "engine/scene/component.hpp"

namespace mg::core::inline BehaviourExtensions {

// Stops the slot's routine and starts the new one there. Routine{} only stops.
RoutineHandle StartOrStopCoroutine(Component& runner, RoutineHandle& slot, Routine routine);
void StopCoroutine(RoutineHandle& slot);
void StopAllCoroutinesSafe(Component* runner);

// A component that survives scene loads.
Component& GetPermanentExecutor();

// The action is dropped with the runner, or when the slot is used again. A delay of 0 or less waits one frame, unless
// immediate execution is allowed.
void ExecuteDelayedRealtime(Component& runner, double timeout, std::function<void()> action, RoutineHandle& slot,
                            bool allowImmediateExecution = false);
void ExecuteDelayed(Component& runner, double timeout, std::function<void()> action,
                    bool allowImmediateExecution = false);
// On the permanent executor.
void ExecuteDelayedRealtime(double timeout, std::function<void()> action, bool allowImmediateExecution = false);

}  // namespace mg::core::inline BehaviourExtensions
