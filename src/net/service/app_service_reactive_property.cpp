/*
 * Times the repeated request behind a property. Update schedules SendRequest, the answer's
 * SetValue calls UpdateTimings, and that schedules the next request, so the cycle lasts as long as
 * the answers bring a usable time-out. Both paths share one routine handle and stop scheduling
 * once the hub's services are destroyed.
 */
#include "net/service/app_service_reactive_property.hpp"

#include <algorithm>

#include "core/logging/proto_extensions.hpp"
#include "core/tasks/behaviour_extensions.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/async/clock.hpp"
#include "engine/device/log.hpp"
#include "net/hub/app_service.hpp"

namespace mg::net {

ReactivePropertyCore::ReactivePropertyCore(AppService& appService, const protocol::MessageType& type)
    : _appService(&appService), _typeName(type.name) {
    appService.OnAllServicesDestroyedEvent.Subscribe(this, &ReactivePropertyCore::Stop);
}

ReactivePropertyCore::~ReactivePropertyCore() {
    // The scheduled routine captures this, so it must not outlive the object.
    _valueUpdateCoroutine.Stop();
}

void ReactivePropertyCore::Update(std::int64_t timeoutInMillis) {
    Schedule(timeoutInMillis, true);
}

std::int64_t ReactivePropertyCore::TimeLeftInMillis() const {
    const auto elapsed = static_cast<std::int64_t>((Clock::Current().RealTime() - _valueUpdatedTimestamp) * 1000);
    // Taking the larger value first keeps the result from going below zero. With a time-out of
    // 5000, it is 5000 - 2000 = 3000 after 2000 ms and 7000 - 7000 = 0 after 7000 ms.
    return std::max(_valueUpdateTimeoutInMillis, elapsed) - elapsed;
}

void ReactivePropertyCore::LogResponse(protocol::MessageView response) const {
    Log("Response received value=" + core::ProtoToString(response));
}

void ReactivePropertyCore::UpdateTimings(std::int64_t timeoutInMillis) {
    _valueUpdatedTimestamp = Clock::Current().RealTime();
    _valueUpdateTimeoutInMillis = timeoutInMillis;
    Log(fmt::format("Updating timings UpdateTimeoutInMillis={}", timeoutInMillis));
    // kNeverMillis needs its own test because it is a positive number.
    if (timeoutInMillis > 0 && timeoutInMillis != kNeverMillis) Schedule(timeoutInMillis, false);
}

void ReactivePropertyCore::Schedule(std::int64_t timeoutInMillis, bool allowImmediateExecution) {
    if (!_appService) return;
    const double seconds = static_cast<double>(timeoutInMillis) / 1000;
    Log(fmt::format("Scheduling value update request in {} seconds; immediate={}", seconds,
                    core::ToText(allowImmediateExecution)));
    const auto perform = [this] {
        Log("Performing request");
        SendRequest();
    };
    core::ExecuteDelayedRealtime(*_appService, seconds, perform, _valueUpdateCoroutine, allowImmediateExecution);
}

void ReactivePropertyCore::Stop() {
    Log(fmt::format("Stopping value update coroutine={}", _valueUpdateCoroutine.Running() ? "pending" : ""));
    core::StopCoroutine(_valueUpdateCoroutine);
    // With the hub null, Schedule returns early, so a later Update or a late answer starts no
    // routine.
    _appService = nullptr;
}

void ReactivePropertyCore::Log(std::string_view message) const {
    LogInfo("[RXPROP][{}] {}", _typeName, message);
}

}  // namespace mg::net
