/*
 * Converts whole messages to bytes and back through the read and write functions of their
 * MessageType.
 */
#include "protocol/codec/proto_helper.hpp"

#include "protocol/codec/reader.hpp"
#include "protocol/codec/writer.hpp"

namespace mg::protocol::ProtoHelper {

void detail::Read(const MessageType& type, std::string_view data, void* message) {
    try {
        Reader in(data);
        type.read(message, in);
    } catch (const DecodeError& error) {
        // Adds the message's name to the reason. Other exceptions pass through unchanged.
        throw DecodeError(fmt::format("Cannot read {}: {}", type.name, error.what()));
    }
}

Bytes Serialize(MessageView message) {
    Writer out;
    message.Type().write(message.Data(), out);
    return Bytes(out.Data());
}

AnyMessage Deserialize(const MessageType& type, std::string_view data) {
    // The reader fills an existing record, so one is created first; if reading throws, it is never
    // returned.
    AnyMessage message(type, type.create());
    detail::Read(type, data, message.Data());
    return message;
}

}  // namespace mg::protocol::ProtoHelper
