// What the server sends a player in the player's language: its content and its own messages, by their English.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace mg::server {

class Translations {
public:
    // The languages that may have a file of their own. English needs none.
    static constexpr std::array<std::string_view, 6> kLanguages{"de", "es", "fr", "it", "pt", "ru"};

    // Reads texts/<language>.json and texts/<feature>/<language>.json for each of them: objects from English to the
    // translation. A language without a file speaks English. Throws DataError for a file that is there but unusable,
    // and for a text that two files translate differently.
    static Translations Load(const std::filesystem::path& directory);

    // The text in the language of the locale ("de", "de_DE" or "de-DE"); as it stands if that has no entry for it.
    std::string Translate(std::string_view text, std::string_view locale) const;

    // Null for a language without a file.
    const std::map<std::string, std::string, std::less<>>* TableOf(std::string_view language) const;

private:
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> _tables;
};

// The texts of one player's language.
struct Wording {
    const Translations& translations;
    std::string locale;

    std::string operator()(std::string_view text) const { return translations.Translate(text, locale); }
};

}  // namespace mg::server
