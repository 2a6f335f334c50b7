// Typed requests through one service:
//
//     Request(shop::SafeRequest{}, [this](const shop::SafeResponse& response) { ... });
//
// A request type names its own response type. Request<Other>(...) waits for another.
#pragma once

#include <type_traits>

#include "net/service/service_core.hpp"
#include "protocol/codec/container.hpp"

namespace mg::net {

namespace detail {
template <class Request, class Named>
struct ResponseOf : std::type_identity<Named> {};
template <class Request>
struct ResponseOf<Request, void> : std::type_identity<typename Request::Response> {};
}  // namespace detail

template <class Request, class Named = void>
using ResponseOf = typename detail::ResponseOf<Request, Named>::type;

template <class Container>
class ISendRequestProvider {
public:
    explicit ISendRequestProvider(ServiceCore& service) : _service(service) {}

    ServiceCore& OwningService() const { return _service; }

    // Fails as CHANNEL_BUSY while another request waits for the same response type.
    template <class Named = void, protocol::Message T>
    void Request(T request, Callback<ResponseOf<T, Named>> responseCallback = {}, ErrorCallback errorCallback = {},
                 float timeout = DEFAULT_TIMEOUT) const {
        _service.Submit({Pack(std::move(request)), &ResponseOf<T, Named>::kType, std::move(responseCallback),
                         std::move(errorCallback), timeout});
    }

    // Waits its turn behind the other queued requests for the same response type.
    template <class Named = void, protocol::Message T>
    void SequelRequest(T request, Callback<ResponseOf<T, Named>> responseCallback = {},
                       ErrorCallback errorCallback = {}, float timeout = DEFAULT_TIMEOUT) const {
        _service.SubmitInTurn({Pack(std::move(request)), &ResponseOf<T, Named>::kType, std::move(responseCallback),
                               std::move(errorCallback), timeout});
    }

    // One callback for both outcomes: it gets null if the request failed.
    template <class Named = void, protocol::Message T>
    void RequestWithDefaultErrorHandling(T request, Callback<const ResponseOf<T, Named>*> responseCallback = {},
                                         float timeout = DEFAULT_TIMEOUT) const {
        Request<Named>(
            std::move(request), [=](const ResponseOf<T, Named>& response) { responseCallback(&response); },
            [=] { responseCallback(nullptr); }, timeout);
    }

    // Awaits no answer. Tells whether the message was sent.
    template <protocol::Message T>
    bool SendServiceMessage(T message) const {
        return _service.SendContainer(Pack(std::move(message)));
    }

private:
    template <protocol::Message T>
    static protocol::AnyMessage Pack(T message) {
        static_assert(protocol::Carries<Container, T>, "This message belongs to another service");
        Container container;
        protocol::Get<T>(container) = std::move(message);
        return std::move(container);
    }

    ServiceCore& _service;
};

}  // namespace mg::net
