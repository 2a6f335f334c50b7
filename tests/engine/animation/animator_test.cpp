/*
 * Runs small state graphs, written as markup, in a test world and checks the order of calls and
 * the state they end in. Each graph sits on an object with a Witness and a skeleton, and the
 * behaviours below write state changes into the same journal as the event handlers. A test usually
 * sets parameters, lets time pass and then reads the journal or the current state. Tests that set
 * an ambient interval count the frames in which a state's time moves instead.
 */
#include "engine/animation/animator.hpp"

#include "engine/animation/animation_fixture.hpp"

namespace mg {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The counter belongs to the behaviour, so a rising number shows that a state keeps its behaviour
// between visits, and each state counts its own.
struct Trace : StateBehaviour {
    int entries = 0;

    void OnStateEnter(Animator&, const AnimatorStateInfo& state) override {
        Journal::Write(fmt::format("+{}{}", state.name, ++entries));
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& state) override {
        Journal::Write(fmt::format("-{}", state.name));
    }
};

// Changes a parameter on entry that the state's own transition tests later, so a state can repeat
// a set number of times.
struct CountDown : StateBehaviour {
    void OnStateEnter(Animator& animator, const AnimatorStateInfo&) override {
        animator.SetInteger("Shots", animator.GetInteger("Shots") - 1);
    }
};

}  // namespace

// Registers both behaviours under the names by which the graphs below place them inside a state.
MG_SUBRECORD(Trace, StateBehaviour);
MG_SUBRECORD(CountDown, StateBehaviour);

namespace {

class Animators : public AnimationTest {
protected:
    // The attributes go on the graph element, where parameters are declared and a base graph is
    // named; the states go inside it.
    static std::string Xml(std::string_view attributes, std::string_view states) {
        return fmt::format(
            R"(<Object><Witness/><Skeleton figure="Gatling"/><Animator><graph {}>{}</graph></Animator></Object>)",
            attributes, states);
    }
    // The reference is good only as long as the object that Make created.
    Animator& Graph(std::string_view attributes, std::string_view states) {
        return Make(Xml(attributes, states)).Get<Animator>();
    }
};

// CountDown lowers Shots on entry, so three visits take it from 3 to 0 and the repeat condition
// then fails. End has neither animation nor length and is passed through at once, its exit handler
// writing the done. At 5 frames a second and scale 2.25 the whole 0.31 s fits in one step, which
// must still give every entry, event and exit in order.
TEST_F(Animators, StatesAndSkeletonEventsComeInTheSameOrderAtAnyPace) {
    ExpectAtAnyPace(Xml("ints='Shots=3'", R"(
        <State name="Shoot" animation="attack" speed="2" next="End">
          <Trace/><CountDown/><Transition to="Shoot" when="Shots > 0" exitTime="1"/>
        </State>
        <State name="End" next="Idle" exit="Done"/>
        <State name="Idle" animation="idle"><Trace/></State>)"),
                    0.31, "+Shoot1 attack0 -Shoot +Shoot2 attack0 -Shoot +Shoot3 attack0 -Shoot done +Idle1");
}

TEST_F(Animators, AnEventOrAStateMayDestroyTheObject) {
    // The event destroys the object at 0.05, halfway through A, so B must not be entered later in
    // the same step.
    ExpectAtAnyPace(
        Xml("", R"(<State name="A" next="B"><Clip length="0.1"><Event time="0.05" name="Vanish"/></Clip></State>
        <State name="B" enter="Done"/>)"),
        1, "");
    // Here the exit handler destroys the object between leaving A and entering B, so the move has
    // to be abandoned halfway.
    ExpectAtAnyPace(Xml("", R"(<State name="A" length="0.1" exit="Vanish" next="B"/><State name="B" enter="Done"/>)"),
                    1, "");
}

TEST_F(Animators, ATriggerWaitsUntilItIsUsedAndOnlyATriggerReentersFromAnyState) {
    // Hurt is reachable from any state except Busy and Dead, so damage during Busy has to wait.
    // Dead has no such exception for itself, which tests whether a condition that stays true
    // enters it again and again.
    constexpr auto kStates = R"(
        <State name="Busy" length="1" next="Idle"/>
        <State name="Idle" animation="idle"/>
        <State name="Hit/Hurt" tag="Pain" animation="damaged" next="Idle"><Trace/></State>
        <State name="Dead" animation="dead"><Trace/></State>
        <Transition from="any" to="Dead" when="IsDead"/>
        <Transition from="any" except="Busy Dead" to="Hurt" when="Damaged"/>)";
    Animator& animator = Graph("triggers='Damaged' bools='IsDead'", kStates);
    animator.SetTrigger("Damaged");
    // Busy lasts 1 s, so the trigger is still pending at 0.9 s. By 1.1 s Busy has ended, and the
    // trigger has been used up on the way to Hurt.
    Pass(0.9);
    EXPECT_TRUE(animator.GetBool("Damaged"));
    Pass(0.2);
    EXPECT_FALSE(animator.GetBool("Damaged"));
    // The path keeps the folder, while transitions and the journal use just the last part, Hurt.
    EXPECT_EQ(animator.CurrentState().path, "Hit/Hurt");
    EXPECT_EQ(animator.CurrentState().tag, "Pain");

