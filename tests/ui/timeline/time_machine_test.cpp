/*
 * Plays short timelines built from XML and checks how conditions, waits, skips, loops, pauses and
 * mute markers steer the playhead. Values and triggers live in TimeMachineMemory, clips and
 * markers test them during playback, and TimeMachineController resumes a held player or schedules
 * a time change. What played is read from the Witness journal, where "done" marks the Completed
 * notification. Since the player starts as soon as it is enabled, tests set memory values straight
 * after Play and before time moves.
 */
#include "engine/animation/animation_fixture.hpp"
#include "engine/animation/animator.hpp"
#include "ui/timeline/director_notifications.hpp"
#include "ui/timeline/time_machine/time_machine_controller.hpp"
#include "ui/timeline/time_machine/time_machine_memory.hpp"
#include "ui/timeline/time_machine/time_machine_track.hpp"
#include "ui/timeline/timeline_events.hpp"

namespace mg::ui {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Fixture that assembles the scene and the XML snippets. Its pointers refer to components of the
// scene built by the latest Play call and are null before it.
class TimeMachine : public AnimationTest {
protected:
    // The first argument fills the Timeline element; the second adds attributes to the
    // TimelinePlayer, such as wrapMode.
    static std::string Xml(std::string_view tracks, std::string_view options = "") {
        return fmt::format(
            R"(<Object><Witness/><TimeMachineMemory/><TimeMachineController/><MemoryConditionEventReceiver/>
            <DirectorNotifications completed="Done"/><TimelinePlayer playOnEnable="true" {}><Timeline>{}</Timeline></TimelinePlayer>
            </Object>)",
            options, tracks);
    }
    void Play(std::string_view tracks, std::string_view options = "") {
        SceneObject& object = Make(Xml(tracks, options));
        player = &object.Get<TimelinePlayer>();
        memory = &object.Get<TimeMachineMemory>();
        controller = &object.Get<TimeMachineController>();
    }
    // Gives each word a track of its own, with the marker aimed at the object that holds the
    // Witness.
    static std::string Say(double time, std::string_view text) {
        return fmt::format(
            R"(<EventTrack path="."><ConditionalEventMarker time="{}" handlerKey="Witness.Say" argValue="{}"/></EventTrack>)",
            time, text);
    }
    static std::string Clip(std::string_view attributes) {
        return fmt::format("<TimeMachineTrack><TimeMachineClip {}/></TimeMachineTrack>", attributes);
    }

    TimelinePlayer* player = nullptr;
    TimeMachineMemory* memory = nullptr;
    TimeMachineController* controller = nullptr;
};

TEST_F(TimeMachine, ConditionsCompareTextsNumbersAndTimes) {
    Play("");
    // The leading space and plus sign in " +5" must not stop it from being read as a number, and
    // "10,5" must be read as a time with a decimal comma.
    memory->Memory().Load({{"Word", "true"}, {"Five", " +5"}, {"Half", "1.5"}, {"Comma", "10,5"}});
    memory->TriggerTimeEvent("Stamp");
    // An absent key fails even NotEquals, and texts compare without regard to case. "Half" fails
    // both Less 2 and GreaterOrEquals 2, because 1.5 is not accepted as an operand there. No frame
    // runs after the stamp is set, so about zero seconds have passed: a minimum of 0 is met and a
    // maximum of 0 is not.
    const std::pair<const char*, bool> cases[] = {
        {"Absent Always x", true},
        {"Absent NotEquals x", false},
        {"Never", false},
        {"Word Equals True", true},
        {"Word NotEquals TRUE", false},
        {"Five Less 10", true},
        {"Five LessOrEquals 5", true},
        {"Five Greater 5", false},
        {"Five GreaterOrEquals 5", true},
        {"Half Less 2", false},
        {"Half GreaterOrEquals 2", false},
        {"Comma SecondsAfterTimestamp 0,5", true},
        {"Stamp SecondsAfterTimestamp 0", true},
        {"Stamp SecondsAfterTimestamp 2", false},
        {"Stamp MaxSecondsAfterTimestamp 0", false},
        {"Stamp MaxSecondsAfterTimestamp 2", true},
        {"Word SecondsAfterTimestamp 0", false},
    };
    for (const auto& [text, met] : cases)
        EXPECT_EQ(time_machine::MemoryCondition::Parse(text).IsMetIn(memory), met) << text;
    // Just the time comparison on "true" logs an error; the failed number comparisons on "1.5"
    // stay silent.
    EXPECT_THAT(TakeErrors(), ElementsAre("Can't parse double: value=true parsed value=true"));
    // Holding the text "true" does not make a key count as triggered.
    EXPECT_FALSE(memory->IsTriggered("Word"));
}

