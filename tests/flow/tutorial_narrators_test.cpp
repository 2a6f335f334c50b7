/*
 * Checks the tutorial's narrators as a player meets them: which one is shown, how its message is
 * typed and sounded, and where the ask for a tap appears. The fixture spawns the real template and
 * counts two things as they happen, finished typings and played clips, so the tests compare
 * running totals and not single events. A message and a narrator may be set in either order, and
 * typing starts once both are there. The last two tests fill the screen step by step and watch the
 * ask move to its next free place.
 */
#include <fmt/format.h>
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
    // The places where the ask for a tap shows.
    std::vector<std::string> Asking() const {
        // Gathers every place that is showing, not just the first, so that an ElementsAre with one
        // entry also proves that the ask stands nowhere else. A hint inside a hidden narrator's
        // bubble does not count, because its parents must be active too.
        std::vector<std::string> shown;
        for (const char* place : {"TapToContinue/Hint", "TapToContinue/HintBelow", "TapToContinue/HintAside",
                                  "Warden/Bubble/TapHint", "WardenHigh/Bubble/TapHint", "Tinker/Bubble/TapHint"}) {
            if (Part(place).ActiveInHierarchy()) shown.emplace_back(place);
        }
        return shown;
    }
    int Bubbles() const {
        int sounded = 0;
        // Other clips may be played as well, so only those equal to the bubble's sound add one.
        for (const AudioClip& clip : played) sounded += clip == bubbleSound;
        return sounded;
    }

    TutorialNarratorController& narrators;
    int completions = 0;
    Subscription completed;
    std::vector<AudioClip> played;
    // Initialised after the narrators are spawned, so sounds from the spawning are not counted,
    // and after the list that the callback fills.
    Subscription listening =
        Audio::Current().OnPlayed.Subscribe([this](AudioClip clip, float) { played.push_back(clip); });
    AudioClip bubbleSound = app::AllServices::Get<app::ISoundService>().GetSound(app::SoundId::TutorialTextBubbleShow);
};

TEST_F(TutorialNarrators, AMessageSetBeforeOrAfterTheNarratorIsShownTypesSoundsAndEndsWithTheSkipArea) {
    EXPECT_FALSE(Part("Warden").Active());
    EXPECT_FALSE(Part("Tinker").Active());

    // With nobody shown the message is only kept: it makes no sound until a narrator appears to
    // say it.
    narrators.SetNarratorMessage("tutorial_tap_to_continue");
    EXPECT_FALSE(Part("Warden").Active());
    EXPECT_EQ(Bubbles(), 0);
    narrators.ShowNarrator("warden");  // the id is "Warden"
    ASSERT_TRUE(Part("Warden").Active());
    EXPECT_EQ(Bubble("Warden"), "Click anywhere to go on");
    EXPECT_TRUE(narrators.IsTextMessageAnimationRunning());
    EXPECT_TRUE(SkipShown());
    EXPECT_EQ(Bubbles(), 1);
    // The 23 characters take about 0.7 s at 0.03 s each, so the typing is well over by then.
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
    // Still the one sound of the earlier message.
    EXPECT_EQ(Bubbles(), 1);
    narrators.SetNarratorMessage("   ");
    EXPECT_FALSE(narrators.IsTextMessageAnimationRunning());
    EXPECT_EQ(Bubbles(), 2);  // spaces count as a message
}

TEST_F(TutorialNarrators, ANewMessageEndsTheTypingOfTheOldOneBeforeItsOwnBegins) {
    narrators.ShowNarrator("Warden");
    narrators.SetNarratorMessage("The first words are long enough to be typing still.");
    Wait(0.2);
    // The old text has 51 characters, about 1.5 s of typing, so at 0.2 s it is cut off early. Its
    // completion is raised all the same, which makes the count 1 before the new text has finished.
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
    // Skipping reveals the whole text; it does not freeze it at the letters typed so far.
    EXPECT_EQ(Part("Warden").FindChild("Bubble/Message")->Get<Text>().maxVisibleCharacters, Text::kAllCharacters);

    narrators.SetNarratorMessage("The second words are long enough to be typing still.");
    narrators.HideNarrators();
    // Hiding a narrator in the middle of its typing counts as an end too, so whoever waits for the
    // completion is not left hanging.
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(Part("Warden").Active());
    EXPECT_FALSE(SkipShown());

    // Ids match whatever their case, and each call replaces the narrator shown before it.
    for (const char* id : {"tinker", "WARDENHIGH", "Warden"}) {
        narrators.ShowNarrator(id);
        EXPECT_TRUE(narrators.CurrentNarrator() && narrators.CurrentNarrator()->Object().Active()) << id;
    }
    // Warden is still up from the loop, so this also shows that an unknown id takes the previous
    // narrator away and leaves no current one.
    narrators.ShowNarrator("Nobody");
    EXPECT_TRUE(Logged("Unregistered narrator with id: Nobody"));
    EXPECT_FALSE(Part("Warden").Active());
    EXPECT_FALSE(narrators.CurrentNarrator());
}

