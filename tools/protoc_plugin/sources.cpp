/*
 * Writes the C++ source that goes with a generated header, and the table of known types for the
 * run. Source first emits the specializations for the types a file uses, because C++ wants them
 * declared before a use would instantiate the template. Enum descriptions follow, then for each
 * message its reader, writer, walker, comparison and type description. Keys come from the Schema,
 * and TypeTable lists the types in the same order, so a key is also an index into that table. In
 * the format strings a doubled brace prints a single one.
 */
#include <algorithm>
#include <map>
#include <set>

#include "generators.hpp"

namespace mg::plugin {

namespace {

std::string_view KindName(const Field* field) {
    static const std::map<Field::Type, std::string_view> kNames{
        {Field::TYPE_INT32, "Int32"},    {Field::TYPE_INT64, "Int64"},   {Field::TYPE_BOOL, "Bool"},
        {Field::TYPE_ENUM, "Enum"},      {Field::TYPE_STRING, "String"}, {Field::TYPE_BYTES, "Bytes"},
        {Field::TYPE_MESSAGE, "Message"}};
    // The Schema constructor lets through just these seven types, so at() finds an entry for its
    // fields.
    return kNames.at(field->type());
}

std::string_view LabelName(const Field* field) {
    if (field->is_repeated()) return "Repeated";
    return field->is_required() ? "Required" : "Optional";
}

std::string TypeGetter(const Field* field) {
    if (field->enum_type()) return fmt::format("TypeInfoOf<{}>", CppName(field->enum_type()));
    if (field->message_type()) return fmt::format("TypeInfoOf<{}>", CppName(field->message_type()));
    return "nullptr";
}

// The name of a constant that belongs to a type.
std::string Constant(std::string_view prefix, std::string fullName) {
    // The constants of a file share one namespace, so the full name keeps them apart: kFields and
    // mg.auth.Login give kFields_mg_auth_Login.
    std::ranges::replace(fullName, '.', '_');
    return fmt::format("{}_{}", prefix, fullName);
}

// When an optional scalar differs from its default; empty for a field that the writer can judge by itself.
std::string WriteCondition(const Field* field) {
    // Required and repeated fields get no condition, and neither do bytes and messages, which
    // reach the default case below.
    if (!field->is_optional()) return "";
    switch (field->type()) {
    case Field::TYPE_INT32:
    case Field::TYPE_INT64: return fmt::format("if (m.{} != 0) ", field->name());
    case Field::TYPE_BOOL: return fmt::format("if (m.{}) ", field->name());
    case Field::TYPE_STRING: return fmt::format("if (!m.{}.empty()) ", field->name());
    // Compares with the same expression that WriteWalk hands to the walker, so both agree on what
    // counts as the default.
    case Field::TYPE_ENUM: return fmt::format("if (m.{} != {}) ", field->name(), EnumDefault(field));
    default: return "";
    }
}

// Declares what the file's readers and writers call, wherever its type is defined.
void WriteUsedTypes(Code& code, const File* file) {
    // Keyed by C++ name, so a type used by several fields is emitted once; a second IsDeclared
    // body would not compile. The sorted names also keep the output the same from run to run.
    std::set<std::string> messages;
    std::map<std::string, const Enum*> enums;
    for (const Message* message : MessagesOf(file)) {
        for (const Field* field : FieldsOf(message)) {
            if (field->message_type()) messages.insert(CppName(field->message_type()));
            if (field->enum_type()) enums.emplace(CppName(field->enum_type()), field->enum_type());
        }
    }
    for (const std::string& name : messages) {
        code.Line("template <> void ReadFields({}&, Reader&);", name);
        code.Line("template <> void WriteFields(const {}&, Writer&);", name);
    }
    for (const auto& [name, type] : enums) {
        // The same specialization lands in the source of each file that uses the enum. A full
        // specialization is not inline by itself, so without the keyword the linker would find
        // several definitions.
        code.Line("\ntemplate <> inline bool IsDeclared({} value) {{", name);
        code.Line("    switch (static_cast<std::int32_t>(value)) {{");
        for (int i = 0; i < type->value_count(); ++i) code.Line("    case {}:", type->value(i)->number());
        code.Line("        return true;\n    default:\n        return false;\n    }}\n}}");
    }
}

void WriteEnumType(Code& code, const Schema& schema, const Enum* type) {
    const std::string members = Constant("kMembers", type->full_name());
    const std::string description = Constant("kType", type->full_name());
    // A plain array will do, since protobuf requires at least one value in an enum and the array
    // is never empty.
    code.Line("\nconstexpr EnumMember {}[] = {{", members);
    for (int i = 0; i < type->value_count(); ++i) {
        code.Line("    {{{}, \"{}\"}},", type->value(i)->number(), type->value(i)->name());
    }
    code.Line("}};");
    // For enum a.B with key 7 in namespace n this prints constexpr EnumType kType_a_B{{"B", "a.B",
    // 7, typeid(n::B), true}, kMembers_a_B};
    code.Line("constexpr EnumType {}{{{{\"{}\", \"{}\", {}, typeid({}), true}}, {}}};", description, type->name(),
              type->full_name(), schema.Key(type->full_name()), CppName(type), members);
    // Goes into the file's namespace even for an enum nested in a message. That is where
    // argument-dependent lookup searches when TypeTable's output calls TypeOfEnum unqualified.
    code.Line("const EnumType& {}::TypeOfEnum({}) {{ return {}; }}", Namespace(type->file()), CppName(type),
              description);
}

void WriteReader(Code& code, const Message* message) {
    code.Line("\ntemplate <> void ReadFields({}& m, Reader& in) {{", CppName(message));
    // Field number 0 is not valid in protobuf, so it can mark the end. The break in each case
    // leaves only the switch, and the loop goes on, so fields may come in any order and more than
    // once.
    code.Line("    for (;;) {{\n        switch (in.Next()) {{\n        case 0: return;");
    for (const Field* field : FieldsOf(message)) {
        code.Line("        case {}: in.Read(m.{}); break;", field->number(), field->name());
    }
    // A number that the message does not declare is read into extensionObject, which WriteWriter
    // writes back and WriteEquality compares.
    code.Line("        default: in.Read(m.extensionObject);\n        }}\n    }}\n}}");
}

void WriteWriter(Code& code, const Message* message) {
    std::vector<const Field*> fields = FieldsOf(message);
    // Fields go out by ascending number, whatever their order in the .proto; the extension object
    // follows last.
    std::ranges::sort(fields, {}, &Field::number);
    code.Line("\ntemplate <> void WriteFields(const {}& m, Writer& out) {{", CppName(message));
    for (const Field* field : fields) {
        // An optional int32 count with number 2 becomes: if (m.count != 0) out.Write(2, m.count);
        code.Line("    {}out.Write({}, m.{});", WriteCondition(field), field->number(), field->name());
    }
    code.Line("    out.Write(m.extensionObject);\n}}");
}

void WriteWalk(Code& code, const Message* message) {
    // A message without fields uses neither parameter, hence the two attributes.
    code.Line("\ntemplate <> void WalkFields([[maybe_unused]] const {}& m, [[maybe_unused]] FieldWalker& walker) {{",
              CppName(message));
    for (const Field* field : FieldsOf(message)) {
        // A single enum field passes its default along, because zero need not be it.
        const bool hasDefault = field->enum_type() && !field->is_repeated();
        code.Line("    walker.Add(m.{}{});", field->name(), hasDefault ? ", " + EnumDefault(field) : "");
    }
    code.Line("}}");
}

void WriteEquality(Code& code, const Message* message) {
    code.Line("\nbool {0}::operator==(const {0}& other) const {{", CppName(message));
    // Starting with the extension object lets each field add a line that begins with &&, and
    // leaves a valid expression when there are no fields.
    code.Line("    return extensionObject == other.extensionObject");
    for (const Field* field : FieldsOf(message)) {
        // The this-> matters for a field named other, which the parameter would hide.
        code.Line("        && this->{0} == other.{0}", field->name());
        // Equal text is not enough for a required string; both sides must also agree on whether it
        // is present.
        if (IsRequiredString(field)) code.Line("        && this->{0}.Present() == other.{0}.Present()", field->name());
    }
    code.Line("        ;\n}}");
}

void WriteMessageType(Code& code, const Schema& schema, const Message* message) {
    const std::string fields = Constant("kFields", message->full_name());
    // std::array may have zero elements, which a plain array may not, so a message without fields
    // still compiles.
    code.Line("\nconstexpr std::array<FieldInfo, {}> {}{{{{", message->field_count(), fields);
    for (const Field* field : FieldsOf(message)) {
        code.Line("    {{\"{}\", {}, FieldKind::{}, FieldLabel::{}, {}, {}}},", field->name(), field->number(),
                  KindName(field), LabelName(field), IsSecret(field), TypeGetter(field));
    }
    code.Line("}}}};");
    // Has to follow the field array it names. With constinit the compiler rejects an initializer
    // that is not constant, so the description is ready before dynamic initialization starts.
    code.Line("constinit const MessageType {0}::kType = DescribeMessage<{0}>(\"{1}\", \"{2}\", {3}, {4});",
              CppName(message), message->name(), message->full_name(), schema.Key(message->full_name()), fields);
}

}  // namespace

Code Source(const Schema& schema, const File* file) {
    Code code;
    code.Line("#include \"{}.hpp\"\n\n#include \"protocol/codec/generated_support.hpp\"\n", Stem(file));
    code.Line("namespace mg::protocol {{\n");
    WriteUsedTypes(code, file);
    for (const Enum* type : EnumsOf(file)) WriteEnumType(code, schema, type);
    for (const Message* message : MessagesOf(file)) {
        WriteReader(code, message);
        WriteWriter(code, message);
        WriteWalk(code, message);
        WriteEquality(code, message);
        WriteMessageType(code, schema, message);
    }
    code.Line("\n}}");
    return code;
}

Code TypeTable(const Schema& schema) {
    Code code;
    code.Line("#include \"protocol/codec/proto_serializer.hpp\"");
    for (const File* file : schema.Files()) code.Line("#include \"{}.hpp\"", Stem(file));
    code.Line("\nstd::span<const mg::protocol::TypeInfo* const> mg::protocol::ProtoSerializer::KnownTypes() {{");
    // Static, because the returned span only points at the array.
    code.Line("    static const TypeInfo* const kTypes[] = {{");
    for (const Schema::Type& type : schema.TypesByKey()) {
        if (type.isEnum) {
            // The empty value serves to pick the overload of TypeOfEnum through the enum's
            // namespace.
            code.Line("        &TypeOfEnum({}{{}}),", type.cppName);
        } else {
            code.Line("        &{}::kType,", type.cppName);
        }
    }
    code.Line("    }};\n    return kTypes;\n}}");
    return code;
}

}  // namespace mg::plugin
