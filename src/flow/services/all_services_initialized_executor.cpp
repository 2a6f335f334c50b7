/*
 * Runs actions at once when the network services are ready and queues them in order of arrival
 * until then. The flag is never cleared, so the queue is used only before the event.
 */
#include "flow/services/all_services_initialized_executor.hpp"

#include "core/text/type_extensions.hpp"
#include "engine/device/log.hpp"

namespace mg::flow {

using Executor = AllNetworkServicesInitializedEventExecutorMicroService;

void Executor::ExecuteActionWhenAllAppServiceServicesInitialized(std::function<void()> action) {
    LogInfo("[EXECUTE] ExecuteActionWhenAllAppServiceServicesInitialized: {}",
            core::SimplifiedTypeName(action.target_type()));
    // An empty function would throw when called, so it is dropped before it can reach the queue.
    if (!action) return;
    if (_allInitialized) return action();
    _queued.push_back(std::move(action));
}

void Executor::SubscribeToEvents() {
    _appService->OnAllServicesInitializedEvent.Subscribe(this, &Executor::HandleAllAppServiceServicesInitializedEvent);
}

void Executor::HandleAllAppServiceServicesInitializedEvent() {
    LogInfo("[EXECUTE] HandleAllAppServiceServicesInitializedEvent");
    _allInitialized = true;
    // The flag is already set and the queue already emptied when the actions run, so one that
    // submits another runs it at once and does not change the list being walked.
    for (const auto& action : std::exchange(_queued, {})) action();
}

}  // namespace mg::flow
