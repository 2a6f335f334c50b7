#include "protocol/codec/types.hpp"

#include <algorithm>

namespace mg::protocol {

const EnumMember* EnumType::Find(std::int32_t number) const {
    const auto found = std::ranges::find(members, number, &EnumMember::number);
    return found == members.end() ? nullptr : &*found;
}

const EnumMember* EnumType::Find(std::string_view memberName) const {
    const auto found = std::ranges::find(members, memberName, &EnumMember::name);
    return found == members.end() ? nullptr : &*found;
}

std::string EnumValue::Name() const {
    const EnumMember* member = type->Find(number);
    return member ? std::string(member->name) : std::to_string(number);
}

}  // namespace mg::protocol
