/*
 * Builds small scenes from XML, moves them on by frames or seconds, and compares what the timeline
 * components did with expected words, transforms, colours or log messages. A Witness component in
 * a scene writes calls such as Say to a journal, and Heard returns those words joined by spaces
 * and empties the journal. Each case therefore follows one order: Make builds the scene, Step or
 * Pass moves time, and Heard is read before the next case starts.
 */
#include "engine/animation/animation_fixture.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/animation/particle_system.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/group.hpp"
#include "ui/timeline/components/clip_helpers.hpp"
#include "ui/timeline/components/look_at_helper.hpp"
#include "ui/timeline/components/objects_sorter.hpp"
#include "ui/timeline/components/skeleton_components.hpp"
#include "ui/timeline/components/skeleton_event_dispatcher.hpp"

namespace mg::ui {
namespace {

using testing::ElementsAre;
using AnimationComponents = AnimationTest;

TEST_F(AnimationComponents, AStateBindingMatchesTagsOrElseNamesAndPaths) {
    constexpr auto kXml = R"xml(<Object><Witness/>
        <AnimatorStateBinding matchByTags="{}" onStateChanged="Say">
          <AnimatorStateHandler stateKey="Busy" onStateEnter="Say(in)" onStateExit="Say(out)"/>
          <AnimatorStateHandler stateKey="Work"/><AnimatorStateHandler stateKey="Day/Work"/>
        </AnimatorStateBinding>
        <Animator><graph>
          <State name="Day/Work" tag="Busy" next="Rest"><AnimatorStateBindingBehaviour/></State><State name="Rest"/>
        </graph></Animator></Object>)xml";
    // The state is named Day/Work and tagged Busy. By tags just the Busy handler matches, and it
    // speaks in the order enter, changed, exit. By names the tag is ignored, and both the last
    // part, Work, and the full path, Day/Work, match, so onStateChanged speaks twice.
    for (const auto& [byTags, heard] : {std::pair{true, "in Busy out"}, {false, "Work Day/Work"}}) {
        Make(fmt::format(kXml, byTags));
        Step();
        EXPECT_EQ(Heard(), heard);
    }
}

TEST_F(AnimationComponents, ACancelledPressPlaysNoReleaseAndAnAbsentCancelClipPlaysNothing) {
    const auto pressCancelRelease = [&](std::initializer_list<const char*> clips) {
        std::string xml;
        for (const char* clip : clips)
            xml += fmt::format("<pointer{0}Clip><Event name='Say' string='{0}'/></pointer{0}Clip>", clip);
        auto& helper = Make("<AnimationClickHelper><Witness/><ClipPlayer/>" + xml + "</AnimationClickHelper>")
                           .Get<AnimationClickHelper>();
        using Helper = AnimationClickHelper;
        // Each act gets its own Step, so its clip's event fires before the next act. The third act
        // is a release after a cancel and must stay silent; the last two are a plain press and
        // release, which show that the cancel does not linger.
        for (const auto act : {&Helper::PlayPointerDown, &Helper::PlayPointerCancel, &Helper::PlayPointerUp,
                               &Helper::PlayPointerDown, &Helper::PlayPointerUp}) {
            (helper.*act)();
            Step();
        }
        return Heard();
    };
    EXPECT_EQ(pressCancelRelease({"Down", "Up", "Cancel"}), "Down Cancel Down Up");
    EXPECT_EQ(pressCancelRelease({"Down", "Up"}), "Down Down Up");
    // Without an Up clip the Cancel clip is expected to stay silent too, so just the two presses
    // are heard.
    EXPECT_EQ(pressCancelRelease({"Down", "Cancel"}), "Down Down");
}

TEST_F(AnimationComponents, StableAnimationResumesEveryInterruptedClip) {
    const std::string player = R"(<ClipPlayer><Clip name="A" length="1"><Event name="Say" string="a"/></Clip>
        <Clip name="B" length="1"><Event name="Say" string="b"/></Clip></ClipPlayer>)";
    const std::string stable = "<StableAnimation/>";
    // StableAnimation is tried after and before the player, so the result cannot hang on component
    // order. The last case leaves it out and shows that interrupted clips then fire nothing.
    for (const auto& [components, heard] :
         {std::pair{player + stable, "a b"}, {stable + player, "a b"}, {player, ""}}) {
        SceneObject& object = Make("<Witness>" + components + "</Witness>");
        for (ClipState& state : object.Get<ClipPlayer>().States()) state.enabled = true;
        Pass(0.5);
        object.SetActive(false);
        object.SetActive(true);
        // The 0.5 and 0.6 seconds together pass the clip length of 1, but 0.6 alone does not.
        // Hearing both words proves that each clip kept its progress across the deactivation.
        Pass(0.6);
        EXPECT_EQ(Heard(), heard);
    }
}

