// The names of any scoped enumeration's members from -1 to 126, taken from the compiler so that no list is kept twice.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

namespace mg::inline engine {

template <class E>
concept ScopedEnum = std::is_enum_v<E> && !std::is_convertible_v<E, int>;

namespace enum_detail {

constexpr int kFirst = -1;
constexpr int kCount = 128;

using Names = std::array<std::string_view, kCount>;

// The signature lists each value as "Type::Member", or as a cast where there is no such member.
template <auto... Values>
const char* Signature() {
    return __PRETTY_FUNCTION__;
}

Names ReadSignature(std::string_view signature);
std::optional<int> Find(const Names& names, std::string_view name);
int Require(const Names& names, std::string_view name);

template <class E>
const Names& NamesOf() {
    static const Names names = []<int... I>(std::integer_sequence<int, I...>) {
        return ReadSignature(Signature<static_cast<E>(I + kFirst)...>());
    }(std::make_integer_sequence<int, kCount>{});
    return names;
}

}  // namespace enum_detail

// Empty for a value that is no member.
template <ScopedEnum E>
std::string_view EnumName(E value) {
    const auto index = static_cast<std::size_t>(static_cast<long long>(value) - enum_detail::kFirst);
    return index < enum_detail::kCount ? enum_detail::NamesOf<E>()[index] : "";
}

// Letter case does not matter.
template <ScopedEnum E>
std::optional<E> FindEnum(std::string_view name) {
    const auto value = enum_detail::Find(enum_detail::NamesOf<E>(), name);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

// Throws std::invalid_argument, listing the members, for an unknown name.
template <ScopedEnum E>
E ParseEnum(std::string_view name) {
    return static_cast<E>(enum_detail::Require(enum_detail::NamesOf<E>(), name));
}

}  // namespace mg::inline engine
