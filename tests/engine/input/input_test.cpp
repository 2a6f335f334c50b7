/*
 * Feeds synthetic pointer and key reports to the input and checks what lies under the pointer and
 * who hears about it. Hit tests ask about points directly; gesture tests put spy components on
 * scene objects, and these write to one shared log, so that the order of calls between objects is
 * checked too. Sending a report also steps the world, so its effects are in the log when the call
 * returns.
 */
#include "engine/input/collider.hpp"
#include "engine/input/hit_test.hpp"
#include "engine/input/input_fixture.hpp"

namespace mg {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Heard = std::vector<std::string>;

struct Spy : Component {
    explicit Spy(Heard& log) : heard(log) {}
    void Note(std::string_view what) { heard.push_back(fmt::format("{} {}", Object().name, what)); }
    Heard& heard;
};

struct Presses : Spy, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    using Spy::Spy;
    void OnPointerDown(const PointerEvent&) override { Note("down"); }
    void OnPointerUp(const PointerEvent&) override { Note("up"); }
    void OnPointerClick(const PointerEvent&) override { Note("click"); }
};

struct Drags : Spy, IDragHandler {
    using Spy::Spy;
    void OnBeginDrag(const PointerEvent&) override { Note("begin"); }
    void OnDrag(const PointerEvent&) override { Note("drag"); }
    void OnEndDrag(const PointerEvent&) override { Note("end"); }
};

struct Drops : Spy, IDropHandler {
    using Spy::Spy;
    void OnDrop(const PointerEvent& event) override { Note("gets " + event.dragged->name); }
};

struct Hovers : Spy, IHoverHandler {
    using Spy::Spy;
    void OnPointerEnter(const PointerEvent&) override { Note("enter"); }
    void OnPointerExit(const PointerEvent&) override { Note("exit"); }
};

class Pointer : public InputTest {
protected:
    // Empties the log as it hands it over, so the next check sees just what came since.
    Heard Take() { return std::exchange(heard, {}); }

    Heard heard;
    SceneObject& scene = Make(R"(<Object>
        <Image name="List" size="400">
          <Image name="Card" size="200"><Image name="Art" size="100"/></Image>
        </Image>
        <Image name="Slot" pos="500 0" size="200"/>
      </Object>)");
    SceneObject& list = *scene.FindChild("List");
    SceneObject& card = *scene.FindChild("Card");
    SceneObject& slot = *scene.FindChild("Slot");
};

class Hits : public InputTest {};

TEST_F(Hits, TheTopmostThingThatStopsThePointerWins) {
    Make(R"(<Object>
        <Image name="Raised" pos="-800 0" size="100" order="1"/>
        <Image name="Back" size="1920 1080"/>
        <Image name="Turned" pos="-500 0" size="200 20" rotation="90"/>
        <Mask name="Window" size="100"><Image name="Clipped" size="300"/></Mask>
        <Group name="Ghost" blocksPointer="false"><Image name="Haunt" pos="300 0" size="100"/></Group>
        <Image name="Off" pos="500 0" size="100" active="false"/>
        <Image name="Collapsed" pos="500 200" size="100" scale="0"/>
        <Collider name="Round" shape="ellipse" pos="700 0" size="100"/>
      </Object>)");
    // Turned is 200 by 20 but rotated by 90 degrees, so it covers y from -100 to 100: (-500, 90)
    // hits it and (-590, 0) does not. The mask cuts Clipped from 150 to 50 on each side, so x = 40
    // hits and 100 misses. Round has a radius of 50: (745, 45) is inside its square but about 64
    // from its centre.
    const std::vector<std::pair<Vec2, std::string>> cases{
        {{-800, 0}, "Raised"}, {{-500, 90}, "Turned"}, {{-590, 0}, "Back"},  {{40, 0}, "Clipped"}, {{100, 0}, "Back"},
        {{300, 0}, "Back"},    {{500, 0}, "Back"},     {{500, 200}, "Back"}, {{745, 0}, "Round"},  {{745, 45}, "Back"}};
    for (const auto& [point, name] : cases) EXPECT_EQ(HitTest(point)->name, name) << point.x << ' ' << point.y;

    // What was found last time is taken again only for as long as nothing has moved, come or gone.
    SceneObject& raised = *World::Current().Root().FindChild("Raised");
    raised.position = {-300, 0};
    EXPECT_EQ(HitTest({-800, 0})->name, "Back");
    EXPECT_EQ(HitTest({-300, 0})->name, "Raised");
    raised.SetActive(false);
    EXPECT_EQ(HitTest({-300, 0})->name, "Back");
    Make(R"(<Image name="Late" pos="-300 0" size="10"/>)");
    EXPECT_EQ(HitTest({-300, 0})->name, "Late");
}

