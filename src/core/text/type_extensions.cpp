#include "core/text/type_extensions.hpp"

#include <cstdint>
#include <typeindex>
#include <unordered_map>

#include "engine/reflection/type_info.hpp"

namespace mg::core::inline TypeExtensions {

std::string SimplifiedTypeName(const std::type_info& type) {
    // The other built-in types go by their own names.
    static const std::unordered_map<std::type_index, std::string> kKeywords = {
        {typeid(std::uint8_t), "byte"},  {typeid(std::int8_t), "sbyte"},   {typeid(std::uint16_t), "ushort"},
        {typeid(std::uint32_t), "uint"}, {typeid(std::uint64_t), "ulong"}, {typeid(std::string), "string"},
    };
    const auto keyword = kKeywords.find(type);
    return keyword != kKeywords.end() ? keyword->second : TypeName(type);
}

}  // namespace mg::core::inline TypeExtensions
