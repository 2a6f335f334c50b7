#include <gmock/gmock.h>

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

}  // namespace
}  // namespace mg::flow