    // Fired while Hurt is already running: a trigger restarts the state, hence the second entry in
    // the journal.
    animator.SetTrigger("Damaged");
    Step();
    // IsDead stays true for the next 5 s, yet Dead is entered once, because a bool does not
    // re-enter the state it has already led to.
    animator.SetBool("IsDead", true);
    Pass(5);
    EXPECT_EQ(Heard(), "+Hurt1 -Hurt +Hurt2 -Hurt +Dead1");
    // The time of a state goes on counting laps after its animation has ended, although the world
    // no longer needs a frame for it.
    EXPECT_GT(animator.CurrentState().normalizedTime, 2);
    EXPECT_GT(world.RealSecondsUntilDue(), 0);

    EXPECT_FALSE(animator.HasParameter("UseAbility"));
    // Setting an unknown parameter gives a warning naming it and does not throw.
    animator.SetTrigger("UseAbility");
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("UseAbility")));
}

TEST_F(Animators, ALoopIsLeftOnlyAtItsExitTime) {
    Animator& animator = Graph("bools='Go'", R"(<State name="Wait"><Clip length="1" loop="true"/>
        <Transition to="Gone" when="Go" exitTime="0.5"/></State><State name="Gone"/>)");
    // At 1.6 s the loop is past the exit point of its second lap, so Go has to wait for 2.5 s. The
    // checks at 2.4 s and 2.6 s lie on either side of that.
    Pass(1.6);
    animator.SetBool("Go", true);
    Pass(0.8);
    EXPECT_EQ(animator.CurrentState().name, "Wait");
    Pass(0.2);
    EXPECT_EQ(animator.CurrentState().name, "Gone");
}

// In real time, a state at rest steps as often as a figure at rest, but answers a trigger in the frame it comes.
TEST_F(Animators, AStateAtRestStepsAtTheRestingRateAndStillAnswersATriggerAtOnce) {
    // An ambient interval of 0.05 s is three frames at 60 a second; the expected counts below rest
    // on that.
    world.ambientInterval = 0.05;
    Animator& animator = Graph("triggers='Damaged'", R"(
        <State name="Fidget" rest="true" animation="damaged" next="Fidget"/>
        <State name="Hurt" animation="damaged" next="Fidget"/>
        <Transition from="Fidget" to="Hurt" when="Damaged"/>)");
    int steps = 0;
    for (int frame = 0; frame < 30; ++frame) {
        const float before = animator.CurrentState().normalizedTime;
        Step();
        steps += animator.CurrentState().normalizedTime != before;
    }
    // A state at rest moves on every slow ambient frame, which comes once in kSlowAmbientSteps
    // ambient frames of three frames each.
    EXPECT_EQ(steps, 30 / (World::kSlowAmbientSteps * 3));
    EXPECT_GT(world.RealSecondsUntilDue(), 0);

    // Stopping right after a slow ambient frame means the next one is not ambient, so the trigger
    // must be answered outside the resting rhythm.
    do Step();
    while (!world.SlowAmbientFrame());
    animator.SetTrigger("Damaged");
    Step();
    EXPECT_FALSE(world.AmbientFrame());
    EXPECT_EQ(animator.CurrentState().name, "Hurt");
    // Hurt is not marked as resting, so the next frame is due at once.
    EXPECT_EQ(world.RealSecondsUntilDue(), 0);
}

// In real time, the fade from one state at rest into another, as from breathing into a fidget, glides at the pace of
// quicker motion at rest; a fade into a state that answers the game, as standing ready, goes at the full rate.
TEST_F(Animators, AFadeBetweenStatesAtRestStepsAtTheQuickerRestingRate) {
    world.ambientInterval = 0.05;
    struct Case {
        const char* to;
        int steps;  // in the first 0.2 s of its fade
    };
    // Twelve frames are 0.2 s. A fade between resting states steps on each ambient frame, 12 / 3 =
    // 4 times; a fade into a state not at rest steps in all 12. The fade lasts 0.3 s, so the count
    // ends before it does.
    for (const auto& [to, steps] : {Case{"Fidget", 4}, Case{"Ready", 12}}) {
        SCOPED_TRACE(to);
        Animator& animator = Graph("triggers='Go'", fmt::format(R"(
            <State name="Breathe" rest="true" animation="idle"><Transition to="{}" when="Go" fade="0.3"/></State>
            <State name="Fidget" rest="true" animation="idle"/>
            <State name="Ready" animation="idle"/>)",
                                                                to));
        Pass(1);
        animator.SetTrigger("Go");
        Step();
        ASSERT_EQ(animator.CurrentState().name, to);
        int stepped = 0;
        for (int frame = 0; frame < 12; ++frame) {
            const float before = animator.CurrentState().normalizedTime;
            Step();
            stepped += animator.CurrentState().normalizedTime != before;
        }
        EXPECT_EQ(stepped, steps);
        EXPECT_EQ(world.RealSecondsUntilDue() > 0, steps < 12);
    }
}

