// Short, readable type names for the log.
#pragma once

#include <string>
#include <typeinfo>

namespace mg::core::inline TypeExtensions {

// "int", "string" and their like for the built-in types, and otherwise the class's name without its namespaces.
std::string SimplifiedTypeName(const std::type_info& type);

}  // namespace mg::core::inline TypeExtensions
