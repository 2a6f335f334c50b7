// Puts a service's messages into its container, and takes them out, by type.
#pragma once

#include <type_traits>
#include <utility>

#include "protocol/codec/fields.hpp"

namespace mg::protocol {

// The container has exactly one field of this type.
template <class Container, class T>
concept Carries = requires { Container::FieldFor(static_cast<const T*>(nullptr)); };

// The container's field for messages of this type.
template <class T, class Container>
    requires Carries<std::remove_const_t<Container>, T>
auto& Get(Container& container) {
    return container.*Container::FieldFor(static_cast<const T*>(nullptr));
}

// A container of the message's own service that holds just this message.
template <Message T>
typename T::Container Wrap(T message) {
    typename T::Container container;
    Get<T>(container) = std::move(message);
    return container;
}

// Whether a response reports success. One without a result does not.
template <Message Response>
bool IsOk(const Response& response)
    requires requires { response.result->resultCode; }
{
    return response.result && response.result->resultCode == decltype(response.result->resultCode)::OK;
}

}  // namespace mg::protocol
