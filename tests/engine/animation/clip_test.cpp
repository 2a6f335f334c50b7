/*
 * Plays clips on an object with a Witness and a child image, then checks the fields they drive,
 * the events they fire and how they end. Clips that a test starts itself are reached through the
 * player; those run at several paces start when enabled and are judged by the journal alone. Later
 * tests compare looping and finite clips frame by frame under an ambient interval, and list
 * mistakes that must stop a template from loading. The last test awaits tweens one after another
 * in a routine.
 */
#include "engine/animation/animation_fixture.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/animation/tween.hpp"
#include "engine/render/image.hpp"

namespace mg {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Clips : public AnimationTest {
protected:
    // A curve without a path acts on the outer object, which holds the Witness; one with the path
    // Panel acts on the image at 100, 0.
    static std::string Xml(std::string_view clips, std::string_view options = "") {
        return fmt::format(
            R"(<Object><Witness/><Image name="Panel" pos="100 0"/><ClipPlayer {}>{}</ClipPlayer></Object>)", options,
            clips);
    }
    // Starts the clip by itself, which ExpectAtAnyPace needs because it just makes the object and
    // lets time pass.
    static std::string Playing(std::string_view clips) { return Xml(clips, "playOnEnable='true'"); }
    ClipPlayer& Player(std::string_view clips) { return Make(Xml(clips)).Get<ClipPlayer>(); }
};

TEST_F(Clips, DriveFieldsOfEveryKindAndLetGoAtTheEnd) {
    ClipPlayer& player = Player(R"(<Clip name="Show">
        <Curve path="Panel" scale="0: 0; 1: 2 4" alpha="0: 0; 1 in: 1" active="0: false; 0.25: true"/>
        <Curve path="Panel" position.x="0: 0; 1: 10" relative="true"/>
        <Curve field="count" keys="0: 1; 0.4: 2; 1: 3"/></Clip>)");
    SceneObject& panel = player.Object().Child(0);
    const auto& witness = player.Object().Get<Witness>();

    player.Play("Show");
    // Holds before any time has passed, so Play applies the first pose at once.
    EXPECT_FALSE(panel.Active());
    Pass(0.5);
    EXPECT_TRUE(panel.Active());
    EXPECT_NEAR(panel.scale.y, 2, 1e-3);
    // A relative curve is added to the starting position: halfway it gives 100 + 5.
    EXPECT_NEAR(panel.position.x, 105, 1e-3);
    // The key eased with in lags behind a straight line: half the time gives 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(panel.Get<Image>().color.a, 0.25, 1e-3);
    EXPECT_EQ(witness.count, 2);
    // One application from Play and one from each of the 30 frames in half a second.
    EXPECT_EQ(witness.applied, 31);

    Pass(0.5);
    EXPECT_EQ(panel.scale, Vec2(2, 4));
    EXPECT_FALSE(player.IsPlaying("Show"));
    // The clip has ended, so a value set by hand must survive the next step; a clip that kept
    // writing would put back 2, 4.
    panel.scale = Vec2(7);
    Step();
    EXPECT_EQ(panel.scale, Vec2(7));
    EXPECT_GT(world.RealSecondsUntilDue(), 0);
}

// Events are ordered by time, those with equal times stay in the order of the markup, and one
// without a time fires at the end of the clip. So the first Done in the list is heard last, even
// when exactly the length of the clip has passed.
TEST_F(Clips, EventsKeepTheirOrderAndArgumentsAtAnyPace) {
    ExpectAtAnyPace(Playing(R"(<Clip length="0.3"><Event name="Done"/><Event time="0.02" name="attack" int="2"/>
        <Event time="0" name="Say" string="start"/><Event time="0.02" name="Record" string="r" int="7"/></Clip>)"),
                    0.3, "start attack2 r7 done");
    // Laps begin at 0, 0.07, 0.14 and 0.21 s, giving four starts and three ends in 0.25 s. The end
    // of one lap comes before the start of the next, even when a single step covers them all.
    ExpectAtAnyPace(
        Playing(
            R"(<Clip length="0.07" loop="true"><Event time="0" name="Say" string="a"/><Event name="Done"/></Clip>)"),
        0.25, "a done a done a done a");
}

// At 5 frames a second the first step spans all three events, so the player must stop delivering
// in the middle of a step once a handler has ended the clip or its object.
TEST_F(Clips, AHandlerMayEndTheClipOrItsObject) {
    for (const auto ending : {"name='Vanish'", "name='Destroy'", "name='Stop'", "name='SetActive' int='0'"}) {
        SCOPED_TRACE(ending);
        ExpectAtAnyPace(
            Playing(fmt::format(R"(<Clip><Event time="0.01" name="Say" string="before"/><Event time="0.05" {}/>
            <Event time="0.1" name="Done"/></Clip>)",
                                ending)),
            1, "before");
    }
}