// Go lasts 1 s and is switched off after 0.6 s. If the state is kept, another 0.6 s completes it,
// with the behaviour's exit before the exit handler. If not, the graph starts again in Rest and Go
// gets no exit at all. Both runs end in Rest, so it is the journal that tells them apart.
TEST_F(Animators, SwitchedOffItStartsOverUnlessItKeepsItsState) {
    constexpr auto kStates = R"(<State name="Rest" animation="idle"><Transition to="Go" when="Start"/></State>
        <State name="Go" length="1" exit="Done" next="Rest"><Trace/></State>)";
    for (const bool keep : {false, true}) {
        Animator& animator = Graph("triggers='Start'", kStates);
        animator.keepStateOnDisable = keep;
        Step();
        animator.SetTrigger("Start");
        Pass(0.6);
        animator.Object().SetActive(false);
        Pass(1);
        animator.Object().SetActive(true);
        Pass(0.6);
        EXPECT_EQ(Heard(), keep ? "+Go1 -Go done" : "+Go1") << (keep ? "kept" : "forgotten");
        EXPECT_EQ(animator.CurrentState().name, "Rest");
        animator.Object().DestroyNow();
    }
}

TEST_F(Animators, BlendCrossFadeAndHoldAPose) {
    Animator& animator = Graph("floats='Mix' triggers='Go'", R"(
        <State name="Both" blend="Mix" thresholds="0, 2"><Clip><Curve level="10"/></Clip><Clip><Curve level="30"/></Clip>
          <Transition to="Rest" when="Go" fade="1"/></State>
        <State name="Rest"><Clip><Curve level="0"/></Clip></State>
        <State name="scroll"><Clip><Curve level="0: 0; 4: 100"/></Clip></State>)");
    const float& level = animator.Object().Get<Witness>().level;
    // The thresholds 0 and 2 belong to levels 10 and 30, so 0.5 gives 10 + 20 * 0.25 = 15. Values
    // outside the range are held at the nearer end.
    for (const auto& [mix, wanted] : {std::pair{-1.f, 10}, {0.5f, 15}, {9.f, 30}}) {
        animator.SetFloat("Mix", mix);
        Step();
        EXPECT_FLOAT_EQ(level, wanted);
    }
    animator.SetTrigger("Go");
    // Mix is still 9, so the fade starts from 30 and is at 15 halfway to 0.
    Pass(0.5);
    EXPECT_NEAR(level, 15, 0.01);

    // With speed 0, Update(0) applies the pose without moving time. The start is a fraction of the
    // length: 0.75 of 4 s is 3 s, where the curve is at 75. Play also drops the unfinished fade,
    // or the level would be a mixture.
    animator.speed = 0;
    animator.Play("scroll", 0.75f);
    animator.Update(0);
    EXPECT_FLOAT_EQ(level, 75);
    Pass(1);
    EXPECT_FLOAT_EQ(level, 75);
}

// The base sends Go from Idle to Plain and the extension sends it to Special, so reaching Last
// shows that the extension's transition is tried first. Last keeps the Trace of the base but takes
// the new length of 1 s and the new next state; with the old length of 9 s it would still be
// running after 1.1 s.
TEST_F(Animators, AnExtensionAmendsStatesAndItsTransitionsComeFirst) {
    DefineAsset("animation/animators/base.xml", R"(<AnimatorGraph triggers="Go">
        <State name="Idle"/><State name="Plain" enter="Done"/><State name="Last" length="9"><Trace/></State>
        <Transition from="Idle" to="Plain" when="Go"/></AnimatorGraph>)");
    Animator& animator =
        Graph("extends='base'", R"(<State name="Special" next="Last"/><State name="Last" length="1" next="Plain"/>
        <Transition from="Idle" to="Special" when="Go"/>)");
    animator.SetTrigger("Go");
    Pass(1.1);
    EXPECT_EQ(Heard(), "+Last1 -Last done");
}

TEST_F(Animators, MistakesAreReportedAndACircleDoesNotHang) {
    const std::pair<const char*, const char*> cases[] = {
        {R"(<State name="A" next="B"/>)", "a state of the graph"},
        {R"(<State name="A"><Transition to="A" when="Oops"/></State>)", "a parameter of the graph"},
        {R"(<State name="A" animation="dance"/>)", "no animation 'dance'"},
        {R"(<State name="A"><Juggle/></State>)", "Juggle"},
        {R"(<State name="A" enter="Juggle"/>)", "no handler"},
    };
    for (const auto& [line, complaint] : cases) ExpectRefused(Xml("", fmt::format("\n{}", line)), complaint);

    // A leads to itself and takes no time, so following it would never end within a frame. The
    // graph loads, and the step reports one error instead of hanging.
    Graph("", R"(<State name="A" next="A"/>)");
    Step();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("never comes to rest")));
}

}  // namespace
}  // namespace mg
