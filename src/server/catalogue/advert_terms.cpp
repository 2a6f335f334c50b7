/*
 * Loads the home adverts from adverts.json and picks their texts by locale. AdvertTerms::Load
 * reads each advert with its buttons, and refuses repeated names, pictures that do not exist and
 * links of another kind. ReadTexts demands a text for each listed language, which is what lets
 * Texts::In fall back to English. ReadTexts and HasPicture also serve other content, such as the
 * arena's season.
 */
#include "server/catalogue/advert_terms.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "server/catalogue/data_node.hpp"

namespace mg::server {
namespace {

// "en" has to stay in this list, because Texts::In falls back to it with at(), which throws if the
// entry is missing.
constexpr std::array<std::string_view, 7> kLanguages{"en", "de", "es", "fr", "it", "pt", "ru"};
// A day is 86,400 seconds or 86,400,000 milliseconds, well below the 2,147,483,647 that a signed
// 32-bit number can hold.
constexpr int kLongestCountdown = 24 * 60 * 60;  // seconds; the wire holds milliseconds in 32 bits

// Looks at the beginning alone, and case counts; what follows the scheme is not examined.
bool IsLink(std::string_view intent) {
    return intent.starts_with("game://") || intent.starts_with("https://");
}

}  // namespace

Texts ReadTexts(const DataNode& node) {
    Texts texts;
    for (const std::string_view language : kLanguages) {
        std::string text = node[language].Text();
        if (text.empty()) node[language].Fail("a text cannot be empty");
        texts.byLanguage.emplace(language, std::move(text));
    }
    return texts;
}

// The baked picture, or the drawing that the build bakes into it.
bool HasPicture(const std::filesystem::path& directory, std::int64_t id) {
    // For id 12 this looks for images/12.png, then images/12.svg. The file need only exist; it is
    // not opened.
    const auto base = directory / "images" / std::to_string(id);
    return std::filesystem::exists(base.string() + ".png") || std::filesystem::exists(base.string() + ".svg");
}

const std::string& Texts::In(std::string_view locale) const {
    // Cuts at the first "_" or "-": "de_DE" becomes "de". Without either, find_first_of gives npos
    // and substr keeps the whole text. A language that is not listed, such as "ja", ends up with
    // English.
    const auto found = byLanguage.find(locale.substr(0, locale.find_first_of("_-")));
    return found != byLanguage.end() ? found->second : byLanguage.at("en");
}

AdvertTerms AdvertTerms::Load(const std::filesystem::path& directory) {
    const DataNode root = DataNode::Load(directory / "adverts.json");
    AdvertTerms terms;
    for (const DataNode& item : root["adverts"].Items()) {
        Advert advert{.name = item["name"].Text(),
                      .banner = item["banner"].Number(1),
                      .header = ReadTexts(item["header"]),
                      .message = ReadTexts(item["message"]),
                      .countdownMillis = item.NumberOr("countdownSeconds") * 1000};
        if (advert.name.empty()) item["name"].Fail("an advert needs a name");
        // The advert is not in the list yet, so a hit is always an earlier one.
        if (terms.Find(advert.name)) item["name"].Fail("another advert has this name");
        if (!HasPicture(directory, advert.banner)) item["banner"].Fail("there is no such picture in images/");
        if (item.NumberOr("countdownSeconds") > kLongestCountdown) item["countdownSeconds"].Fail("at most a day");
        for (const DataNode& button : item.ItemsOf("buttons")) {
            AdvertButton read{.label = ReadTexts(button["label"]), .intent = button["intent"].Text()};
            if (!IsLink(read.intent)) button["intent"].Fail("a link is game://... or https://...");
            advert.buttons.push_back(std::move(read));
        }
        terms.adverts.push_back(std::move(advert));
    }
    return terms;
}

const Advert* AdvertTerms::Find(std::string_view name) const {
    const auto found = std::ranges::find(adverts, name, &Advert::name);
    return found == adverts.end() ? nullptr : &*found;
}

}  // namespace mg::server
