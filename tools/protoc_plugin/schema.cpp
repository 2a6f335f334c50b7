/*
 * Turns protobuf descriptors into what the generators ask for: lists of types and fields, C++
 * names, option values and one numbering of the types. The free functions keep no results and walk
 * the descriptors again on each call. The Schema constructor uses them to check the messages,
 * collect the types and note which container carries which message. It sorts the types last, so
 * keys are settled only when it is done. Input that a check refuses leaves as a std::runtime_error
 * that starts with the name of the culprit.
 */
#include "schema.hpp"

#include <strings.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/unknown_field_set.h>

namespace mg::plugin {

namespace {

// The plugin is not linked with options.proto, so our options reach it as unknown fields.
const google::protobuf::UnknownField* FindOption(const File* file, const auto& options, const std::string& name) {
    // The lookup gives null when the pool does not know the option. The loop then ends at once,
    // and the caller sees the same null as for an option that is not set.
    const Field* extension = file->pool()->FindExtensionByName("mg.wire." + name);
    const auto& values = options.unknown_fields();
    for (int i = 0; extension && i < values.field_count(); ++i) {
        if (values.field(i).number() == extension->number()) return &values.field(i);
    }
    return nullptr;
}

bool HasFlag(const Field* field, const std::string& name) {
    const auto* option = FindOption(field->file(), field->options(), name);
    // An option set to false counts the same as one left out.
    return option && option->varint() != 0;
}

void Require(bool condition, const std::string& subject, std::string_view problem) {
    if (!condition) throw std::runtime_error(fmt::format("{}: {}", subject, problem));
}

void Check(const Field* field) {
    // Bool and bytes pass only as single fields. A repeated int64 is accepted, a repeated bool is
    // refused, and a double is refused either way.
    static const std::set kSingular{Field::TYPE_BOOL, Field::TYPE_BYTES};
    static const std::set kRepeatable{Field::TYPE_INT32, Field::TYPE_INT64, Field::TYPE_ENUM, Field::TYPE_STRING,
                                      Field::TYPE_MESSAGE};
    const std::string& name = field->full_name();
    Require(kRepeatable.contains(field->type()) || (kSingular.contains(field->type()) && !field->is_repeated()), name,
            "the codec has no such kind of field");
    // In proto3 a repeated int32 counts as packed unless the .proto turns that off, and a field
    // marked optional sits in a synthetic oneof, so both fail here.
    Require(!field->is_packed() && !field->containing_oneof(), name, "the codec has no packed fields and no oneof");
    Require(!field->has_default_value() || (field->enum_type() && field->is_optional()), name,
            "only an optional enum can have a default");
}

}  // namespace

std::vector<const Message*> MessagesOf(const File* file) {
    std::vector<const Message*> messages;
    for (int i = 0; i < file->message_type_count(); ++i) messages.push_back(file->message_type(i));
    return messages;
}

std::vector<const Enum*> EnumsOf(const Message* message) {
    std::vector<const Enum*> enums;
    for (int i = 0; i < message->enum_type_count(); ++i) enums.push_back(message->enum_type(i));
    return enums;
}

std::vector<const Enum*> EnumsOf(const File* file) {
    std::vector<const Enum*> enums;
    for (int i = 0; i < file->enum_type_count(); ++i) enums.push_back(file->enum_type(i));
    // One level is enough, because the Schema constructor refuses nested messages.
    for (const Message* message : MessagesOf(file)) std::ranges::copy(EnumsOf(message), std::back_inserter(enums));
    return enums;
}

std::vector<const Field*> FieldsOf(const Message* message) {
    std::vector<const Field*> fields;
    for (int i = 0; i < message->field_count(); ++i) fields.push_back(message->field(i));
    return fields;
}

std::string Stem(const File* file) {
    // Without a dot rfind gives npos, and substr then keeps the whole name.
    return file->name().substr(0, file->name().rfind('.'));
}

std::string Namespace(const File* file) {
    const auto* option = FindOption(file, file->options(), "cpp_namespace");
    Require(option != nullptr, file->name(), "the option (mg.wire.cpp_namespace) is missing");
    return option->length_delimited();
}

std::string CppName(const Message* message) {
    return Namespace(message->file()) + "::" + message->name();
}

std::string CppName(const Enum* type) {
    const Message* outer = type->containing_type();
    // An enum Kind inside message Login of namespace auth becomes auth::Login::Kind; at file level
    // it is auth::Kind.
    return (outer ? CppName(outer) : Namespace(type->file())) + "::" + type->name();
}

std::string EnumDefault(const Field* field) {
    const std::string type = CppName(field->enum_type());
    // With no default in the .proto, protobuf reports the first declared value. If that is Low =
    // 1, the result is Type::Low, while zero_default or a required field gives Type{}, which is 0.
    if (field->is_required() || HasFlag(field, "zero_default")) return type + "{}";
    return type + "::" + field->default_value_enum()->name();
}

bool IsSecret(const Field* field) {
    return HasFlag(field, "secret");
}

bool IsRequiredString(const Field* field) {
    return field->type() == Field::TYPE_STRING && field->is_required();
}

std::optional<int> ServiceId(const Message* message) {
    const auto* option = FindOption(message->file(), message->options(), "service_id");
    // Presence decides here, not the value: an id of 0 is still an id, unlike in HasFlag.
    return option ? std::optional(static_cast<int>(option->varint())) : std::nullopt;
}

std::vector<const Field*> CarriedFields(const Message* message) {
    if (!ServiceId(message)) return {};
    const std::vector<const Field*> fields = FieldsOf(message);
    std::vector<const Field*> carried;
    // The count runs over all fields, repeated ones included. With fields A a, A b and B c, only c
    // is carried; a single A beside a repeated A is not carried either.
    std::ranges::copy_if(fields, std::back_inserter(carried), [&](const Field* field) {
        return field->message_type() && !field->is_repeated() &&
               std::ranges::count(fields, field->message_type(), &Field::message_type) == 1;
    });
    return carried;
}

Schema::Schema(std::vector<const File*> files) : _files(std::move(files)) {
    for (const File* file : _files) {
        for (const Enum* type : EnumsOf(file)) _types.push_back({type->full_name(), CppName(type), true});
        for (const Message* message : MessagesOf(file)) {
            Require(message->nested_type_count() == 0, message->full_name(), "messages cannot be nested");
            // Runs before the message is recorded and before CarriedFields looks at its fields.
            std::ranges::for_each(FieldsOf(message), Check);
            _types.push_back({message->full_name(), CppName(message), false});
            for (const Field* field : CarriedFields(message)) {
                const Message* carried = field->message_type();
                // The map holds one container per message, so if two in the package carry the same
                // one, the later one walked stays.
                if (carried->file()->package() == file->package()) _containers[carried] = message;
            }
        }
    }
    // The position after this sort is the key, so a new type shifts the keys of those behind it.
    // The comparison ignores case: a.apple comes before a.Bus, which a plain byte order would
    // reverse.
    std::ranges::sort(
        _types, [](const Type& a, const Type& b) { return strcasecmp(a.fullName.c_str(), b.fullName.c_str()) < 0; });
}

int Schema::Key(const std::string& fullName) const {
    // A name that is not in the list gives the number of types, one past the last key.
    return static_cast<int>(std::ranges::find(_types, fullName, &Type::fullName) - _types.begin());
}

const Message* Schema::ContainerOf(const Message* message) const {
    const auto found = _containers.find(message);
    return found == _containers.end() ? nullptr : found->second;
}

}  // namespace mg::plugin
