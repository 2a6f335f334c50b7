/*
 * Runs the real baker as a separate process over small inputs and checks the files it leaves. Each
 * test writes sources under "in", calls Run, and then reads indexes, pixels or texts from "out".
 * Run gives an empty string on success, so tests assert that before they read any output. Both
 * folders last for the whole test, so a second Run shows how the baker treats output that is
 * already there.
 */
#include <cstdlib>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "bake/image.hpp"
#include "engine/temporary_folder.hpp"

namespace mg::bake {
namespace {

using nlohmann::json;
using testing::HasSubstr;
using Pixel = Image::Pixel;

constexpr Pixel kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

class Bake : public testing::Test {
protected:
    // The drawing is 40 by 40 units. The content starts on the second line of the file, after the
    // root tag, and the expected positions of mistakes count on that.
    static std::string Svg(std::string_view attributes, std::string_view content) {
        return fmt::format("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 40 40' {}>\n{}</svg>", attributes,
                           content);
    }

    void Write(const std::string& name, std::string_view content) { folder.Write("in/" + name, content); }

    // The baker's complaint, or nothing.
    std::string Run() {
        // The command changes into the test's folder first, so in, out and errors are relative to
        // it. Standard error goes to a file because std::system returns only a status.
        const std::string command =
            fmt::format("cd '{}' && MG_BAKE_CACHE= '{}' in out 2>errors", folder.Path().string(), MG_BAKER);
        // The prefix keeps a failure apart from success even if the baker wrote nothing to
        // standard error.
        return std::system(command.c_str()) == 0 ? "" : "failed: " + folder.Read("errors");
    }

    json Index(std::string_view name) { return json::parse(folder.Read(fmt::format("out/art/{}.json", name))); }

    // A pixel of the atlas, counted from a sprite's upper left corner.
    Pixel PixelOf(const json& index, const char* name, int x, int y) {
        // The index names the page by number and the rectangle by its corner on that page. Offsets
        // are not checked against the sprite's size, so -1 reads the pixel just outside it.
        const json& sprite = index["sprites"].at(name);
        const std::string page = index["pages"][sprite["page"].get<size_t>()]["file"];
        return Image::Load(folder / "out" / page).At(int(sprite["rect"][0]) + x, int(sprite["rect"][1]) + y);
    }