TEST_F(Clips, TheEndEventSurvivesABrokenHandlerAndTheClipHidingItsOwnObject) {
    // The curve hides the clip's own object at 0.1 s, which is also the end of the clip, where
    // both events are due. The first one throws; that is logged as an error and must not keep the
    // second from firing.
    Player(R"(<Clip name="Hide"><Curve active="0: true; 0.1: false"/><Event name="Fail"/><Event name="Done"/></Clip>)")
        .Play("Hide");
    Pass(1);
    EXPECT_EQ(Heard(), "done");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("a broken handler")));
}

TEST_F(Clips, ANewClipReplacesTheRunningOneButAnEnabledStateJoinsIt) {
    ClipPlayer& player = Player(R"(<Clip name="A" length="1"><Event name="Say" string="a"/></Clip>
        <Clip name="B"><Curve level="0: 0; 2: 8"/><Event name="Say" string="b"/></Clip>)");
    player.Play("A");
    Pass(0.5);
    // A is cut off at 0.5 s, before its end event, so just b is heard.
    player.Play("B");
    Pass(3);
    EXPECT_EQ(Heard(), "b");

    player.Play("B");
    // Enabling a state adds its clip to the running one instead of replacing it: A ends first,
    // then B after its 2 s.
    player.State("A")->enabled = true;
    Pass(3);
    EXPECT_EQ(Heard(), "a b");

    // The position is a fraction of the length: 0.25 of 2 s is 0.5 s, where the level is 2; taken
    // as seconds it would give 1. Sampling leaves nothing playing.
    player.SampleAt("B", 0.25f);
    EXPECT_EQ(player.Object().Get<Witness>().level, 2);
    EXPECT_FALSE(player.IsPlaying());
    // An unknown name returns false and logs an error but does not throw.
    EXPECT_FALSE(player.Play("C"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no clip 'C'")));
}

// The clip takes its curves from a shared one and supplies its own target and end event. The two
// checks place its end between 0.1 s and 0.2 s.
TEST_F(Clips, ASharedClipCanBeAimedAndGivenEvents) {
    ClipPlayer& player = Player(R"(<Clip name="Hide" from="pop_out" path="Panel"><Event name="Done"/></Clip>)");
    player.PlayDefault();
    Pass(0.1);
    EXPECT_EQ(Heard(), "");
    Pass(0.1);
    EXPECT_EQ(Heard(), "done");
    EXPECT_EQ(player.Object().Child(0).Get<Image>().color.a, 0);
}

// In real time, a clip that only loops steps as often as motion at rest, by all the time since it last stepped; a slow
// one steps on every other such frame.
TEST_F(Clips, ClipsThatOnlyLoopStepAtTheRestingRateAndLoseNoTime) {
    // Equals three frames at 60 a second, so the 30 frames below hold ten ambient ones.
    world.ambientInterval = 0.05;
    const char* curve = R"(<Curve path="Panel" position.x="0: 0; 1: 60" relative="true"/>)";
    ClipPlayer& resting = Player(fmt::format(R"(<Clip name="Sway" loop="true" length="1">{}</Clip>)", curve));
    ClipPlayer& slow = Player(fmt::format(R"(<Clip name="Pulse" loop="true" length="1">{}</Clip>)", curve));
    slow.slowAtRest = true;
    // Its 0.6 s outlast the 30 frames, so it moves in each of them and serves as the reference for
    // the other two.
    ClipPlayer& moving = Player(fmt::format(R"(<Clip name="Slide" length="0.6">{}</Clip>)", curve));
    const auto x = [](ClipPlayer& player) { return player.Object().Child(0).position.x; };
    resting.Play("Sway");
    slow.Play("Pulse");
    moving.Play("Slide");
    int restingSteps = 0, slowSteps = 0, movingSteps = 0;
    for (int frame = 0; frame < 30; ++frame) {
        const float restingBefore = x(resting), slowBefore = x(slow), movingBefore = x(moving);
        Step();
        restingSteps += x(resting) != restingBefore;
        slowSteps += x(slow) != slowBefore;
        movingSteps += x(moving) != movingBefore;
        // All three follow the same curve from the same moment. When a looping clip does step, it
        // must catch up to the one that moves every frame, which shows that the skipped time was
        // not lost.
        if (world.AmbientFrame()) EXPECT_NEAR(x(resting), x(moving), 1e-3) << "frame " << frame;
        if (world.SlowAmbientFrame()) EXPECT_NEAR(x(slow), x(moving), 1e-3) << "frame " << frame;
        if (x(slow) != slowBefore) EXPECT_TRUE(world.AmbientFrame()) << "a slow step draws with the others";
        EXPECT_EQ(world.RealSecondsUntilDue(), 0) << "while the slide moves";
    }
    EXPECT_EQ(movingSteps, 30);
    EXPECT_EQ(restingSteps, 10);
    EXPECT_EQ(slowSteps, 10 / World::kSlowAmbientSteps);

    // By 0.7 s the slide is over and just the loops remain, so the world may wait, though no
    // longer than one ambient interval because Sway steps on each of them.
    Pass(0.2);
    EXPECT_FALSE(moving.IsPlaying());
    EXPECT_GT(world.RealSecondsUntilDue(), 0) << "the loop may sleep until the next resting step";
    EXPECT_LE(world.RealSecondsUntilDue(), 0.05);
}

TEST_F(Clips, MistakesAreReportedWithTheirLineWhenTheTemplateLoads) {
    const std::pair<const char*, const char*> cases[] = {
        {R"(<Curve path="Nobody" scale="1"/>)", "no object 'Nobody'"},
        {R"(<Curve path="Panel" glow="1"/>)", "no such field"},
        {R"(<Curve level="0: red"/>)", "expected a number"},
        {R"(<Curve count="0: 1.5"/>)", "a whole number"},
        {R"(<Curve level="1: 0; 0: 1"/>)", "time order"},
        {R"(<Curve level="1 wobbly: 0"/>)", "wobbly"},
        {R"(<Event name="Missing"/>)", "no handler 'Missing'"},
        {R"(<Event name="Done" time="9"/>)", "outside"},
    };
    for (const auto& [line, complaint] : cases)
        ExpectRefused(Xml(fmt::format("<Clip length='1'>\n{}</Clip>", line)), complaint);
}

using Tweens = AnimationTest;

TEST_F(Tweens, EaseToExactlyTheTargetAndEndWithTheirOwnerOrObject) {
    auto& witness = Make("<Witness/>").Get<Witness>();
    SceneObject& other = SceneObject::Create("Other");
    // Each tween starts when the one before it has finished. The routine holds references to
    // locals of this test.
    witness.StartRoutine([&]() -> Routine {
        co_await Tween(witness.level, 0.3f, 1, Ease::Linear);
        co_await TweenScale(&other, Vec2(3), 1);
        co_await Tween(witness.count, 100, 1, Ease::Linear);
    });
    Pass(0.5);
    EXPECT_NEAR(witness.level, 0.15, 1e-4);
    Pass(1);
    // An exact comparison, as a finished tween must land on its target without rounding error. The
    // second tween is now half done and, with the default easing, has covered three quarters of
    // the way from 1 to 3.
    EXPECT_EQ(witness.level, 0.3f);
    EXPECT_NEAR(other.scale.x, 2.5, 1e-3);

    // The tween of the destroyed object still takes its full second, so count starts at 2 s and
    // has reached 50 by 2.5 s. Switching off the owner then stops the routine, and count stays
    // there.
    other.Destroy();
    Pass(1);
    witness.Object().SetActive(false);
    Pass(1);
    EXPECT_EQ(witness.count, 50);
}

}  // namespace
}  // namespace mg
