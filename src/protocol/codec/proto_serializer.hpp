// Reads and writes any type of the protocol by its key: its place among all the types, sorted by full name without
// regard to case. Keys never leave the process. Code that knows its type uses ProtoHelper instead.
#pragma once

#include <span>
#include <typeindex>
#include <variant>

#include "protocol/codec/reflection.hpp"

namespace mg::protocol::ProtoSerializer {

using Value = std::variant<std::monostate, AnyMessage, EnumValue>;

// Every message and enum, by key. Generated.
std::span<const TypeInfo* const> KnownTypes();

// -1 for a type that is not the protocol's.
int GetKeyImpl(std::type_index type);

// An unknown key writes nothing. A value of another type than the key's throws std::invalid_argument.
void Serialize(int key, const Value& value, Writer& out);

// Reads into the given message, or a new one; for an enum, the reader must be at its field. An unknown key reads and
// returns nothing. A value that does not fit the key throws std::invalid_argument before anything is read.
Value Deserialize(int key, const Value& value, Reader& in);

}  // namespace mg::protocol::ProtoSerializer
