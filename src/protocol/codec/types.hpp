// What the program knows about the protocol's types at run time. The tables themselves are generated.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <fmt/format.h>

namespace mg::protocol {

class FieldWalker;
class Reader;
class Writer;

// Encoded data, and the content of a `bytes` field.
using Bytes = std::string;

struct TypeInfo {
    std::string_view name;      // "ClientInfo"
    std::string_view fullName;  // with the package and the enclosing message, joined by dots
    int key;                    // the type's place in ProtoSerializer's table
    const std::type_info& cppType;
    bool isEnum = false;
};

struct EnumMember {
    std::int32_t number;
    std::string_view name;
};

struct EnumType : TypeInfo {
    std::span<const EnumMember> members;  // in declaration order

    const EnumMember* Find(std::int32_t number) const;
    const EnumMember* Find(std::string_view memberName) const;
};

enum class FieldKind : std::uint8_t { Int32, Int64, Bool, Enum, String, Bytes, Message };
enum class FieldLabel : std::uint8_t { Optional, Required, Repeated };

struct FieldInfo {
    std::string_view name;
    int number;
    FieldKind kind;
    FieldLabel label;
    bool secret;                // a dump must not show the value
    const TypeInfo& (*type)();  // of an enum or a message; otherwise null
};

// There is one for each message, `T::kType`, so its address is the type's identity.
struct MessageType : TypeInfo {
    std::span<const FieldInfo> fields;  // in declaration order

    std::shared_ptr<void> (*create)();
    std::shared_ptr<void> (*copy)(const void* message);
    std::shared_ptr<void> (*move)(void* message);
    bool (*equal)(const void* left, const void* right);
    void (*read)(void* message, Reader& in);
    void (*write)(const void* message, Writer& out);
    void (*walk)(const void* message, FieldWalker& walker);
};

template <class T>
concept Message = std::same_as<decltype(T::kType), const MessageType>;

template <class E>
concept Enum = std::is_enum_v<E> && requires(E value) {
    { TypeOfEnum(value) } -> std::same_as<const EnumType&>;
};

// A value of any of the protocol's enums.
struct EnumValue {
    const EnumType* type;
    std::int32_t number;

    template <Enum E>
    static EnumValue Of(E value) {
        return {&TypeOfEnum(value), static_cast<std::int32_t>(value)};
    }

    // The member's name, or the number in digits if no member has it.
    std::string Name() const;

    bool operator==(const EnumValue&) const = default;
};

template <Enum E>
std::string NameOf(E value) {
    return EnumValue::Of(value).Name();
}

// The member with exactly this name.
template <Enum E>
std::optional<E> ParseEnum(std::string_view name) {
    const EnumMember* member = TypeOfEnum(E{}).Find(name);
    return member ? std::optional(static_cast<E>(member->number)) : std::nullopt;
}

template <Enum E>
std::vector<E> MembersOf() {
    std::vector<E> members;
    for (const EnumMember& member : TypeOfEnum(E{}).members) members.push_back(static_cast<E>(member.number));
    return members;
}

}  // namespace mg::protocol

template <mg::protocol::Enum E>
struct fmt::formatter<E> : fmt::formatter<std::string_view> {
    auto format(E value, auto& context) const {
        return fmt::formatter<std::string_view>::format(mg::protocol::NameOf(value), context);
    }
};
