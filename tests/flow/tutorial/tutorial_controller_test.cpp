/*
 * Drives the tutorial controller through a chain of small tutorials and checks which step is
 * current, shown, stored or waiting. The fixture spawns the scene and registers a listener; its
 * helpers then trigger and complete steps, while Wait and Step let delays, timeouts and
 * destruction take effect. Settings and stored preferences outlive a scene, which is how Restart
 * can check what a player comes back to. A derived fixture swaps in steps with a narrator, whose
 * typing affects the timeout. The tests of the memory's text format need no scene.
 */
#include "flow/tutorial/tutorial_controller.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "app/build_constants.hpp"
#include "app/services/feature_hooks.hpp"
#include "app/settings/game_persistent_properties.hpp"
#include "app/settings/persistent_storage_service.hpp"
#include "engine/assets/asset_files.hpp"
#include "flow/tutorial/tutorial.hpp"
#include "flow/tutorial/tutorial_command.hpp"
#include "flow/tutorial/tutorial_narrator_controller.hpp"
#include "flow/tutorial/tutorial_test_steps.hpp"
#include "support/game_test.hpp"

namespace mg::flow {
namespace {

using testing::ElementsAre;
using ui::TutorialCommandType;
using ui::TutorialType;
using Cmd = TutorialCommandType;

class TutorialChain : public GameTest {
protected:
    TutorialChain() { Build(); }
    // The listener is a member of this fixture, so it is taken off while it still exists. A test
    // may have destroyed the controller already, hence the check.
    ~TutorialChain() override {
        if (TutorialController::Instance())
            TutorialController::Instance()->RemoveTutorialCommandLifecycleListener(heard);
    }

    // Taking the text by value lets Restart pass _xml itself: the argument is a separate copy
    // before it is moved back. Build does not remove an earlier scene, so callers destroy that
    // first.
    void Build(std::string xml = kTutorialChain) {
        _xml = std::move(xml);
        _scene = &Spawn(_xml);
        Controller().AddTutorialCommandLifecycleListener(heard);
    }
    // What a restart of the game does to the tutorials: a new scene, then the login's start of the stored one.
    void Restart() {
        // Destroy takes effect by the next step, so one passes before Build; the old controller
        // has then given up its place as the instance.
        _scene->Destroy();
        Step(1);
        Build(_xml);
        Controller().StartTutorial(Controller().CurrentTutorialType());
    }

    // Fetched anew at each call, because Restart and some tests replace the controller; a
    // reference kept across them would dangle.
    static TutorialController& Controller() { return *TutorialController::Instance(); }
    static Tutorial& Of(TutorialType type) { return *Controller().GetTutorial(type); }
    static TutorialCommand& Command(TutorialType type, Cmd step) { return *Of(type).GetCommand(step); }
    // Asks for both the step's state and its object, so a step marked as activated with a hidden
    // object does not count.
    static bool Shown(TutorialType type, Cmd step) {
        return Command(type, step).Activated() && Command(type, step).Object().Active();
    }
    // The step that a restart goes back to. It can lag behind Current, since a step without
    // history is not stored.
    static Cmd Stored() { return app::Settings().CurrentTutorialCommandType.GetValue(); }
    static Cmd Current(TutorialType type) {
        const TutorialCommand* command = Of(type).CurrentCommand();
        return command ? command->Type() : Cmd::None;
    }
    static bool Locked() { return Controller().Object().FindChild("Locker")->Active(); }
    static void Trigger(TutorialType type, Cmd step) { Controller().TutorialCommandTriggered(type, step); }
    static void Done(TutorialType type, Cmd step) { Controller().OnCommandExecuted(type, step); }
    // Shows the step and completes it, as a tap would.
    static void Pass(TutorialType type, Cmd step) {
        Trigger(type, step);
        Done(type, step);
    }

