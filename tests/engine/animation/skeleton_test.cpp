/*
 * Plays animations of a test rig on skeletons and checks bone positions, events, skins, stepping
 * rate and redrawing. The fixture defines the rig before each test, and the listener passes
 * skeleton events to the journal so that they can be compared at several paces. Positions are read
 * in world space, so they include the object's place and scale. The last tests look at cost: how
 * often a skeleton is posed and whether it makes the display draw again.
 */
#include "engine/animation/skeleton.hpp"

#include "engine/animation/animation_fixture.hpp"
#include "engine/render/display.hpp"

namespace mg {
namespace {

// Writes down the events of the skeleton beside it, and destroys it on "vanish".
class Listener : public Component {
    // Needs a Skeleton on the same object by the time it awakes.
    void OnAwake() override {
        Object().Get<Skeleton>().OnEvent.Subscribe(this, [this](const TrackEntry&, const AnimationEvent& event) {
            Journal::Write(event.name + event.stringValue);
            // Destroys the skeleton from within its own event, after the entry is written, so the
            // skeleton must not deliver the events that follow.
            if (event.name == "vanish") Object().DestroyNow();
        });
    }
};

}  // namespace

MG_COMPONENT(Listener, Component);

namespace {

// Allows for rounding, since the positions have gone through rotation and scaling.
MATCHER_P(IsAt, wanted, "") {
    return glm::distance(arg, wanted) < 0.01f;
}

class Skeletons : public AnimationTest {
protected:
    // In tip the events without a repeated name show the order, and end, having no time, fires
    // after the full second. In slide, vanish comes just before late, so both can fall into one
    // step. Only tip and slide carry events.
    Skeletons() {
        DefineAsset("animation/figures/Knight.xml", R"(<Rig>
            <Animation name="tip" ease="linear">
              <Bone name="root" rotation="0: 0; 1: 90"/><Bone name="head wings" alpha="0: 1; 1: 0.5"/>
              <Event time="0.05" name="step" string="1"/><Event time="0.1" name="step" string="2"/><Event name="end"/>
            </Animation>
            <Animation name="slide" from="tip"><Bone name="root" rotation="0" x="40"/>
              <Event time="0.01" name="vanish"/><Event time="0.02" name="late"/></Animation>
            <Animation name="lift"><Bone name="root" y="30"/></Animation>
            <Animation name="sway" length="2"><Bone name="root" x="0: 0; 2: 20"/></Animation></Rig>)");
    }
};

TEST_F(Skeletons, EveryFigureLoadsItsRigAndCanIdle) {
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(Figure::Names().empty());
    for (const std::string& name : Figure::Names()) EXPECT_TRUE(Rig::Of(Figure::Find(name)).Find("idle")) << name;
}

TEST_F(Skeletons, BonesFollowTheirParentsTheFlipAndTheObject) {
    auto& skeleton =
        Make(R"(<Skeleton figure="Knight" pos="100 0" scale="2"><BoneFollower name="Hat" bone="head"/></Skeleton>)")
            .Get<Skeleton>();
    const int head = *skeleton.FindBone("head");
    // The pivot is doubled because the object has scale 2.
    const Vec2 rest = 2.f * skeleton.GetFigure().Parts()[std::size_t(head)].pivot;
    EXPECT_THAT(skeleton.BoneWorldPosition(head), IsAt(Vec2(100, 0) + rest));

    // The two tracks drive different properties of the root, rotation and y, so their effects add
    // up.
    const TrackEntry* entry = skeleton.SetAnimation(0, "tip", false);
    skeleton.SetAnimation(1, "lift", true);
    Pass(2);
    EXPECT_TRUE(entry->Finished());
    // A quarter turn takes x, y to -y, x, and the lift of 30 becomes 60 at scale 2. The finished
    // tip holds its last pose, and the follower has moved along with the head.
    EXPECT_THAT(skeleton.Object().Child(0).WorldPosition(), IsAt(Vec2(100 - rest.y, 60 + rest.x)));
    EXPECT_EQ(skeleton.SlotColor(head).a, 0.5f);
    skeleton.flipped = true;
    // Flipping mirrors x about the object's own place, so the offset from 100 changes sign and the
    // height stays. It counts at once, without a step.
    EXPECT_THAT(skeleton.BoneWorldPosition(head), IsAt(Vec2(100 + rest.y, 60 + rest.x)));

    skeleton.flipped = false;
    skeleton.SetToSetupPose();
    EXPECT_THAT(skeleton.BoneWorldPosition(head), IsAt(Vec2(100, 0) + rest));
}

TEST_F(Skeletons, EventsComeAtAnyPaceAndMayDestroyTheSkeleton) {
    // The starting animation loops: the second lap begins at 1 s, so step1 comes again at 1.05 s,
    // while step2 would be due at 1.1 s.
    ExpectAtAnyPace(R"(<Skeleton figure="Knight" startingAnimation="tip"><Listener/></Skeleton>)", 1.07,
                    "step1 step2 end step1");
    ExpectAtAnyPace(R"(<Skeleton figure="Knight" startingAnimation="slide"><Listener/></Skeleton>)", 1, "vanish");
}

// In real time a figure that only loops, as it breathes, is posed on every other frame that steps motion at rest; one
// that also plays something that ends is posed every frame.
TEST_F(Skeletons, AFigureThatOnlyLoopsStepsAtTheRestingRateAndLosesNoTime) {
    world.ambientInterval = 0.05;
    auto& skeleton = Make(R"(<Skeleton figure="Knight"/>)").Get<Skeleton>();
    const TrackEntry* sway = skeleton.SetAnimation(1, "sway", true);
    // Counts the frames in which the track's time moves, which tells the frames that pose the
    // figure from those that skip it.
    const auto steps = [&](int frames) {
        int stepped = 0;
        for (int frame = 0; frame < frames; ++frame) {
            const float before = sway->TrackTime();
            Step();
            stepped += sway->TrackTime() != before;
        }
        return stepped;
    };
    EXPECT_EQ(steps(30), 30 / (World::kSlowAmbientSteps * 3));
    // The time may lag by what has passed since the last resting step, hence the wide tolerance.
    EXPECT_NEAR(sway->TrackTime(), 30 / 60.0, 0.1);
    // Nothing else rests, so after a step the loop may sleep until the figure's next one.
    do Step();
    while (!world.SlowAmbientFrame());
    EXPECT_GT(world.RealSecondsUntilDue(), world.ambientInterval);
    EXPECT_LE(world.RealSecondsUntilDue(), World::kSlowAmbientSteps * world.ambientInterval);
    // The tip lasts 1 s and does not loop, so it is still playing through the next 30 frames and
    // each of them must pose the figure.
    skeleton.SetAnimation(0, "tip", false);
    EXPECT_EQ(steps(30), 30);
    EXPECT_EQ(world.RealSecondsUntilDue(), 0);
}

TEST_F(Skeletons, AnUnknownSkinIsTheDefault) {
    auto& skeleton = Make(R"(<Skeleton figure="Knight" skinNames="steel, gold"/>)").Get<Skeleton>();
    // A skin can be asked for by name or by number counted from zero, so 1 is gold. The number 7
    // is out of range and, like the empty name, gives the first skin.
    for (const auto& [asked, got] : {std::pair{"gold", "gold"}, {"7", "steel"}, {"1", "gold"}, {"", "steel"}}) {
        skeleton.SetSkin(asked);
        EXPECT_EQ(skeleton.SkinName(), got);
    }
}

TEST_F(Skeletons, OnlyOneThatMovesInSightIsRedrawn) {
    Display display({.headless = true});
    auto& skeleton = Make(R"(<Skeleton figure="Knight" startingAnimation="idle"/>)").Get<Skeleton>();
    // The first Compose uses up whatever changed while the skeleton settled, such as a move of the
    // object. The second therefore reports just what the five frames in between have caused.
    const auto redraws = [&] {
        Pass(2);
        display.Compose();
        Step(5);
        return display.Compose();
    };
    EXPECT_TRUE(redraws());
    skeleton.frozen = true;
    EXPECT_FALSE(redraws());
    skeleton.frozen = false;
    // Far outside the view, the animation still runs but must not cause drawing.
    skeleton.Object().position.x = 5000;
    EXPECT_FALSE(redraws());
    skeleton.Object().position.x = 0;
    // The two seconds within redraws let this animation finish; a held last pose needs no new
    // drawing, even in sight.
    skeleton.Play("dead");
    EXPECT_FALSE(redraws());
}

}  // namespace
}  // namespace mg
