/*
 * Finds the handler for a push by comparing the addresses of type descriptors. Handlers form the
 * outer loop, so the order of registration, not that of the fields, decides which one runs.
 */
#include "net/service/push_handlers.hpp"

namespace mg::net {

bool PushHandlers::HandlePush(protocol::MessageView container) const {
    if (_handlers.empty()) return false;
    const auto messages = protocol::PresentFields(container);
    for (const Handler& handler : _handlers) {
        for (const protocol::AnyMessage& message : messages) {
            if (&message.Type() != handler.type) continue;
            // A copy, because the handler may add another.
            AnyCallback(handler.callback).CallWith(message.Data());
            return true;
        }
    }
    return false;
}

}  // namespace mg::net