    // The same object is registered with each new controller, so its record runs on across a
    // Restart.
    HeardSteps heard;

private:
    std::string _xml;
    SceneObject* _scene = nullptr;
};

TEST_F(TutorialChain, StepsShowOnlyWhenCurrentAndTheLastTutorialTurnsTutorialsOff) {
    EXPECT_EQ(ui::ITutorialController::Instance(), &Controller());
    Controller().ScheduleTutorialStart();
    ASSERT_TRUE(Of(TutorialType::Battle).Started());
    // Starting a tutorial makes its first step current but does not show it; that takes a trigger.
    EXPECT_EQ(Controller().StartedTutorialStep()->command, Cmd::BattleWelcomeCommander);
    EXPECT_FALSE(Controller().StartedTutorialStep()->activated);

    // A trigger for a later step is ignored rather than kept: this step does not show until it is
    // triggered again as the current one.
    Trigger(TutorialType::Battle, Cmd::BattleWelcomeWithNick);
    EXPECT_FALSE(Command(TutorialType::Battle, Cmd::BattleWelcomeWithNick).Object().Active());
    Trigger(TutorialType::Battle, Cmd::BattleWelcomeCommander);
    EXPECT_TRUE(Shown(TutorialType::Battle, Cmd::BattleWelcomeCommander));
    EXPECT_TRUE(Controller().HasActivatedCommand());
    Done(TutorialType::Battle, Cmd::BattleWelcomeCommander);
    EXPECT_FALSE(Command(TutorialType::Battle, Cmd::BattleWelcomeCommander).Object().Active());
    EXPECT_FALSE(Controller().HasActivatedCommand());
    // The step's object is hidden before the step is reported as finished, and listeners can rely
    // on that order.
    EXPECT_THAT(heard.heard, ElementsAre("started BattleWelcomeCommander", "shown BattleWelcomeCommander",
                                         "hidden BattleWelcomeCommander", "finished BattleWelcomeCommander"));

    // A handler may complete a step that is not the current one; the tutorial goes on after that step.
    Done(TutorialType::Battle, Cmd::BattleEnterNickDialog);
    // The nick step was completed without having been shown. OnCommandExecuted accepts that,
    // whereas an event would be refused.
    EXPECT_EQ(Current(TutorialType::Battle), Cmd::BattleWelcomeWithNick);
    // This is Battle's last step, so completing it ends Battle and starts Adventure in the same
    // call, with the new type and its first step stored.
    Pass(TutorialType::Battle, Cmd::BattleWelcomeWithNick);
    EXPECT_FALSE(Of(TutorialType::Battle).Started());
    ASSERT_TRUE(Of(TutorialType::Adventure).Started());
    EXPECT_EQ(app::Settings().CurrentTutorialType.GetValue(), TutorialType::Adventure);
    EXPECT_EQ(Stored(), Cmd::EnterAdventure);

    // For this step the event acts as a trigger: it shows the step, and completing it is a
    // separate call.
    Controller().OnTutorialEvent(TutorialType::Adventure, "Lobby.OnAdventureButtonClicked");
    EXPECT_TRUE(Shown(TutorialType::Adventure, Cmd::EnterAdventure));
    Done(TutorialType::Adventure, Cmd::EnterAdventure);
    Pass(TutorialType::Adventure, Cmd::EnterAdventureZone);
    EXPECT_TRUE(Logged("No more tutorials"));
    EXPECT_FALSE(app::Settings().TutorialEnabled.GetValue());
    EXPECT_FALSE(Controller().HasStartedTutorial());

    // Off, the tutorials hear nothing and start nothing.
    Controller().StartTutorial(TutorialType::Battle);
    Controller().OnTutorialEvent(TutorialType::Adventure, "Lobby.OnAdventureButtonClicked");
    EXPECT_FALSE(Controller().HasStartedTutorial());
}

TEST_F(TutorialChain, AStartWhileATutorialRunsChangesNothing) {
    Controller().ScheduleTutorialStart();
    // Battle has no step on the screen yet; being started is enough to refuse another tutorial.
    Controller().StartTutorial(TutorialType::Adventure);
    EXPECT_FALSE(Of(TutorialType::Adventure).Started());
    // Writing true again starts the stored tutorial only when none is started.
    app::Settings().TutorialEnabled.SetValue(true);
    EXPECT_EQ(Controller().StartedTutorial(), &Of(TutorialType::Battle));
}

TEST_F(TutorialChain, ARestartResumesAtTheLastStepThatAskedToBeRemembered) {
    Controller().ScheduleTutorialStart();
    Pass(TutorialType::Battle, Cmd::BattleWelcomeCommander);
    EXPECT_EQ(Current(TutorialType::Battle), Cmd::BattleEnterNickDialog);
    EXPECT_EQ(Stored(), Cmd::BattleWelcomeCommander) << "the nick step has no history";

    Restart();
    // The nick step was current before the restart but was not stored, so the player falls back
    // one step to the welcome.
    EXPECT_EQ(Current(TutorialType::Battle), Cmd::BattleWelcomeCommander);
    // Resuming shows the current step by itself, with no trigger.
    Controller().ResumeTutorial(TutorialType::Battle);
    EXPECT_TRUE(Shown(TutorialType::Battle, Cmd::BattleWelcomeCommander));

    // A step that finishes its tutorial on a reconnect ends it there, and the chain goes on (here, to its end).
    Pass(TutorialType::Battle, Cmd::BattleWelcomeCommander);
    Done(TutorialType::Battle, Cmd::BattleEnterNickDialog);
    Pass(TutorialType::Battle, Cmd::BattleWelcomeWithNick);
    Pass(TutorialType::Adventure, Cmd::EnterAdventure);
    EXPECT_EQ(Stored(), Cmd::EnterAdventureZone);
    // The stored step is the one that ends its tutorial on a reconnect. Adventure is the last in
    // the chain, so nothing follows and tutorials are turned off.
    Restart();
    EXPECT_FALSE(Controller().HasStartedTutorial());
    EXPECT_FALSE(app::Settings().TutorialEnabled.GetValue());
}

TEST_F(TutorialChain, ADelayHoldsTheClicksInRealTimeAndStartsAgainWhenTriggeredAgain) {
    Controller().ScheduleTutorialStart();
    Pass(TutorialType::Battle, Cmd::BattleWelcomeCommander);
    // Drops what the welcome step reported, so the list below holds the nick step alone.
    heard.heard.clear();

    Trigger(TutorialType::Battle, Cmd::BattleEnterNickDialog);
    EXPECT_TRUE(Locked());
    EXPECT_TRUE(Command(TutorialType::Battle, Cmd::BattleEnterNickDialog).Waiting());
    Wait(1.5);
    // The second trigger comes at 1.5 seconds and restarts the delay. At 3.0 only 1.5 of it have
    // passed, so the step still waits; at 3.6 it is 2.1 and the step shows. Had the first delay
    // kept running, the step would be up at 3.0. Each trigger is reported as "started", but the
    // step is shown once.
    Trigger(TutorialType::Battle, Cmd::BattleEnterNickDialog);
    Wait(1.5);
    EXPECT_FALSE(Command(TutorialType::Battle, Cmd::BattleEnterNickDialog).Activated());
    EXPECT_TRUE(Locked());
    Wait(0.6);
    EXPECT_TRUE(Shown(TutorialType::Battle, Cmd::BattleEnterNickDialog));
    EXPECT_FALSE(Locked());
    EXPECT_THAT(heard.heard, ElementsAre("started BattleEnterNickDialog", "started BattleEnterNickDialog",
                                         "shown BattleEnterNickDialog"));
}

TEST_F(TutorialChain, AStepStoppedDuringItsDelayNeverShowsAndLetsTheClicksGo) {
    const struct {
        const char* how;
        // The lambdas capture nothing, so they convert to plain function pointers; the controller
        // is passed in.
        void (*stop)(TutorialController&);
    } cases[] = {
        {"cancelled", [](TutorialController& c) { c.CancelTutorial(TutorialType::Battle); }},
        {"completed",
         [](TutorialController& c) { c.OnCommandExecuted(TutorialType::Battle, Cmd::BattleEnterNickDialog); }},
        {"resumed", [](TutorialController& c) { c.ResumeTutorial(TutorialType::Battle); }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.how);
        // The previous case leaves Battle started at the nick step or elsewhere, while Pass below
        // needs the welcome step to be current. These calls bring the tutorial back to its
        // beginning.
        app::Settings().TutorialEnabled.SetValue(false);
        Controller().ResetAll();
        Controller().RestartTutorial(TutorialType::Battle);
        Controller().ScheduleTutorialStart();
        Pass(TutorialType::Battle, Cmd::BattleWelcomeCommander);
        Trigger(TutorialType::Battle, Cmd::BattleEnterNickDialog);
        ASSERT_TRUE(Locked());
        each.stop(Controller());
        // The clicks are freed at once, not when the delay would have run out.
        EXPECT_FALSE(Locked());
        // Three seconds outlast the delay, so a timer that survived the stop would show the step
        // or lock the clicks again by now.
        Wait(3);
        EXPECT_FALSE(Command(TutorialType::Battle, Cmd::BattleEnterNickDialog).Activated());
        EXPECT_FALSE(Locked());
    }
}

TEST_F(TutorialChain, EventsReachOnlyTheCurrentStepAndCompleteItOnlyWhileShown) {
    Controller().ScheduleTutorialStart();
    Pass(TutorialType::Battle, Cmd::BattleWelcomeCommander);

    // The step knows this event but is not shown yet, so the event is logged as failed and the
    // step stays current. The next event is one that the step does not know, which gives a
    // different message.
    Controller().OnTutorialEvent(TutorialType::Battle, "OnNickChanged");
    EXPECT_TRUE(Logged("FAILED to execute tutorial command by event"));
    EXPECT_EQ(Current(TutorialType::Battle), Cmd::BattleEnterNickDialog);
    Controller().OnTutorialEvent(TutorialType::Battle, "OnStartPlayerTurn");
    EXPECT_TRUE(Logged("Unknown event for this command type"));

    Trigger(TutorialType::Battle, Cmd::BattleEnterNickDialog);
    // Outlasts the delay of the nick step, after which the same event completes it.
    Wait(2.1);
    Controller().OnTutorialEvent(TutorialType::Battle, "OnNickChanged");
    EXPECT_EQ(Current(TutorialType::Battle), Cmd::BattleWelcomeWithNick);
    // An event for a tutorial that is not started is lost.
    Controller().OnTutorialEvent(TutorialType::Adventure, "Lobby.OnAdventureButtonClicked");
    EXPECT_FALSE(Of(TutorialType::Adventure).Started());
}

TEST_F(TutorialChain, AnAutoSkippingStepCompletesItselfAfterItsTimeout) {
    Controller().ScheduleTutorialStart();
    Pass(TutorialType::Battle, Cmd::BattleWelcomeCommander);
    // Completed without a trigger, which spares the test its delay.
    Done(TutorialType::Battle, Cmd::BattleEnterNickDialog);
    Trigger(TutorialType::Battle, Cmd::BattleWelcomeWithNick);
    // The timeout is three seconds: at 2.9 the step is still up, at 3.1 it has completed itself.
    // As Battle's last step it also hands over to Adventure.
    Wait(2.9);
    EXPECT_TRUE(Shown(TutorialType::Battle, Cmd::BattleWelcomeWithNick));
    Wait(0.2);
    EXPECT_FALSE(Of(TutorialType::Battle).Started());
    EXPECT_TRUE(Of(TutorialType::Adventure).Started());
}

TEST_F(TutorialChain, TheHomeKeyCompletesTheShownStepForADeveloper) {
    if (!app::BuildConstants::IsDevelopmentBuild) GTEST_SKIP() << "Only development builds have the key";
    Controller().ScheduleTutorialStart();
    Trigger(TutorialType::Battle, Cmd::BattleWelcomeCommander);
    driver.Strike(KeyCode::Home);
    // The key is handled during a frame, so the result can be read only after a step.
    Step(1);
    EXPECT_EQ(Current(TutorialType::Battle), Cmd::BattleWelcomeCommander) << "the developer options are off";
    // The option is read when the key is pressed: turning it on works for the next press, without
    // a new controller.
    app::PreferenceStorageService().SetBool(app::BuildConstants::PREFS_KEY_DEVELOPER_OPTIONS, true);
    driver.Strike(KeyCode::Home);
    Step(1);
    EXPECT_EQ(Current(TutorialType::Battle), Cmd::BattleEnterNickDialog);
}

TEST_F(TutorialChain, TheDevelopersLaunchStartsATutorialAtItsFirstStep) {
    Controller().ScheduleTutorialStart();
    Controller().TestLaunchTutorial(TutorialType::Adventure);
    EXPECT_TRUE(app::Settings().TutorialEnabled.GetValue());
    EXPECT_EQ(Controller().StartedTutorial(), &Of(TutorialType::Battle)) << "one tutorial at a time";

    Controller().CancelTutorial(TutorialType::Battle);
    // A cancelled tutorial still counts as started and would block the next launch as it did
    // above, so the flag is cleared by hand.
    Of(TutorialType::Battle).SetStarted(false);
    Controller().TestLaunchTutorial(TutorialType::Adventure);
    EXPECT_EQ(Controller().StartedTutorial(), &Of(TutorialType::Adventure));
    EXPECT_EQ(Current(TutorialType::Adventure), Cmd::EnterAdventure);
    // The launch also writes this key, so the adventure's conditions find a first adventure not
    // yet passed.
    EXPECT_EQ(*Controller().Memory().Find("IsFirstAdventurePassed"), "False");
}

TEST_F(TutorialChain, TheMemoryOutlivesTheSceneUntilAReset) {
    Controller().Remember("Units.Musketeer.UpdateAvailable", "True");
    Restart();
    const auto* kept = Controller().Memory().Find("Units.Musketeer.UpdateAvailable");
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, "True");
    // The test does not write this key: the controller puts the level there itself.
    EXPECT_TRUE(Controller().Memory().Find("UserLevel"));

