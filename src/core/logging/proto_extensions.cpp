/*
 * Turns protocol messages into indented text by visiting their fields. Dump appends to a string
 * that it is given: Message writes the braces and passes itself to the message as the visitor, and
 * a sub-message met in Visit leads back into Message one level deeper. The depth travels between
 * these calls in _level, because the visitor's callbacks have no parameter for it. Values of
 * secret fields are replaced by a mask on the way.
 */
#include "core/logging/proto_extensions.hpp"

#include <charconv>
#include <functional>
#include <iterator>
#include <utility>

namespace mg::core::inline ProtoExtensions {
namespace {

using protocol::FieldKind;
using protocol::FieldValue;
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
    // Only enums and messages get here, as they are shown under the name of their own type.
    return field.type().fullName;
}

// A move's dump runs to hundreds of kilobytes, so it is appended piece by piece to one text, with no line of its own.
class Dump final : public protocol::FieldVisitor {
public:
    explicit Dump(std::string& text) : _text(text) {}

    void Message(MessageView message, int level, std::string_view name = "") {
        Indent(level).append(message.Type().fullName);
        if (!name.empty()) _text.append(" ").append(name);
        _text.append(" {\n");
        // The callbacks take their indentation from _level, so it must be put back for the fields
        // that follow a sub-message. For a message at level 0, the fields get level 1, which is
        // four blanks, and the closing brace gets none.
        const int outer = std::exchange(_level, level + 1);
        message.VisitFields(*this);
        _level = outer;
        Indent(level).append("}\n");
    }

    template <class Range, class ToView>
    void List(std::string_view typeName, const Range& list, ToView toView, std::string_view name, int level) {
        Head(level, typeName, name, list.size()).append(":\n");
        Indent(level).append("[\n");
        for (bool first = true; const auto& element : list) {
            // The text of an element ends with a line break, so the comma stands on a line of its
            // own before the next one.
            if (!std::exchange(first, false)) Indent(level + 1).append(",\n");
            Message(toView(element), level + 1);
        }
        Indent(level).append("]\n");
    }

private:
    void Visit(const protocol::Field& field) override {
        const auto& [info, isSet, values] = field;
        const int level = _level;
        const bool repeated = info.label == protocol::FieldLabel::Repeated;
        const std::string_view type = TypeNameOf(info);
        // An unset single field is left out, while an empty list is still shown with a count of 0.
        // The single-value branches below rely on this when they take values.front().
        if (values.empty() && !repeated) return;

        // Tested before the kind, so that lists, sub-messages and bytes are masked as well, and
        // their counts are not shown either.
        if (info.secret) {
            Named(info).append(kMasked).append("\n");
        } else if (info.kind == FieldKind::Message) {
            const auto toView = [](const FieldValue& value) { return std::get<protocol::AnyMessage>(value).View(); };
            repeated ? List(type, values, toView, info.name, level) : Message(toView(values.front()), level, info.name);
        } else if (repeated) {
            Head(level, type, info.name, values.size()).append(": [");
            for (bool first = true; const FieldValue& value : values) {
                if (!std::exchange(first, false)) _text.append(", ");
                Value(value);
            }
            _text.append("]\n");
        } else if (info.kind == FieldKind::Bytes) {
            const auto bytes = std::get<std::string_view>(values.front());
            Indent(level).append(type).append(" ").append(info.name).push_back('[');
            Number(std::int64_t(bytes.size()));
            _text.append("]: [");
            for (bool first = true; const char byte : bytes) {
                if (!std::exchange(first, false)) _text.append(", ");
                // Without the cast, a byte of 0xFF would come out as -1 where char is signed; with
                // it, the text is 255.
                Number(static_cast<unsigned char>(byte));
            }
            _text.append("]\n");
        } else {
            Scalar(info, values.front());
        }
    }

    void VisitValue(const protocol::FieldInfo& info, bool, FieldValue value) override { Scalar(info, value); }

    void Scalar(const protocol::FieldInfo& info, const FieldValue& value) {
        Named(info);
        // VisitValue comes here without passing through Visit, so the mask has to be tested here
        // too.
        if (info.secret) {
            _text.append(kMasked).append("\n");
        } else {
            Value(value);
            _text.push_back('\n');
        }
    }

    // "int name: "
    std::string& Named(const protocol::FieldInfo& info) {
        return Indent(_level).append(TypeNameOf(info)).append(" ").append(info.name).append(": ");
    }

    // "List`1<int> name[3]"
    std::string& Head(int level, std::string_view typeName, std::string_view name, std::size_t count) {
        Indent(level).append("List`1<").append(typeName).append("> ").append(name).push_back('[');
        Number(std::int64_t(count));
        return _text.append("]");
    }

    std::string& Indent(int level) { return _text.append(std::size_t(level * INDENT_SIZE), ' '); }

    void Number(std::int64_t number) {
        // The longest number, -9223372036854775808, takes 20 characters, so the conversion can't
        // run out of room. No terminating zero is written, hence the explicit length below.
        char digits[24];
        const char* end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
        _text.append(digits, std::size_t(end - digits));
    }

    void Value(const FieldValue& value) {
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            Number(*number);
        } else if (const auto* flag = std::get_if<bool>(&value)) {
            _text.append(*flag ? "True" : "False");
        } else if (const auto* enumValue = std::get_if<protocol::EnumValue>(&value)) {
            const protocol::EnumMember* member = enumValue->type->Find(enumValue->number);
            // A number that the enum has no member for is written as digits. The cast to void
            // gives both branches the same type.
            member ? void(_text.append(member->name)) : Number(enumValue->number);
        } else {
            // What is left must be text: a sub-message here would throw std::bad_variant_access.
            _text.append(std::get<std::string_view>(value));
        }
    }

    // Not owned, so the string must outlive the dump.
    std::string& _text;
    int _level = 0;
};

}  // namespace

std::string IndentValue(int level) {
    return std::string(std::size_t(level * INDENT_SIZE), ' ');
}

std::string ProtoToString(MessageView proto) {
    std::string text;
    AppendProtoToString(text, proto);
    return text;
}

void AppendProtoToString(std::string& text, MessageView proto) {
    // The short name gets a line of its own, and the block below it repeats the type by its full
    // name.
    text.append(proto.Type().name).append(":\n");
    Dump(text).Message(proto, 0);
}

std::string ProtoToString(const protocol::MessageType& type, const std::vector<MessageView>& list,
                          std::string_view name) {
    std::string text;
    Dump(text).List(type.fullName, list, std::identity(), name, 0);
    return text;
}

}  // namespace mg::core::inline ProtoExtensions
