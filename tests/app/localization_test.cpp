/*
 * Checks the readers that turn a data file into keys and texts, the formatter that fills
 * placeholders, the lookup in the current language, and the writing of prices. Read and
 * CompositeFormat are tried directly. The lookup and price tests build a LocalizationService and
 * hand it to LocalizationHelper first, and LoadLocale then switches the language for helper
 * functions and labels together.
 */
#include "app/localization/localization_service.hpp"
#include "app/localization/localized_text.hpp"
#include "engine/device/device.hpp"
#include "engine/reflection/enum_names.hpp"
#include "engine/text/currency_format.hpp"
#include "engine/world_fixture.hpp"

namespace mg::app {
namespace {

using enum LocalizationDataFileFormat;
using Localization = WorldTest;

// The result tests as false when the text as a whole could not be read.
auto Read(LocalizationDataFileFormat format, std::string_view text) {
    return LocalizationDataProviderFactory::Create(format)->Parse(text);
}

TEST_F(Localization, ReadsEveryFormOfAPropertiesLine) {
    // The first separator ends the key, so d = = 4 keeps "= 4" as its value. A backslash at the
    // end of a line joins the next one even if that starts with #, while a doubled one is a plain
    // backslash and joins nothing. Quotes are taken off just in pairs, and the two halves of a
    // surrogate pair become one character.
    const std::pair<std::string_view, LocalizedTextItems> cases[] = {
        {"a=1\r\n b : 2\n\tc 3\rd = = 4\ne", {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "= 4"}, {"e", ""}}},
        {"# no \\\n! nor\n[section]\n= keyless\n \t\n", {}},
        {"a = one \\\n   # two \\\n", {{"a", "one # two"}}},
        {"a = even\\\\\nb = 2", {{"a", "even\\"}, {"b", "2"}}},
        {R"(a\ b\=c = x\ty\nz\\n\q)", {{"a b=c", "x\ty\nz\nq"}}},
        {R"(a = \u0416\uD83D\ude00)", {{"a", "Ж😀"}}},
        {"a =  \"  word  \"  \nb = \"", {{"a", "  word  "}, {"b", "\""}}},
    };
    for (const auto& [text, items] : cases) EXPECT_EQ(Read(PROPERTIES, text), items) << text;
    EXPECT_THAT(TakeWarnings(), testing::IsEmpty());

