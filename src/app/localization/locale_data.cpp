/*
 * Pairs a device language with the short name used for its texts, and carries the pair to and from
 * JSON.
 */
#include "app/localization/locale_data.hpp"

#include <nlohmann/json.hpp>

#include "engine/reflection/enum_names.hpp"

namespace mg::app {
namespace {

// Related languages share a name: Belarusian and Ukrainian both give "ru". An unlisted language
// gives "en", while the record still keeps the language itself.
std::string_view LocaleName(SystemLanguage language) {
    using enum SystemLanguage;
    switch (language) {
    case Russian:
    case Belarusian:
    case Ukrainian: return "ru";
    case German: return "de";
    case French: return "fr";
    case Italian: return "it";
    case Portuguese: return "pt";
    case Spanish: return "es";
    default: return "en";
    }
}

}  // namespace

LocaleData::LocaleData(engine::SystemLanguage language) : SystemLanguage(language), Name(LocaleName(language)) {}

LocaleData LocaleData::DefaultLocale() {
    return LocaleData(Device::Current().language);
}

LocaleData LocaleData::Parse(std::string_view language) {
    return LocaleData(ParseEnum<engine::SystemLanguage>(language));
}

std::string LocaleData::ToJson() const {
    return nlohmann::json{{"SystemLanguage", EnumName(SystemLanguage)}, {"Name", Name}}.dump();
}

// Broken JSON, an absent field, a field of the wrong type and an unknown language all end as
// nothing.
std::optional<LocaleData> LocaleData::FromJson(std::string_view text) try {
    const auto json = nlohmann::json::parse(text);
    const auto language = FindEnum<engine::SystemLanguage>(json.at("SystemLanguage").get<std::string>());
    if (!language) return std::nullopt;
    LocaleData locale(*language);
    // The stored name replaces the one derived from the language, so the two may differ.
    json.at("Name").get_to(locale.Name);
    return locale;
} catch (const nlohmann::json::exception&) {
    return std::nullopt;
}

}  // namespace mg::app
