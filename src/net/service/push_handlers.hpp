// What a service or a micro-service does with the messages that the server sends unasked.
#pragma once

#include <type_traits>
#include <vector>

#include "engine/scene/event.hpp"
#include "net/service/callback.hpp"
#include "protocol/codec/reflection.hpp"

namespace mg::net {

class PushHandlers {
protected:
    template <protocol::Message Push>
    void Listen(Callback<Push> handler) {
        _handlers.push_back({&Push::kType, std::move(handler)});
    }

    // Raises the event, which must be a member, with each push of its argument's type.
    template <class Argument>
    void Relay(Event<Argument>& event) {
        using Push = std::remove_cvref_t<Argument>;
        Listen<Push>([&event](const Push& push) { event.Raise(push); });
    }

    // Runs one handler at most: the earliest whose message the container holds.
    bool HandlePush(protocol::MessageView container) const;

private:
    struct Handler {
        const protocol::MessageType* type;
        AnyCallback callback;
    };

    std::vector<Handler> _handlers;
};

}  // namespace mg::net