TEST_F(TimeMachine, NestedMemoriesShareTheirTextsButNotTheirUserData) {
    SceneObject& outer = Make(
        R"(<TimeMachineMemory><TimeMachineMemory name="Inner" active="false"><Object name="Leaf"/></TimeMachineMemory></TimeMachineMemory>)");
    // The lookup climbs from the leaf to the nearest memory and finds it even though that object
    // is inactive.
    TimeMachineMemory& inner = *TimeMachineMemory::Instance(*outer.FindChild("Leaf"));
    inner.TriggerEvent("Go");
    inner.UserData["Card"] = 1;
    EXPECT_TRUE(outer.Get<TimeMachineMemory>().IsTriggered("Go"));
    EXPECT_TRUE(outer.Get<TimeMachineMemory>().UserData.empty());
    // A memory that is not nested in the first one starts without its triggers.
    EXPECT_FALSE(Make("<TimeMachineMemory/>").Get<TimeMachineMemory>().IsTriggered("Go"));
    EXPECT_FALSE(TimeMachineMemory::Instance(Make("<Object/>")));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("No time machine memory")));
}

TEST_F(TimeMachine, AWaitSeesItsTriggerOnlyWhenResumed) {
    // The clip gives no length and lasts 1 second, so it covers 1 to 2. The word at 1.5 lies
    // inside and must never be heard, since the wait holds at the start and then leaves to the
    // end.
    Play(Clip("start='1' action='WaitForTrigger' waitForTriggerMemoryKey='Go'") + Say(1.5, "inside") +
         Say(2.5, "after"));
    Pass(3);
    // Resuming without the trigger leads straight back into the wait.
    controller->Resume();
    Pass(1);
    // Setting the trigger while paused changes nothing yet; the clip looks at it when playback
    // resumes.
    memory->TriggerEvent("Go");
    Pass(1);
    EXPECT_TRUE(controller->Paused());
    EXPECT_LT(player->Time(), 1.1);

    controller->Resume();
    Step();
    // The wait jumps to the clip's end and uses up its trigger, so a later wait on the same key
    // would need a new one.
    EXPECT_EQ(player->Time(), 2);
    EXPECT_FALSE(memory->IsTriggered("Go"));
    Pass(1);
    EXPECT_EQ(Heard(), "after done");
}

TEST_F(TimeMachine, SkipsAndJumpsLandOnTheClipsEnd) {
    // The clips under test cover 1 to 2, so a jump to their end passes over "b" at 1.9 and still
    // meets "c" at 2.1. Playing then takes about 1.1 seconds in place of 2.1.
    const std::string around = Say(0.5, "a") + Say(1.9, "b") + Say(2.1, "c");
    const std::string set = Clip("action='SetTrigger' waitForTriggerMemoryKey='Go'");
    ExpectAtAnyPace(Xml(around + Clip("start='1' action='Skip'")), 1.9, "a c done");
    // Play goes on from 2, not from 0.8, which would lead into the same clip again.
    ExpectAtAnyPace(Xml(around + Clip("start='1' action='JumpToTime' timeToJumpTo='0.8'")), 1.9, "a c done");
    // The key is absent, so the condition fails and the clip has no effect.
    ExpectAtAnyPace(Xml(around + Clip("start='1' action='Skip' condition='Absent NotEquals 1'")), 3, "a b c done");
    ExpectAtAnyPace(Xml(around + Clip("start='1' action='SkipOnTrigger' waitForTriggerMemoryKey='Go'")), 3,
                    "a b c done");
    ExpectAtAnyPace(Xml(around + set + Clip("start='1' action='SkipOnTrigger' waitForTriggerMemoryKey='Go'")), 1.9,
                    "a c done");
}

TEST_F(TimeMachine, ALoopAtTheVeryEndRepeatsWhileItsConditionHoldsAndHoldsBackTheEndSignal) {
    // The Signal has no time and so sits at the very end, where the loop also decides. It must be
    // heard just once, after the last round.
    Play(Clip("action='Loop' condition='Again Equals 1'") +
         Clip("action='SetTrigger' waitForTriggerMemoryKey='Round'") + Say(0.5, "round") +
         "<Signal name='Say' string='end'/>");
    memory->Memory().Set("Again", "1");
    Pass(0.5);
    // Clearing the trigger in the first round shows that going back runs the SetTrigger clip
    // again.
    memory->ResetTrigger("Round");
    Pass(1.7);
    EXPECT_TRUE(memory->IsTriggered("Round"));
    // By now 2.2 seconds have passed, in the third round. That round still speaks at 2.5 and then
    // ends at 3, as the condition no longer holds.
    memory->Memory().Set("Again", "0");
    Pass(2);
    EXPECT_EQ(Heard(), "round round round end done");
}

