// The parts that a template sets up to tie its window to the tutorial: handlers, lockers, event triggers, listeners.
#include <gmock/gmock.h>

#include "engine/input/input.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/text.hpp"
#include "engine/widgets/button.hpp"
#include "support/game_test.hpp"
#include "support/listening_tutorial.hpp"
#include "ui/windows/tutorial_command_handler.hpp"
#include "ui/windows/tutorial_command_lifecycle_listener.hpp"
#include "ui/windows/tutorial_event_trigger.hpp"

namespace mg::ui {
namespace {

using enum TutorialCommandType;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

class TutorialComponents : public GameTest {
protected:
    // The controller is a member of the fixture, and members are built before this body runs, so
    // its address is valid here.
    TutorialComponents() { app::AllServices::RegisterSingle<ITutorialController>(&tutorial); }
    void TearDown() override {
        // One test takes the controller out itself, so it is unregistered here only if it is still
        // the current one. This comes before the base class tears down, while the member is still
        // alive.
        if (ITutorialController::Instance() == &tutorial)
            app::AllServices::UnRegisterSingle<ITutorialController>(&tutorial);
        GameTest::TearDown();
    }

    // Moves, presses and releases in separate frames, so that the pointer is already over the
    // point when the press is handled.
    void PressAt(Vec2 point) {
        Input::Current().Push(Input::Move{point});
        Step();
        Input::Current().Push(Input::Press{});
        Step();
        Input::Current().Push(Input::Release{});
        Step();
    }

    ListeningTutorial tutorial;
};

// The area lies from x 0 to 200 and from y -50 to 50.
constexpr const char* kHandler = R"(<Object name="Area" pos="100 0" size="200 100">
    <TutorialCommandHandler tutorialType="Battle" commandToExecute="BattleShowLeader"/></Object>)";

TEST_F(TutorialComponents, AHandlerCompletesItsStepOnAPressInsideItsAreaWhileItIsActiveAndNothingLocksIt) {
    SceneObject& area = Spawn(kHandler);
    // The first point is too far right, with x 300 against a limit of 200; the second is within x
    // but too high, with y 80 against 50.
    PressAt({300, 0});
    PressAt({100, 80});
    EXPECT_THAT(tutorial.executed, IsEmpty()) << "outside its area";

    area.SetActive(false);
    PressAt({100, 0});
    EXPECT_THAT(tutorial.executed, IsEmpty()) << "while its object is inactive";

    area.SetActive(true);
    tutorial.executionLocked = true;
    PressAt({100, 0});
    EXPECT_THAT(tutorial.executed, IsEmpty()) << "while execution is locked, and the press is not remembered";
    tutorial.executionLocked = false;
    // Three frames with the lock lifted and no new press show that the earlier one was dropped,
    // not queued.
    Step(3);
    EXPECT_THAT(tutorial.executed, IsEmpty());

    // Near the corner but still inside: x 10 lies within 0 to 200, and y -40 within -50 to 50.
    PressAt({10, -40});
    EXPECT_THAT(tutorial.executed, ElementsAre(Pair(TutorialType::Battle, BattleShowLeader)));

    // As a sheet's window is while the control that it points at is away.
    tutorial.executed.clear();
    area.SetSize({0, 0});
    // Presses the exact point the area has shrunk to, which a test that counts the edges as inside
    // would accept.
    PressAt(area.WorldBounds().Center());
    EXPECT_THAT(tutorial.executed, IsEmpty()) << "an area closed to nothing";
}

TEST_F(TutorialComponents, AHandlerThatIsNotToExecuteOnClickWaitsToBeCalled) {
    SceneObject& area = Spawn(R"(<Object pos="100 0" size="200 100">
        <TutorialCommandHandler tutorialType="Deck" commandToExecute="DeckPressChange" executeOnClick="false"/>
        </Object>)");
    PressAt({100, 0});
    EXPECT_THAT(tutorial.executed, IsEmpty());
    // The flag turns off the press alone; a direct call still completes the step.
    area.Get<TutorialCommandHandler>().Execute();
    EXPECT_THAT(tutorial.executed, ElementsAre(Pair(TutorialType::Deck, DeckPressChange)));
}

TEST_F(TutorialComponents, OnePressExecutesEveryHandlerUnderItAndAHandlersTriggerShowsTheNextStepAtOnce) {
    // The step about to be triggered is set up as not yet activated, so the final check can see
    // the trigger activate it.
    tutorial.step = TutorialStep{TutorialType::Battle, BattleShowUnits, false};
    tutorial.showsWhenTriggered = true;
    Spawn(kHandler);
    Spawn(R"(<Object anchor="fill"><TutorialCommandHandler tutorialType="Battle" commandToExecute="BattleShowLeader"/>
        <TutorialCommandTrigger tutorialType="Battle" commandToActivate="BattleShowUnits"/></Object>)");
    // The point lies in both areas, as the second object fills its parent. Both handlers run,
    // hence two equal entries.
    PressAt({50, 0});
    EXPECT_THAT(tutorial.executed, ElementsAre(Pair(TutorialType::Battle, BattleShowLeader),
                                               Pair(TutorialType::Battle, BattleShowLeader)));
    // The trigger sits beside the second handler and has no flags of its own, so its single firing
    // comes from that handler's execution.
    EXPECT_THAT(tutorial.triggered, ElementsAre(BattleShowUnits));
    EXPECT_TRUE(tutorial.step->activated);
}

TEST_F(TutorialComponents, LockersShareOneFlagSoDisablingAnyOfThemUnlocks) {
    SceneObject& first = Spawn(R"(<Object><TutorialCommandExecutionLocker/></Object>)");
    EXPECT_TRUE(tutorial.executionLocked);
    SceneObject& second = Spawn(R"(<Object><TutorialCommandExecutionLocker/></Object>)");
    second.SetActive(false);
    // The first locker is still active here. The lockers do not count one another, so the last
    // change wins.
    EXPECT_FALSE(tutorial.executionLocked);
    first.Get<TutorialCommandExecutionLocker>().SetEnabled(false);
    // The flag is already clear at this point, so disabling the first changes nothing, and
    // enabling it again sets the lock.
    first.Get<TutorialCommandExecutionLocker>().SetEnabled(true);
    EXPECT_TRUE(tutorial.executionLocked);
}

TEST_F(TutorialComponents, AnEventTriggerSendsItsEventWhenItWakesIfAskedAndWhenABindingCallsIt) {
    Spawn(R"(<Object><TutorialEventTrigger tutorialType="Adventure" tutorialEvent="OnSafeShown" triggerOnAwake="true"/>
        </Object>)");
    SceneObject& bound = Spawn(R"(<Object>
        <TutorialEventTrigger tutorialType="TrainCard" tutorialEvent="OnTrainingShown"/>
        <Button onClick="Triggered"/></Object>)");
    // The second trigger did not ask to fire on waking, so it has sent nothing yet.
    EXPECT_THAT(tutorial.events, ElementsAre(Pair(TutorialType::Adventure, "OnSafeShown")));
    // Raises the button's event directly, without pointer input; the binding finds Triggered on
    // the same object by its name.
    bound.Get<Button>().OnClick.Raise();
    EXPECT_THAT(tutorial.events, ElementsAre(Pair(TutorialType::Adventure, "OnSafeShown"),
                                             Pair(TutorialType::TrainCard, "OnTrainingShown")));
}

TEST_F(TutorialComponents, AnEventTriggerWithoutAControllerDoesNothing) {
    // From here on there is no controller to send to, and the check in TearDown keeps it from
    // being unregistered twice.
    app::AllServices::UnRegisterSingle<ITutorialController>(&tutorial);
    Spawn(R"(<Object><TutorialEventTrigger tutorialEvent="OnSafeShown" triggerOnAwake="true"/></Object>)");
    EXPECT_THAT(tutorial.events, IsEmpty());
}

TEST_F(TutorialComponents, AListenerRunsItsBindingsForItsOwnStepOrForEveryStepOfEveryTutorial) {
    // The raw string needs its own delimiter, because the bindings contain a closing parenthesis
    // followed by a quote, which would end a plain one early. The $all mark is replaced before the
    // markup is spawned.
    constexpr const char* kListener = R"xml(<Object><Text name="Heard"/>
        <TutorialCommandLifecycleListener tutorialCommandType="AutoMoveExplain" handleAllCommands="$all"
            onTutorialCommandStarted="Heard.SetText(started)" onTutorialCommandActivated="Heard.SetText(shown)"
            onTutorialCommandDeactivated="Heard.SetText(hidden)" onTutorialCommandFinished="Heard.SetText(finished)"/>
        </Object>)xml";
    const auto listenerFor = [&](bool all) {
        std::string xml = kListener;
        // The 4 is the length of "$all" and must change with it.
        xml.replace(xml.find("$all"), 4, all ? "true" : "false");
        return &Spawn(xml).Get<TutorialCommandLifecycleListener>();
    };
    TutorialCommandLifecycleListener* own = listenerFor(false);
    TutorialCommandLifecycleListener* every = listenerFor(true);
    // Listeners register themselves as they are spawned, so both must be known before any notice
    // is sent.
    EXPECT_EQ(tutorial.listeners.size(), 2u);
    const auto heard = [](TutorialCommandLifecycleListener* listener) {
        return listener->Object().FindInChildren<Text>()->text;
    };

