// Writes a record's members for the log: "Settings(volume=0.5, seen=[1, 2])". The record lists them with
// BOOST_DESCRIBE_STRUCT or BOOST_DESCRIBE_CLASS.
#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>
#include <ranges>
#include <string>
#include <vector>

#include "core/text/string_extensions.hpp"
#include "engine/reflection/type_info.hpp"

namespace mg::ui::ToStringHelper {

// Writes one member as name=value. A string is a range of characters too, so whatever converts to
// a string_view is kept out of the list branch and written as one text.
template <class T>
std::string Analyze(std::string_view name, const T& value) {
    if constexpr (std::ranges::range<T> && !std::convertible_to<T, std::string_view>) {
        return fmt::format("{}={}", name, core::ToStringAll(value));
    } else {
        return fmt::format("{}={}", name, core::ToText(value));
    }
}

template <class T>
std::string ToString(const T& object) {
    namespace describe = boost::describe;
    std::vector<std::string> members;
    // Goes through the described data members, private and inherited ones included. A member left
    // out of the description does not appear, and a record with none gives its type's name and
    // "()".
    boost::mp11::mp_for_each<describe::describe_members<T, describe::mod_any_access | describe::mod_inherited>>(
        [&](auto member) { members.push_back(Analyze(member.name, object.*member.pointer)); });
    return fmt::format("{}({})", TypeName(typeid(T)), fmt::join(members, ", "));
}

}  // namespace mg::ui::ToStringHelper
