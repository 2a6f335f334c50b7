// Turns a key into the text that the player reads: L10n("shop_price", amount).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/localization/composite_format.hpp"

namespace mg::app {

class ILocalizationService;
struct LocaleData;

// The way to the run's localization service. All but GetLocalizedValueSafely throw before one is installed.
namespace LocalizationHelper {

// Keyed labels take their texts from it too.
void Init(ILocalizationService& service);
void LoadLocale(const LocaleData& locale);
bool HasLocalizedValue(std::string_view key);
std::string GetLocalizedValue(std::string_view key, FormatArguments values = {});
std::string GetLocalizedValueSafely(std::string_view key, FormatArguments values = {});

}  // namespace LocalizationHelper

inline namespace LocalizationExtensions {

// A missing key gives a text that says so.
template <class... Values>
std::string L10n(std::string_view key, const Values&... values) {
    return LocalizationHelper::GetLocalizedValue(key, std::array<FormatArgument, sizeof...(Values)>{values...});
}

// A missing key gives the key.
template <class... Values>
std::string L10nSafely(std::string_view key, const Values&... values) {
    return LocalizationHelper::GetLocalizedValueSafely(key, std::array<FormatArgument, sizeof...(Values)>{values...});
}

inline bool HasL10n(std::string_view key) {
    return LocalizationHelper::HasLocalizedValue(key);
}

template <class... Values>
std::optional<std::string> L10nOrNull(std::string_view key, const Values&... values) {
    return HasL10n(key) ? std::optional(L10n(key, values...)) : std::nullopt;
}

template <class... Values>
std::string L10nWithPrefix(std::string_view key, std::string_view prefix, const Values&... values) {
    return L10n(std::string(prefix).append(key), values...);
}

template <class... Values>
std::string L10nSafelyWithPrefix(std::string_view key, std::string_view prefix, const Values&... values) {
    return L10nSafely(std::string(prefix).append(key), values...);
}

inline bool HasL10nWithPrefix(std::string_view key, std::string_view prefix) {
    return HasL10n(std::string(prefix).append(key));
}

}  // namespace LocalizationExtensions

}  // namespace mg::app
