// Every text key that the game names must have an English text, and every template must load.
#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "app/localization/l10n.hpp"
#include "app/localization/localization_service.hpp"
#include "app/localization/properties_reader.hpp"
#include "engine/assets/asset_files.hpp"
#include "engine/assets/template.hpp"
#include "source_directory.hpp"
#include "support/game_test.hpp"

namespace mg::app {
namespace {

bool Has(std::string_view text, std::string_view piece) {
    return text.find(piece) != text.npos;
}

// The literals in a call's first argument, if that is a literal or a choice between literals.
std::vector<std::string> KeysIn(const std::string& code) {
    // Group 2 holds a lone literal or the second one of a choice, and group 1 the first one of a
    // choice. The condition before the question mark may contain one level of parentheses, as in
    // Won() ? "b" : "c". The literal must be followed by a comma or a closing bracket, so
    // "prefix_" + name does not count as a key.
    static const std::regex call(
        R"re(^\w+\s*[({]\s*(?:(?:[^"(),;?]|\([^"()]*\))*\?\s*"([^"]+)"\s*:\s*)?"([^"]+)"\s*[,)}])re");
    // Bounds the text that the expression is tried on for each call. The first argument has to end
    // within this many characters to be found.
    constexpr std::size_t kLongestCall = 300;

    std::vector<std::string> keys;
    // The bracket is part of each name, so "L10n(" does not also match inside "L10nSafely(" and no
    // call is read twice.
    for (const std::string_view function :
         {"L10n(", "L10nSafely(", "GetLocalizedValue(", "GetLocalizedValueSafely(", "SetKey(", "TextKey{"}) {
        for (auto at = code.find(function); at != code.npos; at = code.find(function, at + 1)) {
            // On the first line rfind returns npos, and adding 1 wraps it to 0, the start of the
            // file.
            const std::size_t lineStart = code.rfind('\n', at) + 1;
            const std::string_view before = std::string_view(code).substr(lineStart, at - lineStart);
            // "L10n(" also occurs in "HasL10n(", which asks whether a text exists and so may name
            // one that does not. A call with // before it on its line is taken for a comment.
            if (before.ends_with("Has") || Has(before, "//")) continue;

            const std::string text = code.substr(at, kLongestCall);
            std::smatch match;
            if (!std::regex_search(text, match, call)) continue;
            if (match[1].matched) keys.push_back(match[1]);
            keys.push_back(match[2]);
        }
    }
    return keys;
}

class TextKeys : public GameTest {
protected:
    TextKeys() { LocalizationHelper::LoadLocale(LocaleData(SystemLanguage::English)); }
};

TEST_F(TextKeys, TheSearchFindsWholeKeysOnly) {
    // The "d" stands on the line after its call, which shows that a key is found across a line
    // break. In L10n(key, "value") the literal is the second argument and is no key.
    EXPECT_THAT(KeysIn(R"(L10n("a", 1); L10n(Won() ? "b" : "c"); label.SetKey(
                              "d"); L10n("prefix_" + name); HasL10n("optional"); L10n(key, "value"); // L10n("old"))"),
                testing::UnorderedElementsAre("a", "b", "c", "d"));
}

TEST_F(TextKeys, EnglishHasEveryKeyThatTheCodeNames) {
    for (const auto& file : std::filesystem::recursive_directory_iterator(test::SourceDirectory() / "src")) {
        if (file.path().extension() != ".cpp" && file.path().extension() != ".hpp") continue;
        std::ifstream stream(file.path());
        for (const std::string& key : KeysIn({std::istreambuf_iterator<char>(stream), {}})) {
            EXPECT_TRUE(HasL10n(key)) << file.path() << " names the text \"" << key << "\", which English lacks";
        }
    }
}

TEST_F(TextKeys, EveryTemplateLoadsInEnglish) {
    // Gathered in a pass of its own, because a template may be included by one that comes later in
    // the list.
    std::string allXml;
    for (const Template& each : Template::All()) allXml += ReadAsset(each.File());

    for (const Template& each : Template::All()) {
        try {
            each.Prototype();
        } catch (const AssetError& error) {
            // A part may need its parameters or its surroundings, and is then checked wherever it is included.
            const std::string xml = ReadAsset(each.File());
            const bool isPart =
                Has(xml, "<Params") || Has(xml, "<Slot") || Has(allXml, "template=\"" + each.Key() + '"');
            // Being a part excuses other errors but not a missing text, which is wrong wherever
            // the part is used.
            if (!isPart || Has(error.what(), "text key")) ADD_FAILURE() << error.what();
        }
    }
    // Shows that an unknown key does throw. Without that the loop above could not notice a missing
    // text.
    EXPECT_ANY_THROW(Spawn(R"(<Object><Text key="no_such_key"/></Object>)"));
}

// A translation that drops a value, a sprite or a tag shows the player a wrong or broken text.
std::vector<std::string> PlaceholdersAndTags(const std::string& text) {
    static const std::regex piece(R"(\{\d+[^}]*\}|<[^>]*>)");
    std::vector<std::string> pieces;
    for (auto at = std::sregex_iterator(text.begin(), text.end(), piece); at != std::sregex_iterator(); ++at) {
        pieces.push_back(at->str());
    }
    // Translations may reorder the pieces, so order is ignored, but a repeated piece still counts
    // each time. "{1} of <b>{0}</b>" gives "</b>", "<b>", "{0}", "{1}".
    std::ranges::sort(pieces);
    return pieces;
}

// Merges the .properties files directly in the folder into one map. If two of them have the same
// key, the file read later wins, and the order of reading is unspecified.
std::map<std::string, std::string> TextsOfLanguage(const std::filesystem::path& folder) {
    std::map<std::string, std::string> texts;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (file.path().extension() != ".properties") continue;
        std::ifstream stream(file.path());
        std::stringstream content;
        content << stream.rdbuf();
        for (auto& [key, value] : ReadProperties(content.str())) texts[key] = std::move(value);
    }
    return texts;
}

TEST_F(TextKeys, EveryTranslationKeepsTheValuesAndMarkupOfItsEnglishText) {
    const std::filesystem::path root = test::SourceDirectory() / "assets/Localization";
    const auto english = TextsOfLanguage(root / "en");
    for (const auto& folder : std::filesystem::directory_iterator(root)) {
        if (!folder.is_directory() || folder.path().filename() == "en") continue;
        // The walk goes over the translation's keys, so a key that only English has is not
        // reported here. One that only the translation has fails and is skipped, as there is
        // nothing to compare it with.
        for (const auto& [key, text] : TextsOfLanguage(folder.path())) {
            const auto original = english.find(key);
            if (original == english.end()) {
                ADD_FAILURE() << folder.path().filename() << " has \"" << key << "\", which English lacks";
                continue;
            }
            EXPECT_EQ(PlaceholdersAndTags(text), PlaceholdersAndTags(original->second))
                << folder.path().filename() << ": " << key;
        }
    }
}

TEST_F(TextKeys, EveryLanguageHasItsOwnFileWithEnglishInTheGaps) {
    std::set<std::string> cultures;
    for (const char* language : {"English", "Russian", "German", "French", "Italian", "Portuguese", "Spanish"}) {
        LocalizationHelper::LoadLocale(LocaleData::Parse(language));
        cultures.insert(L10n("current_culture_name"));
        EXPECT_TRUE(HasL10n("sandbox_video_title")) << language;
    }
    // A language that fell back to the English name would repeat a culture and make the set
    // smaller than the list.
    EXPECT_EQ(cultures.size(), 7u);
}

}  // namespace
}  // namespace mg::app