TEST_F(Hits, CollidersAreFoundByLayerUnderWhateverCoversThem) {
    Make(R"(<Object>
        <Collider name="Knight" layer="Unit" size="100" material="metal"/>
        <Collider name="Zone" size="300"/>
        <Image name="Cover" size="500"/>
      </Object>)");
    // Without a layer the later Zone lies above Knight; the image over both is no collider and
    // does not count.
    EXPECT_EQ(Collider::At({0, 0})->Object().name, "Zone");
    EXPECT_EQ(Collider::At({0, 0}, "Unit")->material, "metal");
    // This point is inside Zone, which reaches to 150, but outside Knight, which ends at 50.
    EXPECT_EQ(Collider::At({100, 0}, "Unit"), nullptr);
}

TEST_F(Pointer, AClickNeedsAReleaseOverTheReceiverButUpAlwaysFollowsDown) {
    card.Add<Presses>(heard);
    PressAt({0, 0});
    // Leaves Art, which ends at 50, but stays on Card, which ends at 100, so the release still
    // makes a click.
    MoveTo({90, 0});
    Release();
    EXPECT_THAT(Take(), ElementsAre("Card down", "Card up", "Card click"));

    PressAt({0, 0});
    card.SetParent(&slot);
    Release();
    EXPECT_THAT(Take(), ElementsAre("Card down", "Card up"));
}

TEST_F(Pointer, AnAncestorsDragTakesTheGestureOverBeyondTheThreshold) {
    card.Add<Presses>(heard);
    list.Add<Drags>(heard);
    PressAt({0, 0});
    MoveTo({5, 0});
    EXPECT_THAT(Take(), ElementsAre("Card down"));
    MoveTo({30, 0});
    Release();
    // The card hears its up as the drag begins, ahead of the first drag call, and gets no click on
    // release.
    EXPECT_THAT(Take(), ElementsAre("List begin", "Card up", "List drag", "List end"));
}

TEST_F(Pointer, ADropComesBetweenUpAndTheEndOfTheDrag) {
    card.Add<Presses>(heard);
    card.Add<Drags>(heard);
    slot.Add<Drops>(heard);
    PressAt({0, 0});
    MoveTo({500, 0});
    Release();
    EXPECT_THAT(Take(), ElementsAre("Card down", "Card begin", "Card drag", "Card up", "Slot gets Card", "Card end"));
}

TEST_F(Pointer, AGestureSurvivesTheDestructionOfItsTarget) {
    card.Add<Presses>(heard);
    card.Add<Drags>(heard);
    PressAt({0, 0});
    MoveTo({50, 0});
    card.DestroyNow();
    // Drops what was heard while the card lived; from here a single line would mean a call to a
    // destroyed spy.
    Take();
    MoveTo({80, 0});
    Release();
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(Pointer, HoverFollowsThePointerAndWhatMovesBeneathIt) {
    card.Add<Hovers>(heard);
    list.Add<Hovers>(heard);
    MoveTo({150, 0});
    MoveTo({0, 0});
    EXPECT_THAT(Take(), ElementsAre("List enter", "Card enter"));
    // The card now covers x from 50 to 250, so the pointer resting at 0 is off it without any
    // report.
    card.position.x = 150;
    Pass(0.2);
    Send(Input::Leave{});
    EXPECT_THAT(Take(), ElementsAre("Card exit", "List exit"));
}

TEST_F(Pointer, APressAndAKeyAreSeenForOneFrameHoweverBrief) {
    input.Push(Input::KeyDown{KeyCode::Escape});
    input.Push(Input::KeyUp{KeyCode::Escape});
    input.Push(Input::Press{});
    Send(Input::Release{});
    EXPECT_TRUE(input.PointerPressed() && input.KeyPressed(KeyCode::Escape) && input.KeyReleased(KeyCode::Escape));
    // Press and release came in one frame, so the release is held back for the next; zero seconds
    // until due makes that frame follow at once.
    EXPECT_FALSE(input.PointerReleased());
    EXPECT_EQ(world.RealSecondsUntilDue(), 0);

    Step();
    EXPECT_TRUE(input.PointerReleased());
    EXPECT_FALSE(input.PointerPressed() || input.KeyPressed(KeyCode::Escape));
    Send(Input::KeyDown{KeyCode::Escape, true});
    EXPECT_FALSE(input.KeyPressed(KeyCode::Escape));
}

}  // namespace
}  // namespace mg