    Controller().ResetAll();
    EXPECT_TRUE(Controller().Memory().All().empty());
    // The fallback "-" differs from the expected text, so a missing key would fail the check.
    EXPECT_EQ(app::PreferenceStorageService().GetString(TutorialController::kMemoryKey, "-"), "");
    // A reset does not stop the storing: what is remembered after it survives the next restart,
    // while what came before stays gone.
    Controller().Remember("IsTrainCardsAvailable", "False");
    Restart();
    EXPECT_FALSE(Controller().Memory().Find("Units.Musketeer.UpdateAvailable"));
    EXPECT_TRUE(Controller().Memory().Find("IsTrainCardsAvailable"));
}

TEST_F(TutorialChain, ItsPlaceAmongTheServicesGoesWithIt) {
    auto* controller = &Controller();
    // Indexes count from zero within one tutorial, so Adventure's second step gives 1. A tutorial
    // that the scene lacks gives -1.
    EXPECT_EQ(app::FeatureHooks::Current().tutorialCommandIndex(TutorialType::Adventure, Cmd::EnterAdventureZone), 1);
    EXPECT_EQ(app::FeatureHooks::Current().tutorialCommandIndex(TutorialType::Deck, Cmd::DeckGoToBattle), -1);
    controller->RemoveTutorialCommandLifecycleListener(heard);
    controller->Object().Destroy();
    Step(1);
    EXPECT_EQ(TutorialController::Instance(), nullptr);
    EXPECT_EQ(ui::ITutorialController::Instance(), nullptr);
    // With the controller gone, the hook answers false instead of reaching for it.
    EXPECT_FALSE(app::FeatureHooks::Current().resetAllTutorials());
    Build();
}

// A step that speaks and then moves on by itself, and two after it.
constexpr const char* kToldSteps = R"xml(
<Use template="tutorial/narrators" anchor="fill">
  <TutorialController tutorials="Steps"/>
  <Object name="Steps" anchor="fill">
    <Tutorial type="Battle"/>
    <Object name="Told">
      <TutorialCommand type="BattleWelcomeCommander" autoSkipTimeout="3"
                       onActivated="ShowNarrator(Warden); SetNarratorMessage(Welcome to the lantern post on the marsh road where every recruit learns to hold the bone gate against the night and its long procession of restless things that crawl up from the reeds)"/>
      <Object name="Tap"><StepDone tutorialType="Battle" commandToExecute="BattleWelcomeCommander"/></Object>
    </Object>
    <Object name="Next">
      <TutorialCommand type="BattleEnterNickDialog"/>
      <Object name="Tap"><StepDone tutorialType="Battle" commandToExecute="BattleEnterNickDialog"/></Object>
    </Object>
    <Object name="Last">
      <TutorialCommand type="BattleWelcomeWithNick"/>
      <Object name="Tap"><StepDone tutorialType="Battle" commandToExecute="BattleWelcomeWithNick"/></Object>
    </Object>
  </Object>
</Use>)xml";

