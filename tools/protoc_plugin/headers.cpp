/*
 * Generates the text of two C++ headers for one protobuf file. The forward header holds the
 * top-level enums in full and the messages by name. The main header includes it and adds a struct
 * for each message, with nested enums written inside their struct. For the main header, the
 * includes are gathered first, then the messages are put in order, and each is written with its
 * member types and initial values worked out field by field. All text goes through Code::Line,
 * whose strings are format strings, so a brace meant for the output is doubled.
 */
#include <algorithm>
#include <set>
#include <sstream>

#include "generators.hpp"

namespace mg::plugin {

namespace {

// Carries the schema's comments over, so that an editor shows them.
void WriteComment(Code& code, const auto* described, std::string_view indent) {
    // Comments may run over several lines, and each needs its own slashes. The parser leaves the
    // space after the original slashes in the text, so none is added here.
    google::protobuf::SourceLocation location;
    if (!described->GetSourceLocation(&location)) return;
    std::istringstream lines(location.leading_comments + location.trailing_comments);
    for (std::string line; std::getline(lines, line);) code.Line("{}//{}", indent, line);
}

void WriteEnum(Code& code, const Enum* type, std::string_view indent) {
    WriteComment(code, type, indent);
    code.Line("{}enum class {} : std::int32_t {{", indent, type->name());
    for (int i = 0; i < type->value_count(); ++i) {
        code.Line("{}    {} = {},", indent, type->value(i)->name(), type->value(i)->number());
    }
    code.Line("{}}};", indent);
}

std::string ElementType(const Field* field) {
    switch (field->type()) {
    case Field::TYPE_INT32: return "std::int32_t";
    case Field::TYPE_INT64: return "std::int64_t";
    case Field::TYPE_BOOL: return "bool";
    case Field::TYPE_ENUM: return CppName(field->enum_type());
    case Field::TYPE_MESSAGE: return CppName(field->message_type());
    // Optional, so that bytes that were not sent can be told from bytes that were sent empty.
    case Field::TYPE_BYTES: return "std::optional<Bytes>";
    default: return IsRequiredString(field) ? "RequiredString" : "std::string";
    }
}

// Messages go into List or Ref, and everything else into a vector or the bare type: a repeated
// int32 becomes std::vector<std::int32_t>.
std::string MemberType(const Field* field) {
    const std::string element = ElementType(field);
    if (field->message_type()) return fmt::format("{}<{}>", field->is_repeated() ? "List" : "Ref", element);
    return field->is_repeated() ? fmt::format("std::vector<{}>", element) : element;
}

// Only numbers, flags and enums need a value, since they would otherwise start out indeterminate.
// Strings, bytes, messages and lists construct themselves empty. The text starts with a space
// because it is put straight after the member's name.
std::string Initializer(const Field* field) {
    if (field->is_repeated()) return "";
    switch (field->type()) {
    case Field::TYPE_INT32:
    case Field::TYPE_INT64: return " = 0";
    case Field::TYPE_BOOL: return " = false";
    case Field::TYPE_ENUM: return " = " + EnumDefault(field);
    default: return "";
    }
}

// XRequest is answered by the XResponse beside it.
const Message* ResponseTo(const Message* request) {
    constexpr std::string_view kSuffix = "Request";
    // LoginRequest leads to LoginResponse, looked for among the top-level messages of the same
    // file. Null if the name has another ending or there is no such message, and then no Response
    // alias is written.
    const std::string& name = request->name();
    if (!name.ends_with(kSuffix)) return nullptr;
    return request->file()->FindMessageTypeByName(name.substr(0, name.size() - kSuffix.size()) + "Response");
}

void WriteMessage(Code& code, const Schema& schema, const Message* message) {
    code.Line("");
    WriteComment(code, message, "");
    code.Line("struct {} {{", message->name());
    // Nested enums come before the fields, since the fields' types may name them.
    for (const Enum* type : EnumsOf(message)) WriteEnum(code, type, "    ");
    for (const Field* field : FieldsOf(message)) {
        WriteComment(code, field, "    ");
        code.Line("    {} {}{};", MemberType(field), field->name(), Initializer(field));
    }
    code.Line("    UnknownFields extensionObject;\n");
    if (const Message* container = schema.ContainerOf(message)) {
        code.Line("    using Container = {};", CppName(container));
    }
    if (const Message* response = ResponseTo(message)) code.Line("    using Response = {};", CppName(response));
    if (const auto id = ServiceId(message)) code.Line("    static constexpr int kServiceId = {};", *id);
    // Overloads told apart by a pointer to the carried type, each giving the member that holds it.
    // The type of each carried field must therefore occur only once in a message, or two overloads
    // would have the same signature.
    for (const Field* field : CarriedFields(message)) {
        code.Line("    static constexpr auto FieldFor(const {}*) {{ return &{}::{}; }}", ElementType(field),
                  message->name(), field->name());
    }
    code.Line("    static const MessageType kType;");
    code.Line("    bool operator==(const {}& other) const;", message->name());
    code.Line("}};");

    for (const Enum* type : EnumsOf(message)) {
        // Written after the struct is closed, because a nested enum can be named from outside only
        // then.
        code.Line("const EnumType& TypeOfEnum({});", CppName(type));
        // Whether or not a package nests its ResultCode, callers spell it the same way.
        if (!message->file()->pool()->FindFileContainingSymbol(message->file()->package() + "." + type->name())) {
            code.Line("using {} = {};", type->name(), CppName(type));
        }
    }
}

}  // namespace

Code ForwardHeader(const File* file) {
    Code code;
    code.Line("#pragma once\n\n#include \"protocol/codec/types.hpp\"\n");
    code.Line("namespace mg::protocol::{} {{\n\nusing protocol::NameOf;\n", Namespace(file));
    for (const Message* message : MessagesOf(file)) code.Line("struct {};", message->name());
    for (const Enum* type : EnumsOf(file)) {
        // EnumsOf also yields nested enums. Those cannot be declared outside their struct, so
        // WriteMessage takes care of them.
        if (type->containing_type()) continue;
        code.Line("");
        WriteEnum(code, type, "");
        code.Line("const EnumType& TypeOfEnum({});", type->name());
    }
    code.Line("\n}}");
    return code;
}

Code Header(const Schema& schema, const File* file) {
    // A set, so that a file reached both as an import and as a container's home is included once,
    // and the output comes in a fixed order.
    std::set<std::string> includes{"protocol/codec/container", Stem(file) + "_fwd"};
    for (int i = 0; i < file->dependency_count(); ++i) {
        // Only imports that belong to the schema get an include, since no header is generated for
        // the others.
        if (std::ranges::count(schema.Files(), file->dependency(i)) != 0) includes.insert(Stem(file->dependency(i)));
    }
    std::vector<const Message*> messages = MessagesOf(file);
    for (const Message* message : messages) {
        // The alias to the container needs no more than its declared name. Including the
        // container's full header would make a circle whenever that file imports this one.
        if (const Message* container = schema.ContainerOf(message)) includes.insert(Stem(container->file()) + "_fwd");
    }

    Code code;
    code.Line("#pragma once\n");
    for (const std::string& include : includes) code.Line("#include \"{}.hpp\"", include);
    code.Line("\nnamespace mg::protocol::{} {{", Namespace(file));
    // A nested enum cannot be declared ahead, so the messages that hold one come first.
    std::ranges::stable_partition(messages, [](const Message* message) { return message->enum_type_count() > 0; });
    for (const Message* message : messages) WriteMessage(code, schema, message);
    code.Line("\n}}");
    return code;
}

}  // namespace mg::plugin