TEST_F(TutorialNarrators, TheNickGoesIntoTheMessageAsPlainTextAndTheTapFrameComesAndGoes) {
    account::UserProfile::Instance().Nickname.SetValue("<b>Maud</b>");
    narrators.ShowNarrator("Warden");
    // The builder is given only a key; it takes the nick from the profile, and its text lands in
    // the narrator that is already shown.
    Spawn(R"(<Object><TutorialNickMessageBuilder localizationKey="tutorial_narrator_welcome_with_nick"/></Object>)")
        .Get<TutorialNickMessageBuilder>()
        .Build();
    // The angle brackets must survive as letters: a nick read as markup would lose them and could
    // restyle the bubble.
    EXPECT_THAT(Bubble("Warden"), testing::StartsWith("Well met, <b>Maud</b>!"));

    narrators.ShowTapToContinue();
    EXPECT_TRUE(Part("TapToContinue").Active());
    narrators.HideTapToContinue();
    EXPECT_FALSE(Part("TapToContinue").Active());
}

// The ask for a tap stands at the top of the screen, unless the bubble or the shown step's window is there; a narrator
// high on the screen asks under its own bubble.
TEST_F(TutorialNarrators, TheAskForATapKeepsClearOfTheBubbleAndOfTheStepsWindow) {
    const auto asking = [this] { return Asking(); };
    using testing::ElementsAre;
    narrators.ShowNarrator("Warden");
    narrators.SetNarratorMessage("Steady now.");
    narrators.ShowTapToContinue();
    EXPECT_THAT(asking(), ElementsAre("TapToContinue/Hint"));

    // The place is chosen again whenever the narrator changes, not only when the ask is first
    // shown.
    narrators.ShowNarrator("WardenHigh");  // while the frame is up
    narrators.SetNarratorMessage("Steady now.");
    EXPECT_THAT(asking(), ElementsAre("WardenHigh/Bubble/TapHint"));
    narrators.HideNarrators();
    EXPECT_THAT(asking(), ElementsAre("TapToContinue/Hint"));
    narrators.HideTapToContinue();
    EXPECT_THAT(asking(), testing::IsEmpty());

    // A step that points at a counter at the top of the screen.
    Spawn(R"(<Object name="Counter" anchor="top" pos="0 -40" size="400 100"/>)");
    Spawn(R"(<Use template="tutorial/spotlight" target="Counter"/>)");
    narrators.ShowNarrator("Warden");
    narrators.SetNarratorMessage("Steady now.");
    // Lets the spotlight fit its window to the counter before the ask looks for a free place.
    Step(2);
    narrators.ShowTapToContinue();
    EXPECT_THAT(asking(), ElementsAre("Warden/Bubble/TapHint"));
}

// The words of the screen beneath, such as the money along the top or the names over a battle, stay readable too, and
// a word that has faded away counts no more; where every place would cover some, the ask still keeps clear of the
// bubble.
TEST_F(TutorialNarrators, TheAskForATapLeavesTheWordsOfTheScreenBeneathReadableWhereItCan) {
    using testing::ElementsAre;
    // Centres a word on one of the ask's places, so that the ask would cover it there.
    const auto wordAt = [this](std::string_view place, std::string_view text) -> SceneObject& {
        SceneObject& word = Spawn(fmt::format(R"(<Text text="{}" size="400 60"/>)", text));
        word.SetLocalPosition(Part(place).WorldBounds().Center());
        return word;
    };
    // Shows the ask afresh for each reading, so that the place is chosen against the words now on
    // the screen, and hides it again for the next one.
    const auto asked = [this] {
        narrators.ShowTapToContinue();
        std::vector<std::string> shown = Asking();
        narrators.HideTapToContinue();
        return shown;
    };
    narrators.ShowNarrator("Warden");
    narrators.SetNarratorMessage("Steady now.");
    SceneObject& money = wordAt("TapToContinue/Hint", "700");
    EXPECT_THAT(asked(), ElementsAre("Warden/Bubble/TapHint"));

    // The word stays active and in place; only its alpha says that nobody can read it.
    money.Get<Text>().SetAlpha(0);
    EXPECT_THAT(asked(), ElementsAre("TapToContinue/Hint"));
    money.Get<Text>().SetAlpha(1);

    // With the money visible again, the top and the bubble's own hint are both taken, which leaves
    // the place aside.
    wordAt("Warden/Bubble/TapHint", "Marsh Stragglers");
    EXPECT_THAT(asked(), ElementsAre("TapToContinue/HintAside"));

    // Now all three places would cover a word. The ask falls back to the top, over the money,
    // since that still leaves the bubble free.
    wordAt("TapToContinue/HintAside", "Your turn");
    EXPECT_THAT(asked(), ElementsAre("TapToContinue/Hint"));
}

}  // namespace
}  // namespace mg::flow
