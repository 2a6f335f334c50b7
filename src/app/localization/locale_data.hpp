// One of the languages that the game speaks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/device/device.hpp"

namespace mg::app {

struct LocaleData {
    engine::SystemLanguage SystemLanguage{};
    // "en", "ru" and so on: names the file of texts, and goes to the server.
    std::string Name;

    LocaleData() = default;
    explicit LocaleData(engine::SystemLanguage language);

    // That of the device's language.
    static LocaleData DefaultLocale();
    // As a field it is a language's name, such as "German".
    static LocaleData Parse(std::string_view language);

    std::string ToJson() const;
    static std::optional<LocaleData> FromJson(std::string_view text);

    std::string ToString() const { return "LocaleData"; }
    bool operator==(const LocaleData&) const = default;
};

}  // namespace mg::app
