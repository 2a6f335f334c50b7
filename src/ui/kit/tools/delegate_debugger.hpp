// Tells who listens to some events, to chase a listener that was never removed or never added.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/event.hpp"

namespace mg::ui::DelegateDebugger {

using NamedEvent = std::pair<std::string_view, const EventBase*>;

// "[DelegateDebugger] OnClosed: 2" for each event.
void ShowShortStats(std::initializer_list<NamedEvent> events);
// "[DelegateDebugger] OnClosed: {2} [LobbyWindow -> OnClosed\nToast -> ]": each listener's owner and bound method.
void ShowFullStats(std::initializer_list<NamedEvent> events);
// "LobbyWindow -> OnClosed"; a listener without an owner is a subscription token, "Subscription".
std::string GetDelegateTargetInfo(const EventBase::Subscriber& subscriber);

}  // namespace mg::ui::DelegateDebugger
