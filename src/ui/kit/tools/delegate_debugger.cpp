/*
 * Logs who is subscribed to the events given, as a plain count or as a list of owners and methods,
 * and leaves the subscriptions as they are.
 */
#include "ui/kit/tools/delegate_debugger.hpp"

#include "core/text/string_extensions.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/type_info.hpp"

namespace mg::ui::DelegateDebugger {

void ShowShortStats(std::initializer_list<NamedEvent> events) {
    for (const auto& [name, event] : events) {
        LogInfo("[DelegateDebugger] {}: {}", name, event ? event->Subscribers().size() : 0);
    }
}

void ShowFullStats(std::initializer_list<NamedEvent> events) {
    for (const auto& [name, event] : events) {
        // A null event is treated as one without listeners, and in both cases nothing follows the
        // name in the log.
        const auto subscribers = event ? event->Subscribers() : std::vector<EventBase::Subscriber>();
        LogInfo("[DelegateDebugger] {}: {}", name,
                subscribers.empty() ? std::string() : core::ToStringAll(subscribers, GetDelegateTargetInfo, "\n", true));
    }
}

std::string GetDelegateTargetInfo(const EventBase::Subscriber& subscriber) {
    // The owner is dereferenced so that typeid can name its actual class and not the base it is
    // held by.
    const std::string target = subscriber.owner ? TypeName(typeid(*subscriber.owner)) : "Subscription";
    return target + " -> " + subscriber.method;
}

}  // namespace mg::ui::DelegateDebugger