    // Pairs each notice of the interface with the word its binding writes, so one loop can cover
    // all four stages.
    const struct {
        void (ITutorialLifecycleListener::*notify)(TutorialCommandType);
        const char* text;
    } cases[] = {{&ITutorialLifecycleListener::OnCommandStarted, "started"},
                 {&ITutorialLifecycleListener::OnCommandActivated, "shown"},
                 {&ITutorialLifecycleListener::OnCommandDeactivated, "hidden"},
                 {&ITutorialLifecycleListener::OnCommandFinished, "finished"}};
    for (const auto& [notify, text] : cases) {
        // Tells all registered listeners, standing in for the controller. The command is not the
        // one the first listener was set up for, so its text must stay empty through all four
        // stages.
        for (auto* listener : tutorial.listeners) (listener->*notify)(TrainCardTrainUnit);
        EXPECT_EQ(heard(every), text);
        EXPECT_EQ(heard(own), "") << text;
    }
    for (const auto& [notify, text] : cases) {
        // Now the command matches, and the listener that kept silent follows each stage.
        for (auto* listener : tutorial.listeners) (listener->*notify)(AutoMoveExplain);
        EXPECT_EQ(heard(own), text);
    }

    own->Object().Destroy();
    // Destroy() takes effect by the end of the frame, so the count is read after a step; the
    // listener for all commands is the one left.
    Step();
    EXPECT_EQ(tutorial.listeners.size(), 1u) << "it unregisters when it goes";
}

}  // namespace
}  // namespace mg::ui
