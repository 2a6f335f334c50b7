// Encodes, decodes, copies and resets messages.
#pragma once

#include <string_view>
#include <utility>

#include "protocol/codec/errors.hpp"
#include "protocol/codec/reflection.hpp"

namespace mg::protocol::ProtoHelper {

namespace detail {
void Read(const MessageType& type, std::string_view data, void* message);
}

// Throws EncodeError.
Bytes Serialize(MessageView message);

// Throws DecodeError, as the other forms do.
AnyMessage Deserialize(const MessageType& type, std::string_view data);

template <Message T>
T Deserialize(std::string_view data) {
    T message;
    detail::Read(T::kType, data, &message);
    return message;
}

// Merges the data into `to`. Bad data leaves it untouched.
template <Message T>
T& Deserialize(std::string_view data, T& to) {
    Deserialize<T>(data);
    detail::Read(T::kType, data, &to);
    return to;
}

// A deep copy, as every copy of a message is. It cannot fail, even for a message that cannot be written.
template <Message T>
T Clone(const T& message) {
    return message;
}

// Gives `to` the declared fields of `from`. It keeps its own undeclared fields and gains those of `from`.
template <Message T>
T& MergeFrom(T& to, const T& from) {
    T merged = from;
    merged.extensionObject = to.extensionObject;
    merged.extensionObject.Append(from.extensionObject.Data());
    return to = std::move(merged);
}

// Resets the declared fields.
template <Message T>
T& Clear(T& message) {
    return MergeFrom(message, T{});
}

}  // namespace mg::protocol::ProtoHelper
