// Protocol messages as indented text for the log. Secret fields are masked here, so that no caller can forget to.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/logging/log_service.hpp"
#include "protocol/codec/reflection.hpp"

namespace mg::core::inline ProtoExtensions {

std::string IndentValue(int level);

std::string ProtoToString(protocol::MessageView proto);
// The same text, appended.
void AppendProtoToString(std::string& text, protocol::MessageView proto);

// A message that may be absent: a pointer, a shared pointer or a sub-message field.
template <class Pointer>
    requires protocol::Message<std::remove_cvref_t<decltype(*std::declval<const Pointer&>())>>
std::string ProtoToString(const Pointer& proto) {
    return proto ? ProtoToString(*proto) : "null";
}

std::string ProtoToString(const protocol::MessageType& type, const std::vector<protocol::MessageView>& list,
                          std::string_view name);

template <class List>
std::string ProtoToString(const List& list, std::string_view name) {
    return ProtoToString(std::remove_cvref_t<decltype(*list.begin())>::kType, {list.begin(), list.end()}, name);
}

}  // namespace mg::core::inline ProtoExtensions
