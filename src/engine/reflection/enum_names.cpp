/*
 * Finds the names of enumeration members in a signature that the compiler wrote, and looks names
 * up among them. Index i stands for the value i + kFirst, so the value 3 is at index 4. An empty
 * name marks a value without a member.
 */
#include "engine/reflection/enum_names.hpp"

#include <string>

#include "engine/reflection/parsing.hpp"

namespace mg::inline engine::enum_detail {

// The names are views into the signature, which must outlive them.
Names ReadSignature(std::string_view signature) {
    signature = signature.substr(0, signature.rfind('>'));
    Names names;
    const auto values = SplitList(signature.substr(signature.find("= <")), ',');
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto tail = values.at(i).substr(values[i].find_last_of(":)< ") + 1);
        // '(Color)7' leaves the tail '7', which is no name, while 'Color::Red' leaves 'Red'.
        if (tail.find_first_not_of("-0123456789") == 0) names[i] = tail;
    }
    return names;
}

std::optional<int> Find(const Names& names, std::string_view name) {
    for (int i = 0; i < kCount; ++i) {
        if (!name.empty() && EqualsIgnoringAsciiCase(names[i], name)) return i + kFirst;
    }
    return std::nullopt;
}

int Require(const Names& names, std::string_view name) {
    if (const auto value = Find(names, Trim(name))) return *value;
    // Timelines pass a member by its number.
    for (int i = 0; i < kCount; ++i) {
        if (!names[i].empty() && Trim(name) == std::to_string(i + kFirst)) return i + kFirst;
    }
    std::string members = "one of";
    for (const auto member : names) {
        if (!member.empty()) members.append(" ").append(member);
    }
    ThrowExpected(members, name);
}

}  // namespace mg::inline engine::enum_detail
