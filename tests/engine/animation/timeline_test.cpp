/*
 * Plays timelines described in XML against a simulated clock and checks what they emit, drive and
 * refuse. Xml wraps a test's tracks in one fixed scene, and Player builds that scene and returns
 * its outer player. Time then moves by Pass or Step, and the words gathered by Heard are compared
 * in order, next to the state of the driven objects. The scene itself adds "stopped" to those
 * words.
 */
#include "engine/animation/animation_fixture.hpp"
#include "engine/animation/particle_system.hpp"
#include "engine/animation/timeline/timeline_player.hpp"

namespace mg {
namespace {

class Timelines : public AnimationTest {
protected:
    // The options land in the outer player's tag and the tracks in its one-second timeline. Inner
    // has no playOnEnable, so its word is heard when a TimelineTrack drives it and not otherwise.
    static std::string Xml(std::string_view tracks, std::string_view options = "") {
        return fmt::format(R"xml(<Object><Witness/><ParticleSystem name="Sparks" loop="true" rate="60"/>
            <TimelinePlayer playOnEnable="true" onStopped="Say(stopped)" {}><Timeline duration="1">{}</Timeline></TimelinePlayer>
            <TimelinePlayer name="Inner"><timeline><Signal time="0.1" name="Say" string="inner"/></timeline></TimelinePlayer>
            </Object>)xml",
                           options, tracks);
    }
    TimelinePlayer& Player(std::string_view tracks, std::string_view options = "") {
        return Make(Xml(tracks, options)).Get<TimelinePlayer>();
    }
};

TEST_F(Timelines, SignalsComeOnceAndInOrderAtAnyPace) {
    // Markers are listed out of time order and at different depths. The Event fires at 0.4 + 0.02
    // = 0.42, between a at 0.41 and c at 0.43, and Done, which has no time, comes at the end.
    constexpr auto kTracks = R"(<Signal name="Done"/><Signal time="0" name="Say" string="first" emitOnce="true"/>
        <Track><SignalTrack><Signal time="0.41" name="Say" string="a"/><Signal time="0.43" name="Say" string="c"/></SignalTrack></Track>
        <AnimationTrack start="0.4"><Event time="0.02" name="Say" string="b"/></AnimationTrack>
        <Track muted="true"><Track><Signal time="0.5" name="Say" string="muted"/></Track></Track>)";
    ExpectAtAnyPace(Xml(kTracks), 2, "first a b c done stopped");
    // One and a half rounds: emitOnce keeps "first" out of the second, whose end, with its Done,
    // is not reached.
    ExpectAtAnyPace(Xml(kTracks, "wrapMode='loop'"), 1.5, "first a b c done a b c stopped");
    ExpectAtAnyPace(Xml(R"(<Signal time="0.1" name="Vanish"/><Signal time="0.11" name="Done"/>)"), 2, "stopped");
}

TEST_F(Timelines, ALateStartDeliversOnlyRetroactiveMarkers) {
    Player(R"(<Signal time="0.1" name="Say" string="skipped"/><Signal time="0.2" name="Done" retroactive="true"/>)",
           "initialTime='0.5'");
    Pass(1);
    EXPECT_EQ(Heard(), "done stopped");
}

TEST_F(Timelines, SwitchedOffItStopsUnlessItKeepsItsState) {
    constexpr auto kTracks =
        R"(<Signal time="0.3" name="Say" string="early"/><Signal time="0.7" name="Say" string="late"/>)";
    // Without keeping, the player stops at 0.5 and starts again from 0, so "early" is heard twice.
    // With keeping, it goes on from 0.5 and meets "late" at 0.7.
    for (const bool keep : {false, true}) {
        TimelinePlayer& player = Player(kTracks, keep ? "keepStateOnDisable='true'" : "");
        Pass(0.5);
        player.Object().SetActive(false);
        Pass(1);
        EXPECT_EQ(player.IsPlaying(), keep);
        player.Object().SetActive(true);
        Pass(1);
        EXPECT_EQ(Heard(), keep ? "early late stopped" : "early stopped early late stopped")
            << (keep ? "kept" : "stopped");
        player.Object().DestroyNow();
    }
}

TEST_F(Timelines, HoldingAndSpeedZeroAreStillPlayingButLetTheLoopSleep) {
    TimelinePlayer& player = Player("", "wrapMode='hold' onPlayed='Say(played)' onPaused='Say(paused)'");
    Pass(0.5);
    player.SetSpeed(0);
    Pass(1);
    EXPECT_NEAR(player.Time(), 0.5, 1e-4);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_GT(world.RealSecondsUntilDue(), 0);

    player.SetSpeed(1);
    player.Pause();
    player.Play();
    // Two seconds overrun the one-second timeline; hold pins the time at exactly 1, and "stopped"
    // is not heard before Stop.
    Pass(2);
    EXPECT_EQ(player.Time(), 1);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_GT(world.RealSecondsUntilDue(), 0);
    player.Stop();
    player.Stop();
    EXPECT_EQ(Heard(), "played paused played stopped");
    EXPECT_EQ(player.Time(), 0);
}

TEST_F(Timelines, TracksDriveTheirObjectsWithinTheirSpans) {
    TimelinePlayer& player = Player(R"(
        <AnimationTrack start="0.1"><Curve level="0: 1; 0.2: 3"/></AnimationTrack>
        <AnimationTrack start="0.6"><Curve level="0: 5; 0.01: 7"/></AnimationTrack>
        <ActivationTrack path="Sparks" start="0.2" length="0.6"/>
        <ParticleTrack path="Sparks" start="0.2" length="0.3"/>
        <TimelineTrack path="Inner" start="0.3"/>)");
    const float& level = player.Object().Get<Witness>().level;
    const auto& sparks = player.Object().Child(0).Get<ParticleSystem>();
    EXPECT_EQ(level, 1);
    EXPECT_FALSE(sparks.Object().Active());

    Pass(0.2);
    EXPECT_NEAR(level, 2, 1e-3);
    EXPECT_TRUE(sparks.IsEmitting());
    // Inner starts at 0.3 and signals 0.1 later. At 0.5 the particles' span is over, while the
    // activation lasts until 0.8.
    Pass(0.3);
    EXPECT_EQ(Heard(), "inner");
    EXPECT_FALSE(sparks.IsEmitting());
    EXPECT_TRUE(sparks.Object().Active());
    world.Step(0.4);
    EXPECT_EQ(level, 7);
    EXPECT_FALSE(sparks.Object().Active());

    // Jumping back works too: 0.25 is 0.15 into the first curve, so 1 + 2 * 0.15 / 0.2 = 2.5.
    player.SetTime(0.25);
    player.Evaluate();
    EXPECT_NEAR(level, 2.5, 1e-3);
    EXPECT_TRUE(sparks.Object().Active());
}

TEST_F(Timelines, MistakesAreReportedWithTheirLineWhenTheTemplateLoads) {
    const std::pair<const char*, const char*> cases[] = {
        {R"(<ActivationTrack path="Nobody"/>)", "no object 'Nobody'"},
        {R"(<AudioTrack path="Sparks"/>)", "has no AudioSource"},
        {R"(<AnimationTrack clip="missing"/>)", "missing"},
        {R"(<Signal name="Missing"/>)", "no handler"},
        {R"(<Signal time="2" name="Done"/>)", "outside"},
        {R"(<LaserTrack/>)", "LaserTrack"},
    };
    for (const auto& [line, complaint] : cases) ExpectRefused(Xml(line), complaint);
}

}  // namespace
}  // namespace mg
