#include "core/tasks/behaviour_extensions.hpp"

#include "engine/scene/world.hpp"

namespace mg::core::inline BehaviourExtensions {
namespace {

class PermanentExecutor : public Component {
    void OnAwake() override { Object().MakeResident(); }
};

Routine CallAfter(double seconds, std::function<void()> action) {
    co_await RealSeconds(seconds);
    if (action) action();
}

}  // namespace

RoutineHandle StartOrStopCoroutine(Component& runner, RoutineHandle& slot, Routine routine) {
    StopCoroutine(slot);
    return slot = runner.StartRoutine(std::move(routine));
}

void StopCoroutine(RoutineHandle& slot) {
    std::exchange(slot, {}).Stop();
}

void StopAllCoroutinesSafe(Component* runner) {
    if (runner) runner->StopAllRoutines();
}

Component& GetPermanentExecutor() {
    auto& executor = World::Current().Local<Handle<PermanentExecutor>>();
    if (!executor) executor = &SceneObject::Create("[PermanentExecutor]").Add<PermanentExecutor>();
    return *executor;
}

void ExecuteDelayedRealtime(Component& runner, double timeout, std::function<void()> action, RoutineHandle& slot,
                            bool allowImmediateExecution) {
    if (timeout > 0 || !allowImmediateExecution) {
        StartOrStopCoroutine(runner, slot, CallAfter(timeout, std::move(action)));
        return;
    }
    if (action) action();
    StopCoroutine(slot);
}

void ExecuteDelayed(Component& runner, double timeout, std::function<void()> action, bool allowImmediateExecution) {
    RoutineHandle slot;
    ExecuteDelayedRealtime(runner, timeout, std::move(action), slot, allowImmediateExecution);
}

void ExecuteDelayedRealtime(double timeout, std::function<void()> action, bool allowImmediateExecution) {
    ExecuteDelayed(GetPermanentExecutor(), timeout, std::move(action), allowImmediateExecution);
}

}  // namespace mg::core::inline BehaviourExtensions