// Starts each test with the first step shown and its text being typed. The base constructor has
// already built the default chain, which has to go before this scene takes its place.
class ToldTutorial : public TutorialChain {
protected:
    ToldTutorial() {
        Controller().RemoveTutorialCommandLifecycleListener(heard);
        // Destroyed at once rather than at the next step, so the instance is free for the Build
        // that follows.
        Controller().Object().DestroyNow();
        Build(kToldSteps);
        Controller().ScheduleTutorialStart();
        Trigger(TutorialType::Battle, Cmd::BattleWelcomeCommander);
    }
    static TutorialNarratorController& Narrators() { return *Controller().NarratorController(); }
};

TEST_F(ToldTutorial, ItsTimeOutRunsFromTheEndOfTheTyping) {
    Wait(0.5);
    ASSERT_TRUE(Narrators().IsTextMessageAnimationRunning());
    // Typing ends at 0.5 seconds, and the three-second timeout starts there. The step is still up
    // at 3.4 and gone at 3.6; counted from its showing, it would have completed at 3.0, before the
    // first check.
    Narrators().SkipTypingAnimation();
    Wait(2.9);
    EXPECT_TRUE(Shown(TutorialType::Battle, Cmd::BattleWelcomeCommander));
    Wait(0.2);
    EXPECT_EQ(Current(TutorialType::Battle), Cmd::BattleEnterNickDialog);
}

