// Every text key that the game names must have an English text, and every template must load.
#include <gmock/gmock.h>

#include <fstream>
#include <regex>

#include "app/localization/l10n.hpp"
#include "app/localization/localization_service.hpp"
#include "engine/assets/asset_files.hpp"
#include "engine/assets/template.hpp"
#include "support/game_test.hpp"

namespace mg::app {
namespace {

bool Has(std::string_view text, std::string_view piece) {
    return text.find(piece) != text.npos;
}

// The literals in a call's first argument, if that is a literal or a choice between literals.
std::vector<std::string> KeysIn(const std::string& code) {
    static const std::regex call(
        R"re(^\w+\s*[({]\s*(?:(?:[^"(),;?]|\([^"()]*\))*\?\s*"([^"]+)"\s*:\s*)?"([^"]+)"\s*[,)}])re");
    constexpr std::size_t kLongestCall = 300;

    std::vector<std::string> keys;
    for (const std::string_view function :
         {"L10n(", "L10nSafely(", "GetLocalizedValue(", "GetLocalizedValueSafely(", "SetKey(", "TextKey{"}) {
        for (auto at = code.find(function); at != code.npos; at = code.find(function, at + 1)) {
            const std::size_t lineStart = code.rfind('\n', at) + 1;
            const std::string_view before = std::string_view(code).substr(lineStart, at - lineStart);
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
    EXPECT_THAT(KeysIn(R"(L10n("a", 1); L10n(Won() ? "b" : "c"); label.SetKey(
                              "d"); L10n("prefix_" + name); HasL10n("optional"); L10n(key, "value"); // L10n("old"))"),
                testing::UnorderedElementsAre("a", "b", "c", "d"));
}

TEST_F(TextKeys, EnglishHasEveryKeyThatTheCodeNames) {
    for (const auto& file : std::filesystem::recursive_directory_iterator(MG_SOURCE_DIR "/src")) {
        if (file.path().extension() != ".cpp" && file.path().extension() != ".hpp") continue;
        std::ifstream stream(file.path());
        for (const std::string& key : KeysIn({std::istreambuf_iterator<char>(stream), {}})) {
            EXPECT_TRUE(HasL10n(key)) << file.path() << " names the text \"" << key << "\", which English lacks";
        }
    }
}

TEST_F(TextKeys, EveryTemplateLoadsInEnglish) {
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
            if (!isPart || Has(error.what(), "text key")) ADD_FAILURE() << error.what();
        }
    }
    EXPECT_ANY_THROW(Spawn(R"(<Object><Text key="no_such_key"/></Object>)"));
}

TEST_F(TextKeys, EveryLanguageHasItsOwnFileWithEnglishInTheGaps) {
    std::set<std::string> cultures;
    for (const char* language : {"English", "Russian", "German", "French", "Italian", "Portuguese", "Spanish"}) {
        LocalizationHelper::LoadLocale(LocaleData::Parse(language));
        cultures.insert(L10n("current_culture_name"));
        EXPECT_TRUE(HasL10n("sandbox_video_title")) << language;
    }
    EXPECT_EQ(cultures.size(), 7u);
}

}  // namespace
}  // namespace mg::app