TEST_F(AnimationComponents, AutoMoveAndRotateFollowsItsCurvesAfterTheDelayAndResets) {
    SceneObject& object = Make(R"(<Object pos="5 0"><AutoMoveAndRotate rotate="30" startDelay="1" resetOnDisable="true">
        <move animateY="true" value="40" speed="0.5"/><scale animateX="true"/></AutoMoveAndRotate></Object>)");
    Pass(1);
    EXPECT_NEAR(object.position.y, 0, 1e-3);
    Pass(0.5);
    EXPECT_EQ(object.position.x, 5);
    EXPECT_NEAR(object.position.y, 40, 1e-3);
    EXPECT_NEAR(object.scale.x, 1.1, 1e-3);
    // The delay holds back the curves but not the rotation: 30 degrees a second over the full 1.5
    // seconds gives 45, while counting from the end of the delay would give 15.
    EXPECT_NEAR(object.rotation, 45, 1e-2);
    // The reset takes effect during deactivation itself, with no frame in between.
    object.SetActive(false);
    EXPECT_EQ(object.position, Vec2(5, 0));
    EXPECT_EQ(object.scale, Vec2(1));
}

TEST_F(AnimationComponents, LookAtTurnsTheShortWayAtItsSpeedAndAimsABone) {
    SceneObject& unit = Make(R"(<Skeleton figure="RailGun" rotation="90">
        <Object name="Aim" rotation="10"><LookAtHelper source="." speed="60"/><BoneDriver bone="weapon"/></Object></Skeleton>)");
    auto& helper = unit.Child(0).Get<LookAtHelper>();
    // Neither the target nor the unit is given a position, so there is no direction to aim along
    // and the rotation stays at 10.
    helper.SetTarget(&SceneObject::Create("Target"));
    Pass(0.5);
    EXPECT_EQ(helper.Object().rotation, 10);

    // This point lies at 0 degrees in the world, which is -90 under a parent turned by 90. From 10
    // the short way is 100 degrees down, so half a second at speed 60 gives 10 - 30 = -20.
    helper.SetTargetPosition({100, 0});
    Pass(0.5);
    EXPECT_NEAR(helper.Object().rotation, -20, 1e-2);
    // Two seconds allow 120 degrees but just 70 remain, so the turn must stop at -90 without
    // overshooting.
    Pass(2);
    const auto& skeleton = unit.Get<Skeleton>();
    EXPECT_NEAR(skeleton.BoneMatrix(*skeleton.FindBone("weapon")).Degrees(), -90, 1e-2);
    helper.ClearTarget();
    // The way back ignores the speed: a single frame covers the 100 degrees.
    Step();
    EXPECT_EQ(helper.Object().rotation, 10);
}

TEST_F(AnimationComponents, ObjectsSorterIgnoresLetterCase) {
    SceneObject& list =
        Make(R"(<ObjectsSorter><Object name="c"/><Object name="B"/><Object name="a"/></ObjectsSorter>)");
    // Sorting by character code would put the capital first and give "Bac".
    list.Get<ObjectsSorter>().SortByName();
    EXPECT_EQ(list.Child(0).name + list.Child(1).name + list.Child(2).name, "aBc");
}

TEST_F(AnimationComponents, TheRandomizerMatchesWholeNamesInAnyCase) {
    const auto picks = [&](std::string_view pattern) {
        std::set<std::string> picked;
        // If both run animations are equally likely, 40 draws miss one of them with a chance of
        // about 2 in 2^40, so the exact set comparison below is stable.
        for (int i = 0; i < 40; ++i) {
            const auto& skeleton = Make(fmt::format(R"(<Skeleton figure="Knight" startingAnimation="ready">
                <UiSkeletonAnimRandomizer regExAnimationMatcher="{}"/></Skeleton>)",
                                                    pattern))
                                       .Get<Skeleton>();
            picked.insert(skeleton.Current()->Animation().name);
        }
        return picked;
    };
    EXPECT_THAT(picks("IDLE"), ElementsAre("idle"));
    EXPECT_THAT(picks("run.*"), ElementsAre("run", "runHome"));
    // With no match the skeleton keeps its starting animation.
    EXPECT_THAT(picks("dance"), ElementsAre("ready"));
}

