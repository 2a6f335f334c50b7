/*
 * Drives a scroll view with pointer and wheel input and reads back its content's position. The
 * content is 2200 tall in a view of 200, so position.y runs from 0 at the top to 2000 at the end.
 */
#include "engine/widgets/scroll_view.hpp"

#include "engine/input/input_fixture.hpp"

namespace mg {
namespace {

class Scrolling : public InputTest {
protected:
    void Flick() {
        // The pointer also moves sideways, from -70 to 90, so that a list that scrolls one way can
        // be seen to ignore it.
        PressAt({0, -90});
        for (float y = -70; y <= 90; y += 20) MoveTo({y, y});
        Release();
    }

    // The references below are bound in the order of declaration, so the object has to come first.
    SceneObject& object = Make(R"(<Image size="200">
        <ScrollView content="Content"/>
        <Object name="Content" anchor="fill-top" size="0 2200"/>
        <Image name="Bar" pos="150 0" size="20 200"><Scrollbar view=".." thumb="Thumb"/><Object name="Thumb" anchor="fill"/></Image>
      </Image>)");
    ScrollView& view = object.Get<ScrollView>();
    Vec2& position = view.content->position;
};

TEST_F(Scrolling, AFlickCoastsAlongTheOneAxisAndComesToRest) {
    Flick();
    const float released = position.y;
    Pass(3);
    EXPECT_GT(position.y, released + 100);
    EXPECT_EQ(position.x, 0);
    EXPECT_EQ(view.velocity, Vec2(0));
}

TEST_F(Scrolling, APressCatchesACoastingList) {
    Flick();
    PressAt({0, 0});
    const float caught = position.y;
    Pass(1);
    EXPECT_EQ(position.y, caught);
}

TEST_F(Scrolling, AnElasticListGivesAtItsEndAndAClampedOneDoesNot) {
    for (const auto movement : {ScrollView::Movement::Elastic, ScrollView::Movement::Clamped}) {
        view.movement = movement;
        PressAt({0, 90});
        MoveTo({0, 70});
        // This pulls the list far past its top. The elastic one follows, but by less than the
        // view's height.
        MoveTo({0, -900});
        EXPECT_EQ(position.y < 0, movement == ScrollView::Movement::Elastic);
        EXPECT_GT(position.y, -200);
        Release();
        Pass(2);
        EXPECT_NEAR(position.y, 0, 0.01);
    }
}

TEST_F(Scrolling, TheWheelTheBarAndTheNormalizedPositionAgree) {
    view.SetNormalizedPosition({0.5f, 0.25f});
    // Normalized y is 1 at the top and 0 at the end: (1 - 0.25) * 2000 = 1500. The x of 0.5 has no
    // effect, as the content is no wider than the view.
    EXPECT_EQ(position, Vec2(0, 1500));

    MoveTo({0, 0});
    Send(Input::Wheel{{0, 2}});
    Pass(1);
    EXPECT_NEAR(position.y, 1500 - 2 * view.wheelStep, 0.1);
    Send(Input::Wheel{{0, -50}});
    Pass(1);
    EXPECT_NEAR(view.NormalizedPosition().y, 0, 1e-4);

    PressAt({150, -76});
    MoveTo({150, 0});
    // The bar is 200 tall and centred on 0, so a drag to its middle means half way.
    EXPECT_NEAR(view.NormalizedPosition().y, 0.5, 1e-3);
}

TEST_F(Scrolling, ContentThatShrinksToFitReturnsToItsPivotsSideAndLosesTheBar) {
    view.SetNormalizedPosition({0, 0});
    view.content->size.y = 50;
    Pass(2);
    EXPECT_NEAR(position.y, 0, 0.01);
    EXPECT_FALSE(object.FindChild("Thumb")->Active());
}

}  // namespace
}  // namespace mg
