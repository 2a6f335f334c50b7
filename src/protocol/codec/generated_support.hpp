// What generated source files are written in terms of.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "protocol/codec/field_walker.hpp"
#include "protocol/codec/reader.hpp"
#include "protocol/codec/record_pool.hpp"
#include "protocol/codec/writer.hpp"

namespace mg::protocol {

// Generated for each message.
template <class T>
void WalkFields(const T& message, FieldWalker& walker);

// Gives enums and messages one way to reach their description. For a message the reference is to
// the base part of T::kType, so nothing is copied.
template <class T>
const TypeInfo& TypeInfoOf() {
    if constexpr (Enum<T>) {
        // T{} is there to select the overload by type, and is valid even for an enum that declares
        // no zero.
        return TypeOfEnum(T{});
    } else {
        return T::kType;
    }
}

template <class T>
consteval MessageType DescribeMessage(std::string_view name, std::string_view fullName, int key,
                                      std::span<const FieldInfo> fields) {
    // Filled by position, so the order must match the members of MessageType. Each function casts
    // its void pointer straight to T: passing a message of another type is undefined behaviour.
    // The records still destroy a T, since shared_ptr<void> keeps the original deleter.
    return {
        {name, fullName, key, typeid(T)},
        fields,
        []() -> detail::Record { return std::allocate_shared<T>(detail::RecordAllocator<T>()); },
        [](const void* message) -> detail::Record {
            return std::allocate_shared<T>(detail::RecordAllocator<T>(), *static_cast<const T*>(message));
        },
        [](void* message) -> detail::Record {
            // The contents move into a new record; the source object stays with the caller, in its
            // moved-from state.
            return std::allocate_shared<T>(detail::RecordAllocator<T>(), std::move(*static_cast<T*>(message)));
        },
        [](const void* a, const void* b) { return *static_cast<const T*>(a) == *static_cast<const T*>(b); },
        [](void* message, Reader& in) { ReadFields(*static_cast<T*>(message), in); },
        [](const void* message, Writer& out) { WriteFields(*static_cast<const T*>(message), out); },
        [](const void* message, FieldWalker& walker) { WalkFields(*static_cast<const T*>(message), walker); },
    };
}

}  // namespace mg::protocol
