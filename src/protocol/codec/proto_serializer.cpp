#include "protocol/codec/proto_serializer.hpp"

#include <stdexcept>
#include <unordered_map>

#include "protocol/codec/reader.hpp"
#include "protocol/codec/writer.hpp"

namespace mg::protocol::ProtoSerializer {

namespace {

const TypeInfo* TypeAt(int key) {
    return key >= 0 && key < std::ssize(KnownTypes()) ? KnownTypes()[key] : nullptr;
}

const TypeInfo* TypeOf(const Value& value) {
    if (const auto* message = std::get_if<AnyMessage>(&value)) return &message->Type();
    if (const auto* member = std::get_if<EnumValue>(&value)) return member->type;
    return nullptr;
}

[[noreturn]] void ThrowMismatch(const TypeInfo& expected, const TypeInfo* given) {
    throw std::invalid_argument(
        fmt::format("Expected {}, but got {}", expected.fullName, given ? given->fullName : "nothing"));
}

}  // namespace

int GetKeyImpl(std::type_index type) {
    static const auto knownTypes = [] {
        std::unordered_map<std::type_index, int> keys(KnownTypes().size());
        for (const TypeInfo* known : KnownTypes()) keys.emplace(known->cppType, known->key);
        return keys;
    }();
    const auto found = knownTypes.find(type);
    return found == knownTypes.end() ? -1 : found->second;
}

void Serialize(int key, const Value& value, Writer& out) {
    const TypeInfo* type = TypeAt(key);
    if (!type) return;
    if (TypeOf(value) != type) ThrowMismatch(*type, TypeOf(value));

    if (const auto* member = std::get_if<EnumValue>(&value)) {
        if (!member->type->Find(member->number)) Writer::FailOnEnum(*member);
        out.Write(1, member->number);
    } else {
        const auto& message = std::get<AnyMessage>(value);
        message.Type().write(message.Data(), out);
    }
}

Value Deserialize(int key, const Value& value, Reader& in) {
    const TypeInfo* type = TypeAt(key);
    if (!type) return {};
    const TypeInfo* given = TypeOf(value);
    if (given && given != type && !(given->isEnum && type->isEnum)) ThrowMismatch(*type, given);

    if (type->isEnum) {
        EnumValue member{static_cast<const EnumType*>(type), 0};
        in.Read(member.number);
        if (!member.type->Find(member.number)) in.FailOnEnum(member);
        return member;
    }
    const auto& messageType = static_cast<const MessageType&>(*type);
    AnyMessage message = given ? std::get<AnyMessage>(value) : AnyMessage(messageType, messageType.create());
    messageType.read(message.Data(), in);
    return message;
}

}  // namespace mg::protocol::ProtoSerializer
