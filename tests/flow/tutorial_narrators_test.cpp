#include <gmock/gmock.h>

#include "account/profile/user_profile.hpp"
#include "app/sound/sound_service.hpp"
#include "engine/audio/audio.hpp"
#include "engine/text/text.hpp"
#include "flow/tutorial/tutorial_narrator.hpp"
#include "flow/tutorial/tutorial_narrator_controller.hpp"
#include "support/game_test.hpp"

namespace mg::flow {
namespace {

// The real narrators, with their typewriters at 0.03 s a letter.
class TutorialNarrators : public GameTest {
protected:
    TutorialNarrators()
        : narrators(Spawn(R"(<Use template="tutorial/narrators"/>)").Get<TutorialNarratorController>()) {
        completed = narrators.TextAnimationComplete.Subscribe([this] { ++completions; });
    }

    SceneObject& Part(std::string_view path) const { return *narrators.Object().FindChild(path); }
    std::string Bubble(std::string_view narrator) const {
        return Part(narrator).FindChild("Bubble/Message")->Get<Text>().PlainText();
    }
    bool SkipShown() const { return Part("SkipTyping").Active(); }
    int Bubbles() const {
        int sounded = 0;
        for (const AudioClip& clip : played) sounded += clip == bubbleSound;
        return sounded;
    }