TEST_F(AnimationComponents, ColoursPassFromAClipToTheSkeletonAndFromASlotToWidgets) {
    SceneObject& object = Make(R"(<Object><Witness/><UiSkeletonColorAnimationBinder animateAlpha="false"/>
        <SlotColorTracker skeleton="Figure" slotName="head" targetName="Badge" alphaTarget="Measure"/>
        <ClipPlayer playOnEnable="true"><Clip><Curve color="0: #ffffff; 0.01: #ff000000"/></Clip></ClipPlayer>
        <Skeleton name="Figure" figure="Knight" color="white/0.5"/><Group name="Badge"/></Object>)");
    auto& skeleton = object.Child(0).Get<Skeleton>();
    skeleton.FindSlot("head")->color.a = 0.5f;
    Step();
    // The colour curve ends after 0.01 seconds, so one frame reaches its last key, red with alpha
    // 0. As animateAlpha is off, that alpha is dropped and the skeleton keeps its own 0.5.
    EXPECT_EQ(skeleton.color, (Color{1, 0, 0, 0.5f}));
    // Measure hears the slot's alpha times the skeleton's, 0.5 * 0.5 = 0.25.
    EXPECT_EQ(Heard(), "0.25");
    EXPECT_EQ(object.Child(1).Get<Group>().alpha, 0.5f);
}

TEST_F(AnimationComponents, SkeletonEventsPlayActiveParticlesByName) {
    // The names differ from the scene's Sparks in letter case on purpose. The length of 9 keeps
    // the animation from ending within the 1.5 seconds played.
    DefineAsset("animation/figures/Knight.xml", R"(<Rig><Animation name="cast" length="9">
        <Event time="0" name="PlayParticles" string="SPARKS"/><Event time="0" name="PlayParticles" string="Hidden"/>
        <Event time="1" name="StopParticles" string="sparks"/><Event time="1" name="Shout"/></Animation></Rig>)");
    SceneObject& object = Make(R"(<Skeleton figure="Knight" startingAnimation="cast">
        <SkeletonParticleSystemManager particleSystems="Hidden, Sparks"/>
        <ParticleSystem name="Sparks" loop="true"/><ParticleSystem name="Hidden" active="false"/></Skeleton>)");
    Pass(0.5);
    EXPECT_TRUE(object.Child(0).Get<ParticleSystem>().IsEmitting());
    Pass(1);
    EXPECT_FALSE(object.Child(0).Get<ParticleSystem>().IsEmitting());
    // Hidden is listed in particleSystems, yet being inactive it counts as not found.
    EXPECT_THAT(TakeErrors(), ElementsAre("Can't find ParticleSystem with name: Hidden", "UnsupportedEvent: Shout"));
}

TEST_F(AnimationComponents, AnimatorStatesPlayAndStopSoundsByName) {
    SceneObject& object = Make(R"(<Object><SkeletonSoundManager audioSources="Hum" matchByObjectName="true"/>
        <AudioSource name="Hum" clip="AdventureZoneClick" loop="true"/>
        <Animator><graph><State name="On" length="1" next="Off">
          <SkeletonSoundManagerAnimatorHelper clipName="hum" playSoundOnEnter="true" stopSoundOnExit="true"/>
        </State><State name="Off"/></graph></Animator></Object>)");
    Pass(0.5);
    EXPECT_TRUE(object.Child(0).Get<AudioSource>().IsPlaying());
    // The source loops, so it cannot fall silent by itself; leaving the state after 1 second must
    // stop it.
    Pass(1);
    EXPECT_FALSE(object.Child(0).Get<AudioSource>().IsPlaying());
    object.Get<SkeletonSoundManager>().PlaySound("Roar");
    EXPECT_THAT(TakeWarnings(), ElementsAre("Can't find AudioSource with clipName: Roar"));
}

}  // namespace
}  // namespace mg::ui