TEST_F(TimeMachine, PausesHappenOnceAndKeepWhatFollowsForLater) {
    Play(Clip("action='Pause'") +
         "<TimeMachineMarker time='1.1' action='Pause'/><Signal time='1.15' name='Say' string='next'/>");
    Pass(2);
    // The clip holds the playhead at its start; after the resume it must not pause again, although
    // the playhead is still inside it.
    EXPECT_LT(player->Time(), 0.1);
    controller->Resume();
    world.Step(0.5);
    // One frame of 2 seconds would cross both the marker at 1.1 and the signal at 1.15. The pause
    // must cut the frame short just past the marker, so that resuming does not meet it again and
    // the signal is still to come.
    world.Step(2);
    EXPECT_DOUBLE_EQ(player->Time(), 1.1 + kTimeNudge);
    EXPECT_EQ(Heard(), "");
    controller->Resume();
    Pass(1);
    EXPECT_EQ(Heard(), "next done");
}

TEST_F(TimeMachine, OnlyOneTimeChangeIsPendingAndOneBackwardsLandsJustBefore) {
    Play(Say(9, "end"));
    Pass(2);
    controller->ChangeTime(1);
    // The first request wins; this one is dropped with an error.
    controller->ChangeTime(5);
    Step();
    // Landing a nudge before 1 keeps whatever sits exactly at 1 ahead of the playhead.
    EXPECT_DOUBLE_EQ(player->Time(), 1 - kTimeNudge);
    EXPECT_EQ(player->Speed(), 1);
    EXPECT_THAT(TakeErrors(), ElementsAre("Can't change time, cuz Time Change already scheduled"));
}

TEST_F(TimeMachine, ResumeAllReachesAboveAndBelowButNotBeside) {
    SceneObject* parent = nullptr;
    std::vector<TimeMachineController*> controllers;
    // Each number is the index of the parent: 0 is the root, 1 and 3 are its children, and 2 is a
    // child of 1. Resuming from 1 reaches 0 and 2 but leaves its sibling 3 paused.
    for (const int parentIndex : {-1, 0, 1, 0}) {
        if (parentIndex >= 0) parent = &controllers[std::size_t(parentIndex)]->Object();
        controllers.emplace_back(&Make(Xml(Say(9, "end")), parent).Get<TimeMachineController>())->SetPaused(true);
    }
    TimeMachineMixer::ResumeAll(controllers[1]->Object());
    for (std::size_t i = 0; i < controllers.size(); ++i) EXPECT_EQ(controllers[i]->Paused(), i == 3);
}

TEST_F(TimeMachine, AMuteMarkerChoosesABranchAndPlaybackGoesOn) {
    // When the condition fails the marker does the reverse, muting Plain and unmuting Fanfare.
    // "start" must be heard once, so the switch may not replay what has already passed.
    for (const auto& [level, heard] : {std::pair{"0", "start plain done"}, {"1", "start fanfare done"}}) {
        Play(Say(0, "start") +
             R"(<TrackMuteControlMarker muteTracks="Fanfare" unmuteTracks="Plain" condition="Level Equals 0"/>)" +
             "<Track name='Ends'><Track name='Fanfare'>" + Say(1, "fanfare") + "</Track></Track><Track name='Plain'>" +
             Say(1, "plain") + "</Track>");
        memory->Memory().Set("Level", level);
        Pass(1.1);
        EXPECT_EQ(Heard(), heard);
    }
    std::string names;
    // Tracks come level by level: the unnamed start track, Ends and Plain, then Fanfare and the
    // event track in Plain, and last the one in Fanfare. Unnamed tracks leave bare commas.
    for (const Track* track : GetAllTracks(*player->GetTimeline())) names += track->name + ",";
    EXPECT_EQ(names, ",Ends,Plain,Fanfare,,,");
}

TEST_F(TimeMachine, EventClipsConvertTheirArgument) {
    // A namespace before the type name is accepted, text that is no number becomes 0, and an enum
    // is given by its number. Record and None leave the journal empty without logging an error.
    const std::pair<const char*, const char*> cases[] = {
        {"handlerKey='mg.Witness.attack' argValue='3'", "attack3"},
        {"handlerKey='Witness.attack' argValue='three'", "attack0"},
        {"handlerKey='Witness.Measure' argValue='1.5'", "1.5"},
        {"handlerKey='Witness.Flag' argValue='TRUE'", "true"},
        {"handlerKey='Witness.Feel' argValue='1'", "Angry"},
        {"handlerKey='Witness.Done'", "done"},
        {"handlerKey='Witness.Say' argValue='Text' isValueFromMemory='true'", "two\nlines"},
        {"handlerKey='Witness.Record' argValue='x'", ""},
        {"handlerKey='None'", ""},
    };
    for (const auto& [call, heard] : cases) {
        // The start at 0.1 leaves time to set the memory first, and the length of 9 keeps "done"
        // from the timeline's end out of the result.
        Play(fmt::format(
            "<TimelineEventTrack path='.'><TimelineEventClip start='0.1' length='9' {}/></TimelineEventTrack>", call));
        // The memory holds a backslash and an n, which must reach the handler as a real line
        // break.
        memory->Memory().Set("Text", "two\\nlines");
        Pass(0.5);
        EXPECT_EQ(Heard(), heard) << call;
    }
    EXPECT_EQ((InvocationProps{.ArgValue = "Absent", .IsValueFromMemory = true}.Argument(memory)), "");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Key \"Absent\" not found in memory: ")));
}

