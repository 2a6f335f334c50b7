// The texts of the current language, by key. There is no fallback to another language.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "app/localization/composite_format.hpp"
#include "app/localization/locale_data.hpp"
#include "app/localization/localization_data_provider.hpp"
#include "app/services/all_services.hpp"
#include "engine/scene/handle.hpp"

namespace mg::app {

struct LocalizationServiceSettings {
    std::string LocalizationDataPath = "Localization";
    app::LocalizationDataFileFormat LocalizationDataFileFormat = app::LocalizationDataFileFormat::PROPERTIES;
};

class ILocalizationService : public IService, public Tracked {
public:
    virtual const LocaleData& CurrentLocale() const = 0;
    // Does nothing for the very record that CurrentLocale gives; an equal one loads the file again.
    virtual void LoadLocale(const LocaleData& locale) = 0;

    virtual bool HasLocalizedValue(std::string_view key) const = 0;
    // Without values the text comes as it is stored. A missing key or a failed format gives a text that says so.
    virtual std::string GetLocalizedValue(std::string_view key, FormatArguments values = {}) const = 0;
    // The key itself if it has no text.
    std::string GetLocalizedValueSafely(std::string_view key, FormatArguments values = {}) const {
        return HasLocalizedValue(key) ? GetLocalizedValue(key, values) : std::string(key);
    }
};

class LocalizationService : public ILocalizationService {
public:
    static constexpr std::string_view LocalizeFileNamePattern = "localizedText_{0}";

    LocalizationService(LocaleData locale, std::string localizationDataPath, LocalizationDataFileFormat fileFormat);

    const LocaleData& CurrentLocale() const override { return _locale; }
    void LoadLocale(const LocaleData& locale) override;
    // Reads the current locale's file over what the table holds.
    void LoadLocalizationData();

    bool HasLocalizedValue(std::string_view key) const override { return _localizedText.contains(key); }
    std::string GetLocalizedValue(std::string_view key, FormatArguments values = {}) const override;

private:
    LocaleData _locale;
    std::string _dataPath;
    std::unique_ptr<ILocalizationDataProvider> _dataProvider;
    std::map<std::string, std::string, std::less<>> _localizedText;
};

}  // namespace mg::app