    EXPECT_EQ(Read(PROPERTIES, "a = 1\nb = \\u12g4\nc = 3"), (LocalizedTextItems{{"a", "1"}, {"c", "3"}}));
    EXPECT_THAT(TakeWarnings(), testing::ElementsAre(testing::HasSubstr("Line 2")));
}

TEST_F(Localization, ReadsXmlAndJsonAndGivesNothingForABrokenFile) {
    // The blanks at both ends belong to the text, and \n written as two characters in the files
    // has to become a line break.
    const LocalizedTextItems items{{"a", " x\ny "}};
    EXPECT_EQ(Read(XML, R"(<resources><string name="a"> x\ny </string><other/></resources>)"), items);
    EXPECT_EQ(Read(JSON, R"({"Items": [{"key": "a", "value": " x\ny "}]})"), items);
    // Each text goes through both readers. Well-formed input fails too when its shape is wrong,
    // such as another root element or a key that is a number.
    for (const char* broken : {"<resources><string>", "<other/>", "{\"Items\": [{\"key\": 1}]}", ""}) {
        EXPECT_FALSE(Read(XML, broken) || Read(JSON, broken)) << broken;
    }
}

TEST(CompositeFormat, FillsPlaceholdersWithWidthsAndFormats) {
    const FormatArgument values[] = {1234567, -2.5, "Жук", true, 7};
    // Tripled braces are a literal brace around a placeholder. Width 5 pads the three letters of
    // Жук with two blanks, so letters count and not bytes. F0 turns -2.5 into -3, rounding halves
    // away from zero, and a text ignores a number format. An empty result marks a format that is
    // refused, such as a missing index or D on a fraction.
    const std::pair<std::string_view, std::optional<std::string>> cases[] = {
        {"{2} {0} {2} {1} {3}", "Жук 1234567 Жук -2.5 True"},
        {"{{{4}}}", "{7}"},
        {"[{2,5}][{2,-5}][{4,3:D2}]", "[  Жук][Жук  ][ 07]"},
        {"{0:N0} {0:#,0} {1:F2} {1:F0} {0:X} {4:00} {2:N0}", "1,234,567 1,234,567 -2.50 -3 12D687 07 Жук"},
        {"{1:0.##} {1:0.00} {1:0%} {4:P0} {4:x0.0}", "-2.5 -2.50 -250% 700 % x7.0"},
        {"{5}", {}},
        {"{0", {}},
        {"a}", {}},
        {"{name}", {}},
        {"{0,x}", {}},
        {"{1:D}", {}},
    };
    for (const auto& [format, text] : cases) EXPECT_EQ(CompositeFormat(format, values), text) << format;
}

TEST_F(Localization, LooksTextsUpInTheCurrentLanguageAlone) {
    EXPECT_EQ(L10nSafely("two"), "two");

    // Ukrainian reads the ru file, and the later of two lines with the same key wins.
    DefineAsset("Texts/localizedText_ru", "two = old\ntwo = {{{0}}} {1}\nonly_ru = да");
    DefineAsset("Texts/localizedText_en", "two = {0}");
    LocalizationService service(LocaleData(SystemLanguage::Ukrainian), "Texts", PROPERTIES);
    LocalizationHelper::Init(service);
    EXPECT_EQ(L10n("two"), "{{{0}}} {1}");
    // The prefix and the key join to two, and the arguments turn {{{0}}} {1} into {1} b. Without
    // arguments the text stays raw, and with too few the not-found message comes back.
    EXPECT_EQ(L10nWithPrefix("wo", "t", 1, "b"), "{1} b");
    EXPECT_EQ(L10n("two", 1), "Text with key two not found, args=1");

    const auto& label = Make(R"(<Object><Text key="two"/></Object>)").Get<Text>();
    const auto& capitals =
        Make(R"(<Object><Text/><LocalizedText key="only_ru" upperCase="true"/></Object>)").Get<Text>();
    EXPECT_EQ(capitals.PlainText(), "ДА");

    // An unknown language takes the English file. The existing label follows, but only_ru is not
    // looked for in the texts of the language before.
    LocalizationHelper::LoadLocale(LocaleData(SystemLanguage::Unknown));
    EXPECT_EQ(label.PlainText(), "{0}");
    EXPECT_EQ(L10n("only_ru", 1, 2), "Text with key only_ru not found, args=1,2");
    EXPECT_EQ(L10nSafely("only_ru"), "only_ru");
    EXPECT_FALSE(L10nOrNull("only_ru"));
}

// As the payment area writes a price: two decimals unless they are zeros, the currency's sign, no groups.
TEST_F(Localization, APriceIsWrittenTheWayOfTheLanguageThatThePlayerChoseWhateverTheDevicesLanguage) {
    // The device stays English throughout, so a comma below can come just from the loaded locale.
    Device::Current().language = SystemLanguage::English;
    LocalizationService service(LocaleData(SystemLanguage::English), "Texts", PROPERTIES);
    LocalizationHelper::Init(service);
    const auto price = [](double amount) { return DecimalExtensions::ToCurrencyString(amount, 2, true, "$", false); };
    EXPECT_EQ(price(2.99), "$2.99");

    using enum SystemLanguage;
    // The blank is a no-break one, so a line never parts the sign from the number. Portuguese puts
    // the sign first but still writes a comma.
    const std::pair<SystemLanguage, std::string_view> cases[] = {
        {German, "2,99\u00a0$"},  {French, "2,99\u00a0$"},  {Italian, "2,99\u00a0$"}, {Spanish, "2,99\u00a0$"},
        {Portuguese, "$\u00a02,99"}, {Russian, "2,99\u00a0$"}, {Ukrainian, "2,99\u00a0$"}, {English, "$2.99"},
        {Unknown, "$2.99"},
    };
    for (const auto& [language, written] : cases) {
        LocalizationHelper::LoadLocale(LocaleData(language));
        EXPECT_EQ(price(2.99), written) << EnumName(language);
    }
    LocalizationHelper::LoadLocale(LocaleData(German));
    // The zero decimals of 1250 are dropped and no group mark is set, while 12.5 is filled up to
    // two decimals.
    EXPECT_EQ(price(1250), "1250\u00a0$");
    EXPECT_EQ(price(12.5), "12,50\u00a0$");
}

}  // namespace

}  // namespace mg::app
