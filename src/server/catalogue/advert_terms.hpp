// The game's own news, which the server shows a player once each in a row of home adverts.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace mg::server {

// A text in every language of the game, English among them.
struct Texts {
    std::map<std::string, std::string, std::less<>> byLanguage;

    // In the language of the locale ("de", "de_DE" or "de-DE"), else in English.
    const std::string& In(std::string_view locale) const;
};

class DataNode;

// Reads one text in each of the game's languages. Throws DataError for one that is missing or empty.
Texts ReadTexts(const DataNode& node);
// Whether images/ among the server's data has a picture of this id.
bool HasPicture(const std::filesystem::path& directory, std::int64_t id);

struct AdvertButton {
    Texts label;
    std::string intent;  // a link of the game's own ("game://store") or a web address
};

struct Advert {
    std::string name;
    std::int64_t banner = 0;  // the image service's id of its picture
    Texts header;
    Texts message;
    std::vector<AdvertButton> buttons;
    int countdownMillis = 0;  // 0: none
};

struct AdvertTerms {
    // Reads adverts.json. Throws DataError, also for a banner without its picture.
    static AdvertTerms Load(const std::filesystem::path& directory);

    // Null for an unknown name.
    const Advert* Find(std::string_view name) const;

    std::vector<Advert> adverts;  // in the order in which they are shown
};

}  // namespace mg::server
