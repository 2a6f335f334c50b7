#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/input/hit_test.hpp"
#include "support/game_test.hpp"

namespace mg::flow {
namespace {

class TutorialSpotlight : public GameTest {
protected:
    static void ExpectNear(const Rect& actual, const Rect& expected) {
        for (const auto& [a, e] : {std::pair(actual.min, expected.min), std::pair(actual.max, expected.max)}) {
            EXPECT_NEAR(a.x, e.x, 0.01f);
            EXPECT_NEAR(a.y, e.y, 0.01f);
        }
    }
};

TEST_F(TutorialSpotlight, ItsWindowAndWhatItHoldsFollowTheTargetAndTheSheetCoversAllWithoutOne) {
    SceneObject& goal = Spawn(R"(<Object name="Goal" pos="300 -200" size="120 80"/>)");
    SceneObject& sheet = Spawn(R"(<Use template="tutorial/spotlight" target="Goal" padding="10">
                                    <Object name="Inside" anchor="fill"/>
                                  </Use>)");
    const SceneObject& window = *sheet.FindChild("Window");
    const auto grown = [&] { return Rect{goal.WorldBounds().min - 10.f, goal.WorldBounds().max + 10.f}; };

    Step();
    ExpectNear(window.WorldBounds(), grown());
    EXPECT_TRUE(sheet.FindChild("Above")->WorldBounds().Contains(goal.WorldPosition() + Vec2{0, 60}));
    EXPECT_TRUE(sheet.FindChild("Left")->WorldBounds().Contains(goal.WorldPosition() - Vec2{80, 0}));
    EXPECT_FALSE(sheet.FindChild("Right")->WorldBounds().Contains(goal.WorldPosition()));

    goal.position += Vec2{-500, 120};
    Step();
    ExpectNear(window.WorldBounds(), grown());
    ExpectNear(sheet.FindChild("Inside")->WorldBounds(), grown());

    SceneObject& feet = Spawn(R"(<Object name="Feet" pos="-400 100"/>)");
    SceneObject& unit = Spawn(R"(<Use template="tutorial/spotlight" target="Feet" minSize="200 300" offset="0 150"/>)");
    Step();
    ExpectNear(unit.FindChild("Window")->WorldBounds(), Rect::Around(feet.WorldPosition() + Vec2{0, 150}, {200, 300}));

    goal.SetActive(false);
    Step();
    EXPECT_EQ(window.Size(), Vec2{0});
}

// A place on the board with its unit's numbers beside it, and a neighbour's: a badge that the window would cut is taken
// in whole, its own or the neighbour's, one clear of the window stays out, and a hidden one counts for nothing.
TEST_F(TutorialSpotlight, ItsWindowTakesABadgeInWholeOrNotAtAll) {
    Spawn(R"(<Object name="Side">
               <Object name="Place" pos="0 0"><Object name="HealthBadge" pos="110 20" size="60 60"/></Object>
               <Object name="Neighbour" pos="0 300">
                 <Object name="AttackBadge" pos="-90 -110" size="60 60"/>
                 <Object name="HealthBadge" pos="400 -110" size="60 60"/>
               </Object>
               <Object name="Hidden" pos="0 0"><Object name="AttackBadge" pos="-110 0" size="60 60" active="false"/></Object>
             </Object>)");
    SceneObject& sheet = Spawn(R"(<Use template="tutorial/spotlight" target="Side/Place" minSize="200 300"
                                       offset="0 100" padding="0" whole="AttackBadge, HealthBadge"/>)");
    Step();
    const Rect window = sheet.FindChild("Window")->WorldBounds();
    ExpectNear(window, Rect{{-120, -50}, {140, 250}});
}

// A list that runs on below its mask is opened only where the mask shows it, and a long one only at its top; a target
// that the mask hides altogether opens nothing.
TEST_F(TutorialSpotlight, ItsWindowKeepsToWhatTheTargetsMaskShowsAndToTheTopOfALongList) {
    SceneObject& view = Spawn(R"(<Mask name="View" pos="0 0" size="600 400">
                                   <Object name="Rows" anchor="top" pivot="0.5 1" size="600 1000"/>
                                 </Mask>)");
    SceneObject& sheet = Spawn(R"(<Use template="tutorial/spotlight" target="View/Rows" padding="0"/>)");
    SceneObject& top = Spawn(R"(<Use template="tutorial/spotlight" target="View/Rows" padding="0" maxHeight="150"/>)");
    Step();
    const Rect shown = view.WorldBounds();
    ExpectNear(sheet.FindChild("Window")->WorldBounds(), shown);
    ExpectNear(top.FindChild("Window")->WorldBounds(), Rect{{shown.min.x, shown.max.y - 150}, shown.max});

    view.FindChild("Rows")->position += Vec2{0, 1500};
    Step();
    EXPECT_EQ(sheet.FindChild("Window")->Size(), Vec2{0});
}

// The hand taps from above, from below where the top of the screen leaves it no room, and from below when asked.
TEST_F(TutorialSpotlight, ItsHandTapsFromAboveUnlessTheTopLeavesNoRoomOrTheStepAsksForBelow) {
    Spawn(R"(<Object name="Middle" size="120 80"/>)");
    Spawn(R"(<Object name="Top" anchor="top" pos="0 -50" size="120 80"/>)");
    const struct {
        const char* target;
        bool fromBelow;
        bool below;
    } cases[] = {{"Middle", false, false}, {"Top", false, true}, {"Middle", true, true}};
    for (const auto& [target, fromBelow, below] : cases) {
        SceneObject& sheet = Spawn(fmt::format(R"(<Use template="tutorial/spotlight" target="{}" fromBelow="{}"/>)",
                                               target, fromBelow ? "true" : "false"));
        Step();
        const Rect window = sheet.FindChild("Window")->WorldBounds();
        const Rect hand = sheet.FindChild("Window/Pointer/Hand")->WorldBounds();
        EXPECT_EQ(hand.Center().y < window.min.y, below) << target << " " << fromBelow;
        EXPECT_EQ(hand.Center().y > window.max.y, !below) << target << " " << fromBelow;
        EXPECT_TRUE(World::Current().Root().WorldBounds().Contains(hand.Center())) << target;
        sheet.DestroyNow();
    }
}

// A hand over the words above its target, such as a screen's title, taps from below instead, unless words lie there too.
TEST_F(TutorialSpotlight, ItsHandTapsFromBelowRatherThanLieOverTheWordsAboveItsTarget) {
    Spawn(R"(<Object name="Middle" size="120 80"/>)");
    Spawn(R"(<Text name="Title" text="Store" pos="0 120" size="400 60"/>)");
    SceneObject& sheet = Spawn(R"(<Use template="tutorial/spotlight" target="Middle"/>)");
    const auto handIsBelow = [&] {
        Step();
        const Rect window = sheet.FindChild("Window")->WorldBounds();
        return sheet.FindChild("Window/Pointer/Hand")->WorldBounds().Center().y < window.min.y;
    };
    EXPECT_TRUE(handIsBelow());
    Spawn(R"(<Text name="Caption" text="Choose one" pos="0 -120" size="400 60"/>)");
    EXPECT_FALSE(handIsBelow());
}

// A unit's window on the board also lies over the edge of its neighbour, which it lets the pointer reach only when it
// is not asked to open onto the unit alone; around the window the sheet stops the pointer either way.
TEST_F(TutorialSpotlight, AWindowForItsTargetAloneKeepsThePointerFromANeighbourThatItLiesOver) {
    Spawn(R"(<Object name="Field">
               <Object name="Place 1" pos="0 0"><Image name="Knight" size="100 200"/></Object>
               <Object name="Place 2" pos="80 0"><Image name="Golem" size="100 200"/></Object>
             </Object>)");
    const Vec2 knight{0, 0}, golemsEdge{60, 0}, bareWindow{-80, 0}, sheet{140, 0};
    for (const bool onlyTarget : {false, true}) {
        SceneObject& spot = Spawn(fmt::format(
            R"(<Use template="tutorial/spotlight" target="Field/Place 1" minSize="200 200" onlyTarget="{}"/>)",
            onlyTarget));
        Step();
        const auto hit = [](Vec2 point) { return HitTest(point) ? HitTest(point)->name : "nothing"; };
        EXPECT_EQ(hit(knight), "Knight");
        EXPECT_EQ(hit(golemsEdge), onlyTarget ? "Window" : "Golem");
        EXPECT_EQ(hit(bareWindow), "nothing");
        EXPECT_EQ(hit(sheet), "Right");
        spot.Destroy();
        Step();
    }
}

// A control that another may stand in for: the first of them that is on screen.
TEST_F(TutorialSpotlight, ItsWindowTakesTheFirstOfItsTargetsThatIsOnScreen) {
    SceneObject& hidden = Spawn(R"(<Object name="Hidden" pos="-300 0" size="100 60" active="false"/>)");
    const Rect other = Spawn(R"(<Object name="Other" pos="300 0" size="140 80"/>)").WorldBounds();
    SceneObject& sheet =
        Spawn(R"(<Use template="tutorial/spotlight" target="Missing, Hidden, Other" padding="0"/>)");
    Step();
    EXPECT_EQ(sheet.FindChild("Window")->WorldBounds(), other);
    hidden.SetActive(true);
    Step();
    EXPECT_EQ(sheet.FindChild("Window")->WorldBounds(), hidden.WorldBounds());
}

// Where another control lies close above the target, the finger comes down on a corner of the target itself.
TEST_F(TutorialSpotlight, ItsHandComesDownWhereTheStepAsks) {
    Spawn(R"(<Object name="Middle" size="200 80"/>)");
    SceneObject& sheet = Spawn(R"(<Use template="tutorial/spotlight" target="Middle" pointerAt="0.8 0.25"/>)");
    Step();
    const Rect window = sheet.FindChild("Window")->WorldBounds();
    const Rect hand = sheet.FindChild("Window/Pointer/Hand")->WorldBounds();
    EXPECT_NEAR(hand.Center().x, window.min.x + 0.8f * window.Size().x, 1);
    EXPECT_NEAR(hand.min.y, window.min.y + 0.25f * window.Size().y, 10) << "the finger, a little above that point";
    EXPECT_GT(hand.Center().y, window.min.y + 0.25f * window.Size().y) << "the hand above it";
}

}  // namespace
}  // namespace mg::flow
