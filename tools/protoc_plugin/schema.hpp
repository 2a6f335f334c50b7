// The .proto files as the generators need them: checked, with C++ names, our options and the type keys.
#pragma once

#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <google/protobuf/descriptor.h>

namespace mg::plugin {

using File = google::protobuf::FileDescriptor;
using Message = google::protobuf::Descriptor;
using Field = google::protobuf::FieldDescriptor;
using Enum = google::protobuf::EnumDescriptor;

std::vector<const Message*> MessagesOf(const File* file);
std::vector<const Enum*> EnumsOf(const File* file);  // the nested ones too
std::vector<const Enum*> EnumsOf(const Message* message);
std::vector<const Field*> FieldsOf(const Message* message);

std::string Stem(const File* file);       // "protocol/net/auth"
std::string Namespace(const File* file);  // "auth", below mg::protocol

// Names as seen from mg::protocol.
std::string CppName(const Message* message);
std::string CppName(const Enum* type);

std::string EnumDefault(const Field* field);
bool IsSecret(const Field* field);
bool IsRequiredString(const Field* field);
std::optional<int> ServiceId(const Message* message);

// The fields of a container that their type alone identifies; none for any other message.
std::vector<const Field*> CarriedFields(const Message* message);

class Schema {
public:
    struct Type {
        std::string fullName;
        std::string cppName;
        bool isEnum;
    };

    // Throws std::runtime_error on anything that the codec cannot express.
    explicit Schema(std::vector<const File*> files);

    const std::vector<const File*>& Files() const { return _files; }
    const std::vector<Type>& TypesByKey() const { return _types; }
    int Key(const std::string& fullName) const;

    // The container of the message's own package that carries it, or null.
    const Message* ContainerOf(const Message* message) const;

private:
    std::vector<const File*> _files;
    std::vector<Type> _types;
    std::map<const Message*, const Message*> _containers;
};

// The text of a generated file.
class Code {
public:
    Code() { Line("// Generated from the .proto files by tools/protoc_plugin. Do not edit."); }

    template <class... Args>
    void Line(fmt::format_string<Args...> format, Args&&... args) {
        fmt::format_to(std::back_inserter(_text), format, std::forward<Args>(args)...);
        _text += '\n';
    }

    const std::string& Text() const { return _text; }

private:
    std::string _text;
};

}  // namespace mg::plugin
