/*
 * Holds one language's texts in a map and answers lookups from it. The constructor and LoadLocale
 * both fill the map through LoadLocalizationData, which uses the current locale's name and the
 * chosen reader.
 */
#include "app/localization/localization_service.hpp"

namespace mg::app {

LocalizationService::LocalizationService(LocaleData locale, std::string localizationDataPath,
                                         LocalizationDataFileFormat fileFormat)
    : _locale(std::move(locale)),
      _dataPath(std::move(localizationDataPath)),
      _dataProvider(LocalizationDataProviderFactory::Create(fileFormat)) {
    LoadLocalizationData();
}

void LocalizationService::LoadLocale(const LocaleData& locale) {
    if (&locale == &_locale) return;
    // Cleared before loading, so a missing or unreadable file leaves no texts instead of those of
    // the previous language.
    _localizedText.clear();
    _locale = locale;
    LoadLocalizationData();
}

void LocalizationService::LoadLocalizationData() {
    // With path "Localization" and name "ru" this asks for "Localization/localizedText_ru",
    // without an extension.
    auto items = _dataProvider->LoadFromFile(_dataPath + '/' + fmt::format(LocalizeFileNamePattern, _locale.Name));
    if (!items) return;
    // The last of several equal keys wins.
    for (auto& [key, value] : *items) _localizedText[std::move(key)] = std::move(value);
}

std::string LocalizationService::GetLocalizedValue(std::string_view key, FormatArguments values) const {
    if (const auto found = _localizedText.find(key); found != _localizedText.end()) {
        if (values.empty()) return found->second;
        if (auto text = CompositeFormat(found->second, values)) return std::move(*text);
    }
    return fmt::format("Text with key {} not found, args={}", key,
                       core::ToStringAllSimple(values, [](const FormatArgument& value) { return value.text; }, ","));
}

}  // namespace mg::app
