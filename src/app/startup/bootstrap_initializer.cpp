/*
 * Starts a set of initializers and polls them until each has finished, failed, vanished or run out
 * of time, then calls the completion callback. The service only gathers handles and names; the
 * routine owns that list from then on and removes entries as they settle. The simple initializer
 * supplies the flag that the polling reads, and sets it whether its own routine succeeds or
 * throws. No single initializer can therefore hold up the start for longer than the timeout.
 */
#include "app/startup/bootstrap_initializer.hpp"

#include "app/services/resident_objects_service.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/async/clock.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::app {
namespace {

void Log(std::string_view message, LogChannel channel = LogChannel::Info) {
    WriteLog(channel, fmt::format("[BOOTSTRAP_INITIALIZE_SERVICE] {}", message));
}

// The name is kept because an initializer may destroy itself.
struct Awaited {
    Handle<IBootstrapInitializer> initializer;
    std::string name;
    bool failed = false;

    // The handle is tested before it is followed, so an initializer that has been destroyed counts
    // as finished.
    bool Finished() const { return failed || !initializer || initializer->IsInitialized(); }
};

Routine InitBootstrapInitializersAsync(std::vector<Awaited> waiting, std::function<void()> onComplete) {
    const std::size_t total = waiting.size();
    Log("Waiting for Bootstrap initialization: " +
        core::ToStringAll(waiting, [](const Awaited& each) { return each.name; }, ","));
    for (Awaited& each : waiting) {
        Log("Initializing " + each.name);
        // One that throws while starting is marked as failed, so the others still start and nobody
        // waits for it until the deadline. The handle is tested because an earlier initializer may
        // have destroyed this one.
        each.failed = !Guarded([&] {
            if (each.initializer) each.initializer->Initialize();
        });
    }

    // Taken after the starts, so time spent inside the Initialize calls does not use up the
    // allowance.
    const double deadline = Clock::Current().RealTime() + BootstrapInitializeService::kTimeoutSeconds;
    while (!waiting.empty()) {
        // Read once for the whole pass. On a late pass every entry is removed, finished or not,
        // which is what ends the loop.
        const bool late = Clock::Current().RealTime() >= deadline;
        const auto removed = std::erase_if(waiting, [late](const Awaited& each) {
            const bool finished = each.Finished();
            if (finished) Log("Initialized: " + each.name);
            if (!finished && late) Log("No longer waiting for " + each.name, LogChannel::Warning);
            return finished || late;
        });
        // Those given up on count as progress too: with 5 in total and 2 still waiting, this logs
        // 3/5.
        if (removed > 0) Log(fmt::format("Initialization progress: {}/{}", total - waiting.size(), total));
        // The delay also follows the pass that empties the list, so the callback comes at once
        // only when there was nothing to wait for.
        co_await RealTime(BootstrapInitializeService::InitProgressPollingDelayInMillis);
    }
    Log("Bootstrap initialization complete");
    if (onComplete) onComplete();
}

}  // namespace

MG_COMPONENT(SimpleBootstrapInitializer, Component);

void SimpleBootstrapInitializer::Initialize() {
    StartRoutine([this]() -> Routine {
        try {
            co_await InitAsync();
        } catch (const std::exception& error) {
            LogError("{} failed to initialize: {}", Name(), error.what());
        }
        // Reached after a caught failure as well; without it, a failed initializer would be polled
        // until the timeout.
        InitializationDone();
    });
}

// Needs the resident objects service to be registered already, so it cannot be used before the
// local services are made.
void SimpleBootstrapInitializer::RegisterAsResident() {
    AllServices::Get<IResidentObjectsService>().RegisterObject(Object());
}

void BootstrapInitializeService::Init(std::function<void()> onComplete) const {
    std::vector<Awaited> waiting;
    // The handles are followed without a test here, so the initializers must still exist when Init
    // is called.
    for (const auto& initializer : _bootstrapInitializers) waiting.push_back({initializer, initializer->Name()});
    StartTask(InitBootstrapInitializersAsync(std::move(waiting), std::move(onComplete)));
}

}  // namespace mg::app