TEST_F(TimeMachine, ACallThatGoesNowhereIsRefusedWhenTheTemplateLoads) {
    const std::pair<const char*, const char*> cases[] = {
        {"path='.'><ConditionalEventMarker handlerKey='Done'/>", "Unable to parse callback method: Done"},
        {"><ConditionalEventMarker handlerKey='Witness.Done'/>", "No target set for key Witness.Done"},
        {"path='.'><ConditionalEventMarker handlerKey='A.B'/>", "Unable to find target component: key A.B typename A"},
        {"path='.'><ConditionalEventMarker handlerKey='Witness.Say'/>", "a handler without arguments"},
    };
    // Each case text begins inside the opening tag and closes it itself, so that one can leave out
    // the path.
    for (const auto& [track, complaint] : cases)
        ExpectRefused(Xml(fmt::format("<EventTrack {}</EventTrack>", track)), complaint);
}

TEST_F(TimeMachine, CompletedComesOnceFromReachingTheEndEvenInTheFirstFrame) {
    // The whole timeline is shorter than a usual frame, so its start, its marker and its end fall
    // together.
    ExpectAtAnyPace(Xml(Say(0.001, "brief")), 1, "brief done");

    Play(Say(1, "end"));
    const RoutineHandle waiting = WaitForCompletionTask(player);
    Pass(0.95);
    EXPECT_TRUE(waiting.Running());
    // Stopping releases the waiting routine but does not count as completion, so no "done" is
    // heard.
    player->Stop();
    Step();
    EXPECT_FALSE(waiting.Running());
    EXPECT_EQ(Heard(), "");
}

TEST_F(TimeMachine, AHeldTimelineWrapsOnceAndALoopingOneEachRound) {
    // The timeline lasts 1 second, so 3.5 seconds hold three full rounds when looping. Neither
    // mode reports "done".
    for (const auto& [mode, heard] : {std::pair{"hold", "end wrap"}, {"loop", "end wrap end wrap end wrap"}}) {
        Play(Say(1, "end"), fmt::format("wrapMode='{}'", mode));
        player->Object().Get<DirectorNotifications>().Wrapped.Subscribe(player, [] { Journal::Write("wrap"); });
        Pass(3.5);
        EXPECT_EQ(Heard(), heard);
        player->Object().DestroyNow();
        // Empties the journal, so nothing written during destruction leaks into the next mode.
        Heard();
    }
}

TEST_F(TimeMachine, AnAnimatorStateMovesOnWhenItsTimelineEndsAndStopsItWhenLeft) {
    SceneObject& object = Make(R"(<Object><Witness/><TimelineBehaviourBinding players="Reveal"/>
        <TimelinePlayer name="Reveal"><timeline><Signal time="1" name="Say" string="shown"/></timeline></TimelinePlayer>
        <Animator><graph triggers="OnTimelineComplete Again Leave">
          <State name="Show"><TimelineBehaviour timeline="Reveal"/>
            <Transition to="Over" when="OnTimelineComplete"/><Transition to="Left" when="Leave"/></State>
          <State name="Over" enter="Done"><Transition to="Show" when="Again"/></State>
          <State name="Left"/>
        </graph></Animator></Object>)");
    auto& animator = object.Get<Animator>();
    Pass(2);
    // Going back to Show must play the timeline from its start and complete a second time.
    animator.SetTrigger("Again");
    Pass(2);
    EXPECT_EQ(Heard(), "shown done shown done");

    animator.SetTrigger("Again");
    Pass(0.5);
    // Leaves halfway, before the signal at 1, so neither "shown" nor the completion may follow.
    animator.SetTrigger("Leave");
    Pass(2);
    EXPECT_EQ(Heard(), "");
    // A trigger left set here would end Show at once on the next visit.
    EXPECT_FALSE(animator.GetBool("OnTimelineComplete"));
    EXPECT_FALSE(object.Child(0).Find<DirectorNotifications>());
}

}  // namespace
}  // namespace mg::ui
