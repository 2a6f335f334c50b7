#include "core/logging/proto_extensions.hpp"

#include <fmt/format.h>

#include "core/text/string_extensions.hpp"

namespace mg::core::inline ProtoExtensions {
namespace {

using protocol::FieldKind;
using protocol::MessageView;

constexpr int INDENT_SIZE = 4;

std::string_view TypeNameOf(const protocol::FieldInfo& field) {
    switch (field.kind) {
    case FieldKind::Int32: return "int";
    case FieldKind::Int64: return "long";
    case FieldKind::Bool: return "bool";
    case FieldKind::String: return "string";
    case FieldKind::Bytes: return "Byte[]";
    case FieldKind::Enum:
    case FieldKind::Message: break;
    }
    return field.type().fullName;
}

std::string ValueText(const protocol::FieldValue& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) return ToText(*number);
    if (const auto* flag = std::get_if<bool>(&value)) return ToText(*flag);
    if (const auto* member = std::get_if<protocol::EnumValue>(&value)) return member->Name();
    return std::string(std::get<std::string_view>(value));
}

class Dump {
public:
    void Message(MessageView message, int level, std::string_view name = "") {
        Line(level, "{}{}{} {{", message.Type().fullName, name.empty() ? "" : " ", name);
        for (const protocol::Field& field : message.Fields()) Field(field, level + 1);
        Line(level, "}}");
    }

    void List(std::string_view typeName, const std::vector<MessageView>& list, std::string_view name, int level) {
        Line(level, "List`1<{}> {}[{}]:", typeName, name, list.size());
        Line(level, "[");
        for (const MessageView& message : list) {
            if (&message != &list.front()) Line(level + 1, ",");
            Message(message, level + 1);
        }
        Line(level, "]");
    }

    std::string text;

private:
    void Field(const protocol::Field& field, int level) {
        const auto& [info, isSet, values] = field;
        const bool repeated = info.label == protocol::FieldLabel::Repeated;
        const std::string_view type = TypeNameOf(info);
        if (values.empty() && !repeated) return;

        if (info.secret) {
            Line(level, "{} {}: ***", type, info.name);
        } else if (info.kind == FieldKind::Message) {
            std::vector<MessageView> messages;
            for (const auto& value : values) messages.push_back(std::get<protocol::AnyMessage>(value));
            repeated ? List(type, messages, info.name, level) : Message(messages.front(), level, info.name);
        } else if (repeated) {
            Line(level, "List`1<{}> {}[{}]: {}", type, info.name, values.size(), ToStringAll(values, ValueText));
        } else if (info.kind == FieldKind::Bytes) {
            const auto bytes = std::get<std::string_view>(values.front());
            const auto decimal = [](char byte) { return ToText(int(static_cast<unsigned char>(byte))); };
            Line(level, "{} {}[{}]: {}", type, info.name, bytes.size(), ToStringAll(bytes, decimal));
        } else {
            Line(level, "{} {}: {}", type, info.name, ValueText(values.front()));
        }
    }

    template <class... Args>
    void Line(int level, fmt::format_string<Args...> format, Args&&... args) {
        fmt::memory_buffer line;
        fmt::format_to(fmt::appender(line), format, std::forward<Args>(args)...);
        text.append(std::size_t(level * INDENT_SIZE), ' ').append(line.data(), line.size()).push_back('\n');
    }
};

}  // namespace

std::string IndentValue(int level) {
    return std::string(std::size_t(level * INDENT_SIZE), ' ');
}

std::string ProtoToString(MessageView proto) {
    Dump dump{fmt::format("{}:\n", proto.Type().name)};
    dump.Message(proto, 0);
    return std::move(dump.text);
}

std::string ProtoToString(const protocol::MessageType& type, const std::vector<MessageView>& list,
                          std::string_view name) {
    Dump dump;
    dump.List(type.fullName, list, name, 0);
    return std::move(dump.text);
}

}  // namespace mg::core::inline ProtoExtensions