TEST_F(ToldTutorial, AStepHiddenWhileItsTextTypesNeverCompletesItselfLater) {
    ASSERT_TRUE(Narrators().IsTextMessageAnimationRunning());
    Done(TutorialType::Battle, Cmd::BattleWelcomeCommander);
    Pass(TutorialType::Battle, Cmd::BattleEnterNickDialog);
    // The text's end is what starts the timeout, and the step that owned it is already hidden. The
    // 3.5 seconds give a timeout started by mistake time to run out and move the tutorial.
    Narrators().SkipTypingAnimation();
    Wait(3.5);
    EXPECT_EQ(Current(TutorialType::Battle), Cmd::BattleWelcomeWithNick);
}

TEST_F(ToldTutorial, ACancelFinishesTheTypingAndHidesTheNarrators) {
    Controller().CancelTutorial(TutorialType::Battle);
    EXPECT_FALSE(Narrators().IsTextMessageAnimationRunning());
    EXPECT_FALSE(Narrators().CurrentNarrator());
    // A cancel hides what is on the screen but does not finish the tutorial: it stays started at
    // the same step, and the step's timeout no longer completes it.
    EXPECT_TRUE(Of(TutorialType::Battle).Started());
    Wait(3.5);
    EXPECT_EQ(Current(TutorialType::Battle), Cmd::BattleWelcomeCommander);
}

