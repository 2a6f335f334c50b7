/*
 * Checks a text label from its markup to its pixels. The Label tests set a text on one shared
 * label and read what follows from it at once, without a frame between: plain text, width, lines,
 * fitted size and caret places. Some call the rich text parser directly. The DrawnLabel tests put
 * labels on a display and measure the ink; they must call Shoot after a change, because Ink and At
 * read the last picture taken.
 */
#include "engine/text/text.hpp"

#include "engine/render/raw_image.hpp"
#include "engine/render/screen_fixture.hpp"

namespace mg {
namespace {

class Label : public WorldTest {
protected:
    // Replaces the label's text and measures it without a width limit, so a test has to set its
    // own text again after the last call.
    float WidthOf(std::string text) {
        label.SetText(std::move(text));
        return label.PreferredSize().x;
    }

    // The size of 40 underlies the numbers in the tests: a line is 48 high, and <size=20> is a
    // scale of a half.
    Text& label = Make(R"(<Text fontSize="40"/>)").Get<Text>();
};

TEST_F(Label, TagsVanishAndWhateverIsNoTagStays) {
    // A closing tag without its opening one vanishes too, while unknown names, bad values and an
    // unfinished tag stay as text. In "<<b>>" the tag in the middle goes and "<>" is left. Broken
    // UTF-8 becomes U+FFFD, both for a stray byte and for a character cut off at the end. That
    // literal is split after \xff because the letter b would otherwise be read as a further hex
    // digit.
    const std::pair<std::string, std::string> cases[] = {
        {"<b>Ёж</b> <color=#00ff00>é</color><br><size=50%>x", "Ёж é\nx"},
        {"<align=\"left\"><nobr><mspace=0.45em>1</mspace></nobr></color>", "1"},
        {"5<sprite name=gold>", "5"},
        {"a < b, <3 <<b>>", "a < b, <3 <>"},
        {"<blink><color=nope><size=big><sprite name=nothing><b",
         "<blink><color=nope><size=big><sprite name=nothing><b"},
        {"a\xff"
         "b\xd0",
         "a\ufffdb\ufffd"},
    };
    for (const auto& [text, plain] : cases) {
        label.SetText(text);
        EXPECT_EQ(label.PlainText(), plain);
    }
}

TEST_F(Label, UntrustedTextIsShownLetterForLetter) {
    // Holds a working tag, a lone closing tag and "<lt>", the markup for a "<", so escaping must
    // not touch the text twice.
    const std::string nick = "<size=900><lt></b>";
    for (const bool rich : {true, false}) {
        // Set before SetLiteral, so the text is set anew for either mode; escapes left in when
        // rich is off would show.
        label.rich = rich;
        label.SetLiteral(nick);
        EXPECT_EQ(label.PlainText(), nick);
    }
}

TEST(RichText, ClosingATagBringsBackTheOuterValue) {
    // Yields one entry per character, a to d. Closing the inner colour brings c back to red but
    // leaves it at 20 of 40, a scale of 0.5; d has neither colour nor size of its own.
    const auto text = ParseRichText("<color=#ff0000>a<size=20><color=#0000ff80>b</color>c</size></color>d", 40);
    ASSERT_EQ(text.size(), 4u);
    EXPECT_EQ(text[1].style.color, Color::Parse("#0000ff80"));
    EXPECT_EQ(text[2].style.color, Color::Parse("#f00"));
    EXPECT_EQ(text[2].style.scale, 0.5f);
    EXPECT_EQ(text[3].style.color, std::nullopt);
    EXPECT_EQ(text[3].style.scale, 1);
}

TEST_F(Label, AStartOfSoManyCharactersCountsThemAsTheLabelDoesAndLeavesOutTheTagsAfterIt) {
    struct Case {
        std::string_view text;
        std::size_t most;
        std::string_view start;
    };
    // <br>, <lt> and a sprite count as one character each, other tags as none, so "a<br>b<lt>"
    // makes four. Tags before the last counted character are kept, those after it are left out.
    // The limit counts characters and not bytes: "Ёжи" is three, though six bytes long.
    const Case cases[] = {
        {"<b>Ёжик</b> в тумане", 3, "<b>Ёжи"},
        {"<b>Ёж</b>", 2, "<b>Ёж"},
        {"a<br>b<lt>c", 4, "a<br>b<lt>"},
        {"<color=#f0c35a>5<sprite name=gold></color> gold", 2, "<color=#f0c35a>5<sprite name=gold>"},
        {"a <3 b", 3, "a <"},
        {"short", 100, "short"},
        {"", 5, ""},
        {"anything", 0, ""},
    };
    for (const auto& [text, most, start] : cases) {
        const RichTextStart found = FindRichTextStart(text, most);
        EXPECT_EQ(text.substr(0, found.bytes), start) << text;
        // Fewer than asked for when the text ends first: "short" gives 5 with a limit of 100.
        EXPECT_EQ(found.characters, ParseRichText(start, 32).size()) << text;
    }
}

TEST_F(Label, WidthFollowsKerningAndTags) {
    label.font = Font::Title;
    // Kerning draws A and V together by more than one unit.
    EXPECT_LT(WidthOf("AV"), WidthOf("A") + WidthOf("V") - 1);
    // With mspace the narrow 1 takes the same step as the 8 and the 0, so a running clock doesn't
    // jitter.
    EXPECT_NEAR(WidthOf("<mspace=0.45em>1:11</mspace>"), WidthOf("<mspace=0.45em>8:00</mspace>"), 0.01);
    label.font = Font::Body;
    EXPECT_GT(WidthOf("<b>Gate</b>"), WidthOf("Gate") + 1);
    EXPECT_NEAR(WidthOf("<size=200%>Gate"), 2 * WidthOf("Gate"), 0.01);
    for (const std::string name : {"attack", "health", "boost_health", "gold", "silver"}) {
        EXPECT_NEAR(WidthOf("<sprite name=" + name + ">"), 50, 8) << name;
    }
}

TEST_F(Label, LinesBreakBetweenWordsWhereThatIsAllowed) {
    label.shrink = false;
    // Room for five characters and one unit more, so "xx xx" is the longest of these lines that
    // fits.
    label.Object().size = {WidthOf("xx xx") + 1, 0};
    // Spaces at a line's end open no new line, an empty line counts, and a hyphen allows a break
    // after it. A nobr span and a no-break space both hold the middle pair together, so it gets a
    // line to itself and the text takes three instead of two.
    const std::pair<std::string, int> cases[] = {
        {"xx xx", 1},
        {"xx xx   ", 1},
        {"xx xx xx", 2},
        {"x\n\nx", 3},
        {"xxx-xxx", 2},
        {"xxx xxx xxx", 3},
        {"xx xx xx xx", 2},
        {"xx <nobr>xx xx</nobr> xx", 3},
        {"xx xx\u00a0xx xx", 3},
    };
    for (const auto& [text, lines] : cases) {
        label.SetText(text);
        EXPECT_EQ(label.LineCount(), lines) << text;
        EXPECT_FALSE(label.Overflows()) << text;
        // The line height is 1.2 times the font size, 1.2 * 40 = 48.
        EXPECT_FLOAT_EQ(label.PreferredSize(label.Object().size.x).y, 48.f * float(lines)) << text;
    }
}

TEST_F(Label, ShrinksRatherThanSpillOrSplitAWordAndSaysWhenItCannot) {
    const float width = WidthOf("Marrowgate");
    // A box of exactly the preferred size must not cause any shrinking.
    label.Object().size = label.PreferredSize();
    EXPECT_EQ(label.FittedFontSize(), 40);

    // Three quarters of the width give 40 * 0.75 = 30. The height would allow several lines, but a
    // single word isn't split.
    label.Object().size = {width * 0.75f, 500};
    EXPECT_NEAR(label.FittedFontSize(), 30, 1);
    EXPECT_EQ(label.LineCount(), 1);
    EXPECT_FALSE(label.Overflows());

    // This would need a size of 10, which is below what the label may take.
    label.Object().size = {width / 4, 500};
    EXPECT_TRUE(label.Overflows());
    label.Object().size = {width, 10};
    EXPECT_TRUE(label.Overflows());
    EXPECT_EQ(label.FittedFontSize(), label.minFontSize);
}

// A caption that wraps keeps the air of its inset from its box's sides, as one on a single line has, unless that would
// make it much smaller; one line takes the whole box.
TEST_F(Label, AWrappedCaptionKeepsItsInsetWhereThatCostsItLittleOfItsSize) {
    const float width = WidthOf("Random spells") * 0.7f;
    // Wide enough for either word but not for both, and high enough for two lines of 48 with 2 to
    // spare.
    label.Object().size = {width, 2 * 1.2f * 40 + 2};
    EXPECT_EQ(label.FittedFontSize(), 40);
    EXPECT_EQ(label.LineCount(), 2);
    const Rect box = label.Object().LocalRect();
    const Rect filled = label.TextBounds();
    EXPECT_GT(filled.max.y, box.max.y - 4) << "the two lines fill the box";

    // Set as it would be in a box the inset smaller.
    label.wrapInset = {12, 8, 12, 8};
    // A plain label in the smaller box serves as the measure, so no fitted size has to be written
    // down here.
    Text& smaller = Make(R"(<Text fontSize="40"/>)").Get<Text>();
    smaller.SetText("Random spells");
    smaller.Object().size = label.Object().size - label.wrapInset.Total();
    EXPECT_EQ(label.LineCount(), 2);
    EXPECT_LT(label.FittedFontSize(), 40);
    EXPECT_EQ(label.FittedFontSize(), smaller.FittedFontSize());
    EXPECT_EQ(label.TextBounds(), smaller.TextBounds());
    EXPECT_FALSE(label.Overflows());

    label.SetText("Random");
    EXPECT_EQ(label.FittedFontSize(), 40) << "on one line the inset takes nothing";
    label.SetText("Random spells");
    // Leaves 98 - 60 = 38 of the height for two lines, a font size of about 16 instead of 40, so
    // the inset is given up.
    label.wrapInset = {12, 30, 12, 30};
    EXPECT_EQ(label.FittedFontSize(), 40) << "where the air would halve the letters, they fill the box";
    EXPECT_EQ(label.LineCount(), 2);
}

TEST_F(Label, ANameWithoutRoomEvenAtItsSmallestEndsInAnEllipsisWhereItIsCut) {
    const std::string name = "Ironclad Brotherhood of the Lantern";
    // The width of a wide letter at size 32, scaled down from the measurement at 40.
    const float letter = WidthOf("W") * 32 / 40;
    label.wrap = false;
    label.minFontSize = 32;
    // Holds 16 letters at size 40 and about 20 at the smallest size of 32; the name has 35.
    label.Object().size = {WidthOf("Ironclad Brother"), 60};
    label.SetText(name);
    EXPECT_TRUE(label.Overflows());

    label.ellipsis = true;
    EXPECT_FALSE(label.Overflows());
    EXPECT_TRUE(label.Cut());
    // The cut concerns the drawing; the text itself stays whole.
    EXPECT_EQ(label.PlainText(), name);
    EXPECT_LE(label.TextBounds().Size().x, label.Object().size.x);
    // It keeps as much as has room: a letter more would not fit with the ellipsis.
    EXPECT_GT(label.TextBounds().Size().x, label.Object().size.x - 2 * letter);

    label.SetText("Ironclad");
    EXPECT_FALSE(label.Cut());
    EXPECT_EQ(label.FittedFontSize(), 40);
}

TEST_F(Label, ALongWordBreaksAtASoftHyphenOnlyRatherThanShrinkBelowWhatTheLabelAllowsAndTakesNoRoomElsewhere) {
    // The soft hyphen takes no width, apart from a little kerning that it may interrupt.
    EXPECT_NEAR(WidthOf("Himmels\u00adsturz"), WidthOf("Himmelssturz"), 1);
    const float whole = WidthOf("Himmelssturz"), hyphenated = WidthOf("Himmels-");
    // The size at which the whole word just fits the box, since width grows in step with the font
    // size.
    const float shrunk = 40 * (hyphenated + 1) / whole;
    label.Object().size = {hyphenated + 1, 500};
    label.minFontSize = shrunk / 2;
    // Whole, it fits at a smaller size that the label may take: it shrinks.
    label.SetText("Himmels\u00adsturz");
    EXPECT_NEAR(label.FittedFontSize(), shrunk, 1);
    EXPECT_EQ(label.LineCount(), 1);
    EXPECT_FALSE(label.Overflows());

    // A label that would rather break it than shrink so far breaks it there, at its full size; a word without a soft
    // hyphen still shrinks, and is never split.
    label.hyphenateBelow = shrunk * 1.5f;
    // The threshold is now one and a half times the size that shrinking would give, so the word
    // breaks instead.
    EXPECT_EQ(label.FittedFontSize(), 40);
    EXPECT_EQ(label.LineCount(), 2);
    EXPECT_FALSE(label.Overflows());
    // The wider of the two lines counts, the one with the visible hyphen.
    EXPECT_NEAR(label.PreferredSize(label.Object().size.x).x, hyphenated, 1);
    label.SetText("Himmelssturz");
    EXPECT_NEAR(label.FittedFontSize(), shrunk, 1);
    EXPECT_EQ(label.LineCount(), 1);
    EXPECT_FALSE(label.Overflows());
}

TEST_F(Label, AClickOnACaretPlaceFindsThatPlace) {
    label.Object().size = {200, 400};
    for (const std::string text : {"", "Привет, old friend\n\nWill"}) {
        label.SetText(text);
        // There is one place more than there are characters, the last being behind the text. An
        // empty text has just place 0.
        for (int i = 0; i <= label.CharacterCount(); ++i) EXPECT_EQ(label.CharacterAt(label.CaretRect(i).Center()), i);
        // World y points up: far above and to the left is the start, far below and to the right
        // the end.
        EXPECT_EQ(label.CharacterAt({-999, 999}), 0);
        EXPECT_EQ(label.CharacterAt({999, -999}), label.CharacterCount());
    }
}

TEST_F(Label, AKeyFollowsTheLanguageUntilATextReplacesIt) {
    std::string word = "Play";
    // The source looks word up by reference, so changing the variable and calling Refresh acts as
    // a change of language.
    TextSource::Current().Bind(
        [&](std::string_view key) { return key == "play" ? std::optional(word) : std::nullopt; });
    // A misspelt key is reported when the label is made, not shown as an empty text.
    EXPECT_THROW(Make(R"(<Text key="paly"/>)"), AssetError);

    Text& keyed = Make(R"(<Text key="play"/>)").Get<Text>();
    EXPECT_EQ(keyed.PlainText(), "Play");
    word = "Играть";
    TextSource::Current().Refresh();
    EXPECT_EQ(keyed.PlainText(), "Играть");
    // Even an empty text takes the place of the key's word.
    keyed.SetText("");
    EXPECT_EQ(keyed.PlainText(), "");
}

using DrawnLabel = ScreenTest;

TEST_F(DrawnLabel, StandsWhereItIsAlignedAndAnOutlineWidensIt) {
    Text& label = Make(R"(<Text text="HH" font="bold" fontSize="200" size="1000 600"/>)").Get<Text>();
    Shoot();
    const Rect centred = Ink();
    EXPECT_LT(glm::length(centred.Center()), 6);

    label.outline = 20;
    label.outlineColor = Color::Parse("#f00");
    Shoot();
    // An outline of 20 adds 40 to the width and to the height, as it lies on both sides.
    EXPECT_LT(glm::distance(Ink().Size(), centred.Size() + 40.f), 10);
    // A point 8 units outside the former ink lies well within the outline.
    EXPECT_EQ(At({centred.min.x - 8, 0}), kRed);

    label.align = TextAlign::Right;
    label.valign = VerticalAlign::Top;
    Shoot();
    EXPECT_LT(glm::distance(Ink().max, Vec2(500, 270)), 12);
}

TEST_F(DrawnLabel, ASoftHyphenIsDrawnOnlyWhereTheLineBreaksAtIt) {
    Text& label = Make(R"(<Text fontSize="100" size="1500 600" shrink="false"/>)").Get<Text>();
    const auto inkOf = [&](std::string text) {
        label.SetText(std::move(text));
        Shoot();
        return Ink();
    };
    EXPECT_EQ(inkOf("HHH\u00adHHH"), inkOf("HHHHHH"));
    // Too narrow for the whole word, so it breaks at the soft hyphen and must look just like a
    // typed hyphen and line break.
    label.Object().size = {300, 600};
    EXPECT_EQ(inkOf("HHH\u00adHHH"), inkOf("HHH-\nHHH"));
}

TEST_F(DrawnLabel, HidingCharactersMovesNothing) {
    Text& label = Make(R"(<Text text="HH HH" fontSize="200"/>)").Get<Text>();
    Shoot();
    const Rect whole = Ink();
    label.maxVisibleCharacters = 2;
    Shoot();
    EXPECT_EQ(Ink().min, whole.min);
    // The text is centred, so its second half would lie right of 0. The unchanged left edge shows
    // that the layout still counts the hidden letters.
    EXPECT_LT(Ink().max.x, 0);
}

TEST_F(DrawnLabel, SettlesAfterScalingAndSurvivesTheCacheStartingAfresh) {
    SceneObject& object = Make(R"(<Text text="Gate" fontSize="100" scale="1.2"/>)");
    Shoot();
    const Bitmap before = shot;
    // Ends at the scale of the first picture, so the last picture can be compared with it. The
    // repeated 1.2 gives the text a pass to settle before the still one finds nothing to do.
    for (const float scale : {0.5f, 0.9f, 1.2f, 1.2f}) {
        object.scale = Vec2(scale);
        EXPECT_TRUE(display.Compose());
    }
    EXPECT_FALSE(display.Compose(Painter::Purpose::Still));

    // A large picture's grey form takes a page of the cache for itself.
    for (int i = 0; i < 5; ++i) {
        // Five such pictures in a row push the letters out of the cache, so the last picture needs
        // them drawn afresh.
        auto& picture = Make(R"(<RawImage size="9000" grey="true"/>)").Get<RawImage>();
        picture.texture = std::make_shared<Texture>(Bitmap({2, 1500}));
        display.Compose();
        picture.Object().DestroyNow();
    }
    Shoot();
    EXPECT_TRUE(std::ranges::equal(shot.Pixels(), before.Pixels()));
}

}  // namespace
}  // namespace mg
