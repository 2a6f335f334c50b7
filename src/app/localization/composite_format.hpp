// Fills the numbered placeholders of a translated text: "{0}", "{1,-8}", "{2:N0}", "{0,5:0.##}".
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "core/text/string_extensions.hpp"

namespace mg::app {

// Any value's text form, and the number behind it if it is one.
struct FormatArgument {
    template <class T>
    FormatArgument(const T& value) : text(core::ToText(value)) {
        if constexpr (std::floating_point<T>) {
            number = double(value);
        } else if constexpr (std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>) {
            number = std::int64_t(value);
        }
    }

    std::string text;
    std::variant<std::monostate, std::int64_t, double> number;
};

using FormatArguments = std::span<const FormatArgument>;

// Doubled braces stand for single ones. A number's format is D, F, N, P or X with an optional count of digits, or a
// picture made of "0#,." with any text around it. Nothing for a stray brace, a missing value or an unknown format.
std::optional<std::string> CompositeFormat(std::string_view format, FormatArguments values);

}  // namespace mg::app