    test::TemporaryFolder folder;
};

// The gradient "blood" lives in the palette file and takes its single red stop from "stops", so
// the sheet can use it without defining it. The rect is moved to 10..20 of the sheet, and the
// sprite cuts 10..30, which leaves its left half red and its right half empty.
TEST_F(Bake, CutsASheetIntoSpritesThatFilterCleanly) {
    Write("art/_palette.svg", Svg("", R"(<defs><linearGradient id="stops"><stop stop-color="red"/></linearGradient>
                                               <linearGradient id="blood" href="#stops"/></defs>)"));
    Write("art/ui/sheet.svg", Svg("", R"~(
        <g transform="translate(10 0)">
          <rect id="half" data-sprite="10 0 20 10" data-border="1 2 3 4" width="10" height="10" fill="url(#blood)"/>
        </g>
        <rect id="cover" data-sprite="0 0 40 40" width="40" height="40" fill="blue"/>)~"));
    Write("art/ui/painting.svg", Svg("width='800' height='800'", "<rect width='40' height='40' fill='blue'/>"));
    ASSERT_EQ(Run(), "");

    const json index = Index("ui"), half = index["sprites"]["half"];
    EXPECT_EQ(half["size"], json({20, 10}));
    EXPECT_EQ(half["border"], json({1, 2, 3, 4}));
    EXPECT_EQ(PixelOf(index, "half", 9, 5), kRed);
    EXPECT_EQ(PixelOf(index, "half", -1, -1), kRed) << "the edge is repeated outwards";
    // The pixel is fully transparent yet red: filtering between columns 9 and 10 then mixes red
    // with red and leaves no dark fringe. It also shows that a sprite is drawn alone, as "cover"
    // lies over the same spot in the sheet.
    EXPECT_EQ(PixelOf(index, "half", 10, 5), (Pixel{255, 0, 0, 0})) << "colour bleeds into what is transparent";
    EXPECT_EQ(PixelOf(index, "cover", 15, 5), kBlue);
    EXPECT_EQ(index["sprites"]["cover"]["page"], half["page"]);
    // A drawing with no data-sprite becomes one sprite named after its file. This one gets a page
    // of exactly its own size.
    EXPECT_EQ(index["pages"][index["sprites"]["painting"]["page"].get<size_t>()]["size"], json({800, 800}));
}

// The horn exists only in skin 1, the body changes colour between skins, and the Muzzle has a
// pivot but no drawing.
TEST_F(Bake, CutsAFigureIntoTrimmedPartsForEachSkin) {
    Write("art/figures/Imp.svg", Svg("data-origin='20 40' data-rig='biped'", R"(
        <style>.hide{fill:red}</style><style data-skin="1">.hide{fill:blue}</style>
        <g id="horn" data-pivot="20 10" data-parent="body" data-skins="1"><rect x="18" width="4" height="10"/></g>
        <g id="body" data-pivot="20 30"><rect class="hide" x="10" y="10" width="20" height="20"/></g>
        <g id="Muzzle" data-pivot="35 20" data-parent="body"/>)"));
    ASSERT_EQ(Run(), "");

    // Pivots are measured from the origin with y upwards: the horn's 20 10 against the origin 20
    // 40 gives 0, 30. Parents are indexes into this same list, and a parent may come after its
    // child. Each part has one sprite name for each skin, empty where nothing is drawn.
    const json index = Index("figures/Imp");
    EXPECT_EQ(index["parts"], json::parse(R"([
        {"name": "horn", "parent": 1, "pivot": [0, 30], "sprites": ["", "horn@1"]},
        {"name": "body", "parent": -1, "pivot": [0, 10], "sprites": ["body", "body@1"]},
        {"name": "Muzzle", "parent": 1, "pivot": [15, 20], "sprites": ["", ""]}])"));
    // The square of 20 is trimmed out of the drawing with one pixel of margin on each side, hence
    // 22.
    EXPECT_EQ(index["sprites"]["body"]["size"], json({22, 22}));
    // The pivot at y 30 is the lower edge of the square, one margin pixel above the bottom of the
    // sprite, hence 1/22.
    EXPECT_NEAR(index["sprites"]["body"]["pivot"][1], 1.0 / 22, 1e-5);
    EXPECT_EQ(PixelOf(index, "body", 5, 5), kRed);
    EXPECT_EQ(PixelOf(index, "body@1", 5, 5), kBlue);
}

// The club would cover the whole drawing in black if it were not kept out of the portrait. The
// figures' palette paints .hide red, and "other" in the units folder has the same class but must
// stay blue.
TEST_F(Bake, APortraitFollowsItsFigureAndKeepsItsFoldersStylesToItself) {
    const auto drawImp = [&](std::string_view square) {
        Write("art/figures/Imp.svg", Svg(fmt::format("data-origin='20 40' data-portrait='{}'", square), R"(
            <style data-skin="1">.hide{fill:blue}</style>
            <g id="head" data-pivot="0 0"><rect class="hide" x="10" y="10" width="10" height="10"/></g>
            <g id="club" data-pivot="0 0" data-in-portrait="false"><rect width="40" height="40"/></g>)"));
    };
    drawImp("10 10 10");
    Write("art/figures/_palette.svg", Svg("", "<style>.hide{fill:red}</style>"));
    Write("art/units/sheet.svg", Svg("", R"(
        <image id="plain" data-sprite="0 0 40 40" width="40" height="40" data-portrait-of="../figures/Imp.svg"/>
        <image id="second" data-sprite="0 0 40 40" width="40" height="40" data-portrait-of="../figures/Imp.svg"
               data-portrait-skin="1"/>
        <rect id="other" data-sprite="0 0 40 40" width="40" height="40" class="hide" fill="blue"/>)"));
    ASSERT_EQ(Run(), "");
    // The portrait's square of 10 is stretched over 40 pixels, so pixel 35 falls at about 10 +
    // 8.75 = 18.75, inside the head that ends at 20.
    EXPECT_EQ(PixelOf(Index("units"), "plain", 35, 35), kRed);
    EXPECT_EQ(PixelOf(Index("units"), "second", 35, 35), kBlue);
    EXPECT_EQ(PixelOf(Index("units"), "other", 35, 35), kBlue);

    // With a square of 20, pixel 35 falls at about 27.5, past the head. Only the figure has
    // changed, so the units sheet must be baked again because of what it refers to.
    drawImp("10 10 20");
    ASSERT_EQ(Run(), "");
    EXPECT_NE(PixelOf(Index("units"), "plain", 35, 35), kRed);
}

// Covers a comment, Windows line ends and a value continued over two lines. German translates one
// key of three, and Spanish has no folder at all.
TEST_F(Bake, JoinsTextsAndFillsGapsFromEnglish) {
    Write("Localization/en/shop.properties", "# The shop\r\nbuy = Buy\r\nlong=one \\\r\n   two\r\n");
    Write("Localization/en/lobby.properties", "play=Play");
    Write("Localization/de/shop.properties", "buy:Kaufen\n");
    ASSERT_EQ(Run(), "");

    // Each line keeps the separator of the file it came from, and the missing keys are filled in
    // with their English text.
    EXPECT_EQ(folder.Read("out/Localization/localizedText_de"), "buy:Kaufen\nlong=one two\nplay=Play\n");
    EXPECT_EQ(folder.Read("out/Localization/localizedText_es"), "buy = Buy\nlong=one two\nplay=Play\n");
}

TEST_F(Bake, FollowsChangesAndRemovalsAndLeavesTheRest) {
    Write("windows/Old.xml", "old");
    Write("server/cards.json", "1");
    Write("art/kept/dot.svg", Svg("", "<circle r='9'/>"));
    Write("art/edited/dot.svg", Svg("", "<rect width='9' height='9' fill='red'/>"));
    ASSERT_EQ(Run(), "");
    // Taken before the second run, so that an equal time at the end proves the untouched atlas was
    // not written again.
    const auto bakedAt = last_write_time(folder / "out/art/kept.0.png");

    remove_all(folder / "in/windows");
    Write("server/cards.json", "2");
    Write("art/edited/dot.svg", Svg("", "<rect width='9' height='9' fill='blue'/>"));
    ASSERT_EQ(Run(), "");

    // A source folder that is gone must take its baked counterpart with it.
    EXPECT_FALSE(exists(folder / "out/windows"));
    EXPECT_EQ(folder.Read("out/server/cards.json"), "2");
    EXPECT_EQ(PixelOf(Index("edited"), "dot", 1, 1), kBlue);
    EXPECT_EQ(last_write_time(folder / "out/art/kept.0.png"), bakedAt);
}

TEST_F(Bake, NamesTheFileAndLineOfAMistake) {
    const struct {
        std::string file, content, complaint;
    } cases[] = {
        {"art/ui/a.svg", Svg("", "<g></b>"), "a.svg:2: "},
        {"art/ui/a.svg", Svg("", "<g id='x' data-sprite='0 0 9'/>"), "a.svg:2: data-sprite takes 4 numbers"},
        {"art/ui/a.svg", Svg("data-border='30 0 30 0'", ""), "a.svg:1: its borders overlap"},
        {"art/figures/A.svg", Svg("data-origin='0 0'", "<g id='a' data-pivot='0 0' data-parent='b'/>"),
         "A.svg:2: no part \"b\""},
        {"art/figures/A.svg", Svg("data-origin='0 0'", "<g id='a' data-pivot='0 0' data-parent='a'/>"),
         "A.svg:2: its parents form a cycle"},
        {"Localization/en/a.properties", "ok=OK\n\nok = Fine", "a.properties:3: \"ok\" is already defined at"},
        {"sounds/a.xml", "<R>\n<Sound name='a'><kazoo>A4</kazoo></Sound></R>", "a.xml:2: unknown instrument kazoo"},
        {"sounds/a.xml", "<R><Sound name='a'>\n<beep bar='3'>A4:2 | A4</beep></Sound></R>", "a.xml:2: a bar line"},
    };
    // Stays in place for all the cases, so that "beep" is a known instrument and "kazoo" is not.
    Write("sounds/_instruments.xml", "<R><Instrument name='beep'><Sine/></Instrument></R>");
    for (const auto& [file, content, complaint] : cases) {
        Write(file, content);
        EXPECT_THAT(Run(), HasSubstr(complaint));
        // The broken file is removed before the next case, or its complaint could turn up in place
        // of the expected one.
        remove(folder / "in" / file);
    }
}

}  // namespace
}  // namespace mg::bake
