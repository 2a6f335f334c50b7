/*
 * Checks the shipped translations for each language, then the rules of loading and lookup on small
 * tables written to a temporary directory. The English text is itself the key of a table, so
 * rewording one means changing its entry in each language. For the shipped tables, the texts come
 * from two sources: those gathered here from code and data, and the keys that other languages
 * already have.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <regex>
#include <set>

#include <fmt/format.h>

#include "protocol/net/connection.hpp"
#include "server/catalogue/data_node.hpp"
#include "server/catalogue/translations.hpp"
#include "server/catalogue/quest_terms.hpp"
#include "server/services/action_service.hpp"
#include "server/services/arena_service.hpp"
#include "server/services/challenge_service.hpp"
#include "server/services/connection_service.hpp"
#include "server/services/news_service.hpp"
#include "server/services/own_texts.hpp"
#include "server/services/quest_service.hpp"
#include "server/services/shop_service.hpp"
#include "server/catalogue/challenge_terms.hpp"
#include "server/catalogue/trial_terms.hpp"
#include "shipped_data.hpp"

namespace mg::server {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Every text that the server may send a player.
std::set<std::string> EnglishTexts() {
    // The lists of texts are named one by one. A service that gains a list of its own has to be
    // added here, or the first test below does not ask for its translations.
    std::set<std::string> texts{std::string(kChangeLog)};
    for (const std::string_view text : shop_texts::kAll) texts.emplace(text);
    for (const std::string_view text : quest_texts::kAll) texts.emplace(text);
    for (const std::string_view text : arena_texts::kAll) texts.emplace(text);
    for (const std::string_view text : news_texts::kAll) texts.emplace(text);
    for (const std::string_view text : challenge_texts::kAll) texts.emplace(text);
    for (const std::string_view text : action_texts::kAll) texts.emplace(text);
    // The causes are written out by hand as well, so a new one needs a place in this list.
    for (const auto cause : {KickCause::USER_BAN, KickCause::SHUTDOWN_SERVICE, KickCause::LOGIN_ANOTHER_CLIENT,
                             KickCause::CHANGE_PASSWORD, KickCause::OTHER, KickCause::DELETE_ACCOUNT})
        texts.insert(Explain(cause));
    texts.insert(BanReason());
    // Takes what heroes, units and spells have in common; the loops below add the text that each
    // kind has besides.
    const auto addCard = [&](const CardEntry& card) {
        texts.insert({card.title, card.description});
        if (!card.look.empty()) texts.insert(card.look);
        for (const SkinEntry& skin : card.skins) texts.insert({skin.title, skin.description});
    };
    const Catalogue& catalogue = ShippedCatalogue();
    // The comma makes both calls the body of the loop, which has no braces.
    for (const HeroEntry& hero : catalogue.Heroes()) addCard(hero), texts.insert(hero.abilityText);
    for (const UnitEntry& unit : catalogue.Units()) addCard(unit), texts.insert(unit.abilityText);
    for (const SpellEntry& spell : catalogue.Spells()) addCard(spell), texts.insert(spell.fullDescription);
    const AdventureMap& map = ShippedAdventure();
    texts.insert(map.tutorial.title);
    for (const AdventureZone& zone : map.zones) {
        texts.insert(zone.title);
        for (const AdventureBattle& battle : zone.battles) texts.insert(battle.title);
    }
    const QuestTerms quests = QuestTerms::Load(ShippedDirectory(), catalogue);
    for (const Artifact& artifact : quests.artifacts) texts.insert(artifact.title);
    const auto addQuests = [&](const std::vector<QuestTemplate>& list) {
        for (const QuestTemplate& quest : list) texts.insert(quest.text);
    };
    for (const StoryChapter& chapter : quests.chapters) texts.insert(chapter.description), addQuests(chapter.quests);
    addQuests(quests.daily);
    addQuests(quests.missions);
    const TrialTerms trials = TrialTerms::Load(ShippedDirectory(), catalogue);
    texts.insert(trials.rule);
    for (const TrialOpponent& opponent : trials.opponents) texts.insert(opponent.name);
    for (const ChallengeBooster& booster : ChallengeTerms::Load(ShippedDirectory(), catalogue).boosters)
        texts.insert({booster.title, booster.description});
    // Some cards and entries may lack a text. An empty one needs no translation, and the loader
    // would refuse an empty translation anyway.
    texts.erase("");
    return texts;
}

// The placeholders and the markup, which a translation keeps as they are.
std::multiset<std::string> Marks(const std::string& text) {
    // Matches a number in braces, such as {0}, or anything from < to the next >. It is static also
    // because the iterators below keep a pointer to it.
    static const std::regex mark(R"(\{\d+\}|<[^>]*>)");
    // A multiset ignores order but counts repeats: "{0} of {1}" may become "{1}: {0}", but a text
    // with {0} twice must keep both.
    std::multiset<std::string> marks;
    for (auto at = std::sregex_iterator(text.begin(), text.end(), mark); at != std::sregex_iterator(); ++at)
        marks.insert(at->str());
    return marks;
}

class ShippedTexts : public testing::TestWithParam<std::string_view> {};

TEST_P(ShippedTexts, TranslateEveryTextAndKeepItsPlaceholders) {
    // Loaded once and shared by the runs for the different languages.
    static const Translations translations = Translations::Load(ShippedDirectory());
    const std::string language(GetParam());
    const auto* table = translations.TableOf(language);
    // A language without a table is skipped and not failed, so it can be listed before its texts
    // exist.
    if (!table) GTEST_SKIP() << "there are no texts in " << language << " yet";
    for (const std::string& english : EnglishTexts()) {
        const auto found = table->find(english);
        if (found == table->end()) {
            // Going on after a missing entry makes one run list them all.
            ADD_FAILURE() << language << " has no entry for \"" << english << '"';
            continue;
        }
        EXPECT_EQ(Marks(found->second), Marks(english)) << language << ": " << found->second;
    }
}

// The server's own messages (its refusals above all) live only in the tables: one that a language lacks goes out in
// English, and one that drops a placeholder loses what it stood for.
TEST_P(ShippedTexts, TranslateEveryTextThatAnotherLanguageTranslatesAndKeepItsPlaceholders) {
    static const Translations translations = Translations::Load(ShippedDirectory());
    const std::string language(GetParam());
    const auto* table = translations.TableOf(language);
    if (!table) GTEST_SKIP() << "there are no texts in " << language << " yet";
    // A set, so that a text which several languages have is reported once. The language's own
    // table is among those compared, but adds nothing.
    std::set<std::string> lacking;
    for (const std::string_view other : Translations::kLanguages) {
        const auto* theirs = translations.TableOf(other);
        if (!theirs) continue;
        for (const auto& [english, translation] : *theirs) {
            if (!table->contains(english)) lacking.insert(english);
        }
    }
    for (const std::string& english : lacking) ADD_FAILURE() << language << " has no entry for \"" << english << '"';
    // Goes through the whole table, and so reaches entries that EnglishTexts does not gather.
    for (const auto& [english, translation] : *table)
        EXPECT_EQ(Marks(translation), Marks(english)) << language << ": " << translation;
}

// The language becomes part of the test's name, where GoogleTest takes letters, digits and
// underscores; a code with a hyphen would be refused.
INSTANTIATE_TEST_SUITE_P(EachLanguage, ShippedTexts, testing::ValuesIn(Translations::kLanguages),
                         [](const auto& info) { return std::string(info.param); });

class TranslationFiles : public testing::Test {
protected:
    // The directory is declared further down but is already set here, since members are
    // initialized before the constructor's body runs.
    TranslationFiles() { fs::create_directories(directory / "texts"); }
    ~TranslationFiles() override { fs::remove_all(directory); }

    // Without a feature the file goes straight into texts, as joining an empty path stays in the
    // same folder. Writing the same file again replaces its content.
    void Write(const std::string& language, const std::string& json, const std::string& feature = {}) {
        fs::create_directories(directory / "texts" / feature);
        std::ofstream(directory / "texts" / feature / (language + ".json")) << json;
    }

    const fs::path directory = fs::path(testing::TempDir()) / fmt::format("marrowgate-texts-{}", getpid());
};

// The part before "_" or "-" decides, so de_DE and de-AT both use de.json. An unknown language, an
// empty locale and a text without an entry all give back the English.
TEST_F(TranslationFiles, FindTheLanguageOfEveryFormOfLocaleAndElseKeepTheEnglish) {
    Write("de", R"({"Lantern Marsh": "Laternenmoor"})");
    const Translations translations = Translations::Load(directory);
    const struct {
        std::string text, locale, expected;
    } cases[] = {{"Lantern Marsh", "de", "Laternenmoor"},  {"Lantern Marsh", "de_DE", "Laternenmoor"},
                 {"Lantern Marsh", "de-AT", "Laternenmoor"}, {"Lantern Marsh", "en", "Lantern Marsh"},
                 {"Lantern Marsh", "fr", "Lantern Marsh"},  {"Lantern Marsh", "", "Lantern Marsh"},
                 {"Crow Gallows", "de", "Crow Gallows"}};
    for (const auto& [text, locale, expected] : cases) EXPECT_EQ(translations.Translate(text, locale), expected) << locale;
    EXPECT_EQ(translations.TableOf("fr"), nullptr);
}

// Files of one language are merged into one table. "Lantern Marsh" stands in two of them with the
// same translation, which is allowed; only a different one is an error.
TEST_F(TranslationFiles, AFeatureMayKeepItsTextsInAFolderOfItsOwnButNotTranslateATextOtherwise) {
    Write("de", R"({"Lantern Marsh": "Laternenmoor"})");
    Write("de", R"({"Win 2 battles": "Gewinne 2 Kämpfe", "Lantern Marsh": "Laternenmoor"})", "quests");
    Write("fr", R"({"Win 2 battles": "Gagne 2 combats"})", "quests");
    const Translations translations = Translations::Load(directory);
    EXPECT_EQ(translations.Translate("Lantern Marsh", "de"), "Laternenmoor");
    EXPECT_EQ(translations.Translate("Win 2 battles", "de"), "Gewinne 2 Kämpfe");
    EXPECT_EQ(translations.Translate("Win 2 battles", "fr"), "Gagne 2 combats") << "with no file of the language's own";

    // The two earlier German files are still there, so this third one contradicts both.
    Write("de", R"({"Lantern Marsh": "Laternensumpf"})", "arena");
    EXPECT_THAT([&] { Translations::Load(directory); },
                ThrowsMessage<DataError>(HasSubstr("arena/de.json:/Lantern Marsh: another file translates it otherwise")));
}

TEST_F(TranslationFiles, RefuseAFileThatIsNotAMapOfTexts) {
    // A message gives the file, then the path within it, then the complaint. For a mistake at the
    // root the path is empty, hence the two colons in a row. For broken JSON the test asks just
    // for the file's name.
    const struct {
        std::string json, message;
    } mistakes[] = {{R"({"Lantern Marsh": )", "it.json"},
                    {R"(["Lantern Marsh"])", "it.json:: must be an object"},
                    {R"({"Lantern Marsh": 3})", "it.json:/Lantern Marsh: must be a text"},
                    {R"({"Lantern Marsh": ""})", "it.json:/Lantern Marsh: a translation cannot be empty"}};
    for (const auto& [json, message] : mistakes) {
        // Each round overwrites the same file, so the loader meets one mistake at a time.
        Write("it", json);
        EXPECT_THAT([&] { Translations::Load(directory); }, ThrowsMessage<DataError>(HasSubstr(message))) << json;
    }
}

}  // namespace
}  // namespace mg::server