TEST(TutorialMemory, IsStoredAsTwoArraysOfText) {
    core::CustomSerializedDictionary memory;
    memory.Set("UserLevel", "7");
    memory.Set("IsTrainCardsAvailable", "False");
    const std::string stored = TutorialController::WriteMemory(memory);
    // The arrays are matched by index, and the keys come out sorted rather than in the order they
    // were set, so equal memories give equal text.
    EXPECT_EQ(stored, R"({"m_Keys":["IsTrainCardsAvailable","UserLevel"],"m_Values":["False","7"]})");
    EXPECT_EQ(TutorialController::ReadMemory(stored), memory.All());
    // A key read twice keeps the later value.
    EXPECT_EQ(TutorialController::ReadMemory(R"({"m_Keys":["a","a"],"m_Values":["1","2"]})"),
              (core::CustomSerializedDictionary::Entries{{"a", "2"}}));
}

// Covers blank text, broken JSON, a wrong root, arrays of unequal length, a missing array, a key
// that is not text and fields that are not arrays. One fault discards the whole memory: with two
// keys and one value, even the first pair is not kept.
TEST(TutorialMemory, AStoredTextThatIsNoMemoryReadsAsEmpty) {
    for (const char* text :
         {"", "  \n", "{not json", R"(["m_Keys"])", R"({"m_Keys":["a","b"],"m_Values":["1"]})", R"({"m_Keys":["a"]})",
          R"({"m_Keys":[1],"m_Values":["1"]})", R"({"m_Keys":"a","m_Values":"1"})"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(TutorialController::ReadMemory(text).empty());
    }
}

TEST_F(TutorialChain, AnUnreadableStoredMemoryIsForgottenAndTheGameGoesOn) {
    Controller().RemoveTutorialCommandLifecycleListener(heard);
    Controller().Object().Destroy();
    Step(1);
    // Written while no controller exists, so the next Build reads this text when it loads the
    // memory.
    app::PreferenceStorageService().SetString(TutorialController::kMemoryKey,
                                              R"({"m_Keys":["a","b"],"m_Values":["1"]})");
    Build();
    EXPECT_TRUE(Logged("The stored tutorial memory is unreadable"));
    EXPECT_FALSE(Controller().Memory().Find("a"));
    // The new controller fills in its own keys after dropping the unreadable text, so the memory
    // is usable again.
    EXPECT_TRUE(Controller().Memory().Find("UserLevel"));
}

TEST_F(TutorialChain, ATutorialThatTheSceneLacksIsLoggedAndNothingStarts) {
    Controller().RemoveTutorialCommandLifecycleListener(heard);
    Controller().Object().Destroy();
    Step(1);
    Build(R"(<Object><TutorialController tutorials=""/></Object>)");
    // Announced before the call that logs it. Battle is the tutorial asked for because the
    // settings still hold their initial type.
    ExpectError("The scene has no tutorial Battle");
    Controller().ScheduleTutorialStart();
    EXPECT_FALSE(Controller().HasStartedTutorial());
}

}  // namespace
}  // namespace mg::flow