    TutorialNarratorController& narrators;
    int completions = 0;
    Subscription completed;
    std::vector<AudioClip> played;
    Subscription listening =
        Audio::Current().OnPlayed.Subscribe([this](AudioClip clip, float) { played.push_back(clip); });
    AudioClip bubbleSound = app::AllServices::Get<app::ISoundService>().GetSound(app::SoundId::TutorialTextBubbleShow);
};

TEST_F(TutorialNarrators, AMessageSetBeforeOrAfterTheNarratorIsShownTypesSoundsAndEndsWithTheSkipArea) {
    EXPECT_FALSE(Part("Warden").Active());
    EXPECT_FALSE(Part("Tinker").Active());

    narrators.SetNarratorMessage("tutorial_tap_to_continue");
    EXPECT_FALSE(Part("Warden").Active());
    EXPECT_EQ(Bubbles(), 0);
    narrators.ShowNarrator("warden");  // the id is "Warden"
    ASSERT_TRUE(Part("Warden").Active());
    EXPECT_EQ(Bubble("Warden"), "Tap anywhere to go on");
    EXPECT_TRUE(narrators.IsTextMessageAnimationRunning());
    EXPECT_TRUE(SkipShown());
    EXPECT_EQ(Bubbles(), 1);
    Wait(2);
    EXPECT_FALSE(narrators.IsTextMessageAnimationRunning());
    EXPECT_FALSE(SkipShown());
    EXPECT_EQ(completions, 1);

    // A ready text, which is no key, is shown as it stands, at once and with the sound.
    narrators.SetNarratorMessage("Hold the gate.");
    EXPECT_EQ(Bubble("Warden"), "Hold the gate.");
    EXPECT_TRUE(narrators.IsTextMessageAnimationRunning());
    EXPECT_EQ(Bubbles(), 2);
    Wait(1);
    EXPECT_EQ(completions, 2);
}

TEST_F(TutorialNarrators, AnEmptyMessageClearsTheBubbleSilentlyButShowsTheSkipArea) {
    narrators.ShowNarrator("Tinker");
    EXPECT_FALSE(SkipShown());  // shown with nothing to say
    narrators.SetNarratorMessage("Steady now.");
    Wait(1);
    narrators.SetNarratorMessage("");
    EXPECT_EQ(Bubble("Tinker"), "");
    EXPECT_FALSE(narrators.IsTextMessageAnimationRunning());
    EXPECT_TRUE(SkipShown());
    EXPECT_EQ(Bubbles(), 1);
    narrators.SetNarratorMessage("   ");
    EXPECT_FALSE(narrators.IsTextMessageAnimationRunning());
    EXPECT_EQ(Bubbles(), 2);  // spaces count as a message
}

TEST_F(TutorialNarrators, ANewMessageEndsTheTypingOfTheOldOneBeforeItsOwnBegins) {
    narrators.ShowNarrator("Warden");
    narrators.SetNarratorMessage("The first words are long enough to be typing still.");
    Wait(0.2);
    narrators.SetNarratorMessage("Then the second.");
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(narrators.IsTextMessageAnimationRunning());
    EXPECT_TRUE(SkipShown());
    Wait(1);
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(SkipShown());
}

TEST_F(TutorialNarrators, SkippingOrHidingATypingBubbleEndsItAndAnUnknownIdShowsNobody) {
    narrators.ShowNarrator("Warden");
    narrators.SetNarratorMessage("The first words are long enough to be typing still.");
    Wait(0.1);
    Do("tap SkipTyping");
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(SkipShown());
    EXPECT_EQ(Part("Warden").FindChild("Bubble/Message")->Get<Text>().maxVisibleCharacters, Text::kAllCharacters);

    narrators.SetNarratorMessage("The second words are long enough to be typing still.");
    narrators.HideNarrators();
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(Part("Warden").Active());
    EXPECT_FALSE(SkipShown());

    for (const char* id : {"tinker", "WARDENHIGH", "Warden"}) {
        narrators.ShowNarrator(id);
        EXPECT_TRUE(narrators.CurrentNarrator() && narrators.CurrentNarrator()->Object().Active()) << id;
    }
    narrators.ShowNarrator("Nobody");
    EXPECT_TRUE(Logged("Unregistered narrator with id: Nobody"));
    EXPECT_FALSE(Part("Warden").Active());
    EXPECT_FALSE(narrators.CurrentNarrator());
}

TEST_F(TutorialNarrators, TheNickGoesIntoTheMessageAsPlainTextAndTheTapFrameComesAndGoes) {
    account::UserProfile::Instance().Nickname.SetValue("<b>Maud</b>");
    narrators.ShowNarrator("Warden");
    Spawn(R"(<Object><TutorialNickMessageBuilder localizationKey="tutorial_narrator_welcome_with_nick"/></Object>)")
        .Get<TutorialNickMessageBuilder>()
        .Build();
    EXPECT_THAT(Bubble("Warden"), testing::StartsWith("Well met, <b>Maud</b>!"));

    narrators.ShowTapToContinue();
    EXPECT_TRUE(Part("TapToContinue").Active());
    narrators.HideTapToContinue();
    EXPECT_FALSE(Part("TapToContinue").Active());
}

// The frame's hint stands at the top of the screen, where the high narrator's bubble is: that one asks under its own.
TEST_F(TutorialNarrators, AHighNarratorAsksForTheTapUnderItsBubbleInPlaceOfTheFramesHint) {
    SceneObject& framesHint = Part("TapToContinue/Hint");
    SceneObject& highHint = Part("WardenHigh/Bubble/TapHint");
    narrators.ShowNarrator("Warden");
    narrators.ShowTapToContinue();
    EXPECT_TRUE(framesHint.ActiveInHierarchy());
    EXPECT_FALSE(highHint.Active());

    narrators.ShowNarrator("WardenHigh");  // while the frame is up
    EXPECT_TRUE(Part("TapToContinue").Active());
    EXPECT_FALSE(framesHint.Active());
    EXPECT_TRUE(highHint.ActiveInHierarchy());

    narrators.HideTapToContinue();
    EXPECT_FALSE(highHint.Active());
    narrators.ShowTapToContinue();
    EXPECT_TRUE(highHint.ActiveInHierarchy());
    narrators.HideNarrators();
    EXPECT_TRUE(framesHint.ActiveInHierarchy());
}

}  // namespace
}  // namespace mg::flow
