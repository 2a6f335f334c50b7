// The driver's look at whether a screen can be read: labels and badges clear of one another and of the buttons, and
// numbers that no glow washes out. Each case is a small screen on a dark ground.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "drive/legibility.hpp"
#include "support/game_test.hpp"

namespace mg::ui {
namespace {

struct Case {
    std::string content;
    std::string found;  // a part of the fault, or empty for none
};

class Legibility : public GameTest {
protected:
    void Expect(const Case& each) {
        const std::string faults = FaultsOf(each.content);
        if (each.found.empty()) {
            EXPECT_EQ(faults, "") << each.content;
        } else {
            EXPECT_THAT(faults, testing::HasSubstr(each.found)) << each.content;
        }
    }

    // What the check says of the content, laid over a plain ground with a button at the lower left.
    std::string FaultsOf(const std::string& content) {
        SceneObject& screen = Spawn(fmt::format(R"(
            <Object anchor="fill">
              <OrderScope/>
              <Image name="Ground" anchor="fill" color="#1d1830"/>
              <Use template="kit/button" name="Go" text="Go on" anchor="bottom-left" pos="100 100" size="300 110"/>
              {}
            </Object>)",
                                                content));
        Step(2);
        const std::string faults = fmt::format("{}", fmt::join(drive::LegibilityFaults(), "; "));
        screen.DestroyNow();
        Step();
        return faults;
    }
};

// A number on its little round plate.
std::string Badge(const char* name, const char* position) {
    return fmt::format(R"(<Image name="{}" sprite="ui/disc" color="#2a2342" anchor="bottom-left" pos="{}" size="60">
                            <Text name="Value" style="number" text="7" fontSize="34" anchor="fill"/>
                          </Image>)",
                       name, position);
}

// Words on a framed panel, kept off its frame by this margin.
std::string OnPanel(int margin, const std::string& over = "") {
    return fmt::format(R"(<Image name="Plate" style="panel" pos="0 200" size="700 200">
                            <Text name="Words" style="body" text="Shields an ally" fontSize="44" align="left"
                                  valign="top" anchor="fill" margin="{}"/>
                            {}
                          </Image>)",
                       margin, over);
}

// A card that takes taps, with its words across the middle.
std::string Card(const std::string& parts) {
    return fmt::format(R"(<Collider name="Card" pos="0 300" size="400 300">
                            <PointerHandler/>
                            <Text name="Words" style="body" text="Shields an ally" size="360 60"/>
                            {}
                          </Collider>)",
                       parts);
}

TEST_F(Legibility, LabelsAndBadgesOnTopOfOneAnotherOrOfAButtonAreFound) {
    const std::string words = R"(<Text name="First" style="body" text="Shields an ally" pos="0 200" size="600 60"/>)";
    const Case cases[] = {
        {words + R"(<Text name="Second" style="body" text="Costs two mana" pos="0 100" size="600 60"/>)", ""},
        {words + R"(<Text name="Second" style="body" text="Costs two mana" pos="40 210" size="600 60"/>)",
         "/Second \"Costs two mana\" are drawn over one another"},
        // The plate of the badge reaches the button, though its number stays clear of it.
        {Badge("Badge", "390 150"), "Badge/Value \"7\" runs into"},
        {Badge("Badge", "480 150"), ""},
        // The parts of one card may tuck their plates under one another, but not lie over its words.
        {Card(Badge("Cost", "0 0") + Badge("Level", "50 0")), ""},
        {Card(Badge("Level", "170 120")), "/Words \"Shields an ally\" and "},
        // A marker of something else, drawn over a corner of the button, reads as the button's own.
        {R"(<Image name="Marker" sprite="ui/disc" anchor="bottom-left" pos="320 130" size="80"/>)",
         "/Go lies partly under"},
        // A hint's panel over the button carries its own words.
        {R"(<Image name="Hint" style="panel" anchor="bottom-left" pos="150 120" size="520 140" order="5">
              <Text name="Words" style="body" text="Tap to go on" anchor="fill" margin="24"/>
            </Image>)",
         ""},
        // A panel drawn later across half of the words hides part of them.
        {words + R"(<Image name="Flag" style="panel" pos="200 200" size="300 120"/>)",
         "\"Shields an ally\" is partly under"},
        // Under the veil of a popup, the screen below is out of play.
        {words + R"(<Image name="Veil" anchor="fill" color="night/0.7"/>)", ""},
        // A tutorial's dimming sheet, whose edge runs across the words, leaves them readable.
        {words + R"(<Image name="Sheet" color="night/0.55" pos="200 200" size="300 120"/>)", ""},
    };
    for (const Case& each : cases) Expect(each);
}

TEST_F(Legibility, WordsThatLeaveTheirPanelOrAreCutOffAreFound) {
    const std::string name = R"(<Mask name="Box" pos="0 200" size="240 60">
                                  <Text name="Name" style="body" text="Ironclad Brotherhood of the Lantern"
                                        wrap="false" shrink="false" anchor="fill" {}/>
                                </Mask>)";
    const Case cases[] = {
        {OnPanel(40), ""},
        // The letters stand on the panel's frame, though they fit their own box.
        {OnPanel(4), "/Words \"Shields an ally\" runs onto the frame of"},
        // A veil over an award out of reach dims it, but leaves it to be read.
        {OnPanel(4, R"(<Image name="Veil" anchor="fill" margin="12" color="night/0.55"/>)"),
         "/Words \"Shields an ally\" runs onto the frame of"},
        // A name that a mask cuts shows only a part of itself; one that ends in an ellipsis says so.
        {fmt::format(fmt::runtime(name), ""), "\"Ironclad Brotherhood of the Lantern\" is cut off at the edge of a mask"},
        {fmt::format(fmt::runtime(name), R"(ellipsis="true")"), ""},
        {R"(<Text name="Far" style="body" text="Half out of sight" anchor="left" pos="-300 200" size="600 60"/>)",
         "\"Half out of sight\" is cut off at the edge of the screen"},
    };
    for (const Case& each : cases) Expect(each);
}

TEST_F(Legibility, ANumberUnderABrightGlowIsWashedOutButOneDrawnAboveItIsNot) {
    const std::string number = R"(<Text name="Health" style="number" text="45" fontSize="44" outline="4" pos="0 0"
                                          size="120 70" order="2"/>)";
    const auto glow = [](int order) {
        return fmt::format(R"(<Image name="Ward" style="glow" size="500" color="#f0c35a" order="{}"/>
                              <Image name="Ward2" style="glow" size="400" color="#fff3c0" order="{}"/>)",
                           order, order);
    };
    EXPECT_THAT(FaultsOf(number + glow(4)), testing::HasSubstr("\"45\" is washed out by the glow of"));
    EXPECT_EQ(FaultsOf(number + glow(1)), "");
}

TEST_F(Legibility, ALabelTooLikeItsGroundIsFound) {
    EXPECT_THAT(FaultsOf(R"(<Text name="Faint" style="body" text="Barely there" color="#2c2744" size="600 60"/>)"),
                testing::HasSubstr("\"Barely there\" can hardly be read"));
    EXPECT_EQ(FaultsOf(R"(<Text name="Plain" style="body" text="Easily read" size="600 60"/>)"), "");
}

}  // namespace
}  // namespace mg::ui
