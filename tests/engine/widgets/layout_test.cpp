/*
 * Checks where layout groups put their children and what sizes they give them. Objects are built
 * from markup, a frame is stepped or RebuildLayout is called, and Boxes turns the active children
 * into one string to compare.
 */
#include "engine/widgets/layout.hpp"

#include "engine/world_fixture.hpp"

namespace mg {
namespace {

class Layout : public WorldTest {};

// Each active child as "left,top WxH", measured from the parent's upper left corner.
std::string Boxes(const SceneObject& parent) {
    std::string boxes;
    for (const SceneObject* child : parent.Children()) {
        // World y grows upwards, so a child below the parent's top gives a negative y here.
        // Subtracting it from 0 makes it a distance downwards, and prints 0 where a plain minus
        // would print "-0".
        const Vec2 corner = child->WorldBounds().At({0, 1}) - parent.WorldBounds().At({0, 1});
        if (child->Active())
            boxes += fmt::format("{},{} {}x{}; ", corner.x, 0 - corner.y, child->Size().x, child->Size().y);
    }
    return boxes;
}

TEST_F(Layout, GroupsPlaceTheirChildren) {
    const std::string children = R"(
        <Object name="A" size="40 20" pivot="0 1"/><Object name="Off" size="500" active="false"/>
        <Object name="B" size="60 40" anchor="right"/>)";
    // In the first case the children take 40 + 20 + 60 = 120 of 200, so centring starts them at
    // 40; Off is inactive and takes no room. Squeeze cuts the spacing of 500 to the 100 that is
    // left. In the grids, 90 + 20 + 90 = 200 just fits one line, while 91 needs 202 and wraps.
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"(<HorizontalLayout spacing="20"/>)", "40,40 40x20; 100,30 60x40; "},
        {R"(<HorizontalLayout align="bottomRight" padding="1 2 3 4" reverse="true"/>)", "157,76 40x20; 97,56 60x40; "},
        {R"(<HorizontalLayout spacing="500" squeeze="true" align="top"/>)", "0,0 40x20; 140,0 60x40; "},
        {R"(<VerticalLayout align="top" stretch="true" padding="10"/>)", "10,10 180x20; 10,30 180x40; "},
        {R"(<VerticalLayout spacing="5"/><ContentFitter width="true" height="true"/>)", "10,0 40x20; 0,25 60x40; "},
        {R"(<GridLayout cellSize="90 30" spacing="20 5" align="topLeft"/>)", "0,0 90x30; 110,0 90x30; "},
        {R"(<GridLayout cellSize="91 30" spacing="20 5" align="topLeft"/>)", "0,0 91x30; 0,35 91x30; "},
        {R"(<GridLayout cellSize="30" rows="2"/><ContentFitter width="true"/>)", "0,20 30x30; 0,50 30x30; "},
    };
    for (const auto& [group, boxes] : cases) {
        const SceneObject& parent = Make(R"(<Object size="200 100">)" + group + children + "</Object>");
        Step();
        EXPECT_EQ(Boxes(parent), boxes) << group;
    }
}

TEST_F(Layout, FlexibleChildrenShareWhatIsLeftAndIgnoredOnesStay) {
    const SceneObject& row = Make(R"(<HorizontalLayout size="400 10">
        <LayoutElement name="One" flexible="1" size="10"/><Object name="Fixed" size="100 10"/>
        <LayoutElement name="Free" ignoreLayout="true" size="10"/><LayoutElement name="Two" flexible="2" size="10"/>
      </HorizontalLayout>)");
    Step();
    // Fixed keeps 100 of the 400 and the other 300 is shared 1 to 2. Free takes no share and stays
    // centred at (400 - 10) / 2 = 195.
    EXPECT_EQ(Boxes(row), "0,0 100x10; 100,0 100x10; 195,0 10x10; 200,0 200x10; ");
}

// The row takes its size from its parent, and its tall child from the row, so each is measured against the one above.
TEST_F(Layout, AGroupThatFollowsItsParentSizesChildrenAnchoredToBothSides) {
    const SceneObject& frame = Make(R"(<Object size="300 100">
        <HorizontalLayout name="Row" anchor="fill" margin="20 10" spacing="10" reverse="true" stretch="true">
          <LayoutElement name="Tall" flexible="1" anchor="fill-y" size="10 0"/><Object name="Fixed" size="50 30"/>
        </HorizontalLayout>
      </Object>)");
    Step();
    // The margins leave Row 260x80. Reversed, Fixed comes first with 50, and Tall gets 260 - 50 -
    // 10 = 200.
    EXPECT_EQ(Boxes(frame.Child(0)), "60,0 200x80; 0,0 50x80; ");
}

TEST_F(Layout, WidthGoesDownAndWrappedHeightComesUpInOnePassEvenWhileInactive) {
    SceneObject& column = Make(R"(<VerticalLayout size="900 0" stretch="true" active="false">
        <ContentFitter height="true"/>
        <VerticalLayout name="Inner" stretch="true">
          <ContentFitter height="true"/>
          <Text name="Words" text="one two three four five six"><ContentFitter height="true"/></Text>
        </VerticalLayout>
      </VerticalLayout>)");
    RebuildLayout(column);
    const float oneLine = column.Size().y;
    EXPECT_GT(oneLine, 30);

    column.size.x = 150;
    column.SetActive(true);
    Step();
    // One frame has to carry the new width down to the text and its height back up through both
    // fitters; 2.9 asks for about three lines.
    EXPECT_GE(column.Size().y, 2.9f * oneLine);
}

}  // namespace
}  // namespace mg
