/*
 * Checks when a tutorial step shows, is passed over or gives way to a fallback step, using
 * conditions that read the controller's memory. The fixture defines one condition asset per memory
 * key; Build then spawns the steps that name those assets and starts the tutorial. The first two
 * tests write keys, trigger a step and look at which step is shown and which is current. The last
 * two put their questions to condition objects directly, without triggering a step.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "app/settings/game_persistent_properties.hpp"
#include "core/conditions/memory_condition.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/assets/asset_files.hpp"
#include "flow/tutorial/tutorial.hpp"
#include "flow/tutorial/tutorial_command.hpp"
#include "flow/tutorial/tutorial_command_precondition.hpp"
#include "flow/tutorial/tutorial_conditions.hpp"
#include "flow/tutorial/tutorial_controller.hpp"
#include "flow/tutorial/tutorial_test_steps.hpp"
#include "support/game_test.hpp"

namespace mg::flow {
namespace {

using ui::TutorialType;
using Cmd = ui::TutorialCommandType;

// Three adventure steps whose conditions ask the memory: "GoA" must be "True" for A to show, "SkipA" makes it pass.
constexpr const char* kSteps = R"(
<Object anchor="fill">
  <TutorialController tutorials="Adventure"/>
  <Object name="Adventure" anchor="fill">
    <Tutorial type="Adventure"/>
    <Object name="A">
      <TutorialCommand type="ThreeMovesForFirstMovingPlayerInFirstRound"/>
      <TutorialCommandPrecondition preconditions="test/tutorial/go_a" fallbackCommandType="{}"
                                   skipConditions="test/tutorial/skip_a"/>
      <Object name="Tap"><StepDone tutorialType="Adventure" commandToExecute="ThreeMovesForFirstMovingPlayerInFirstRound"/></Object>
    </Object>
    <Object name="B">
      <TutorialCommand type="FourMovesForSecondMovingPlayerInFirstRound"/>
      <TutorialCommandPrecondition preconditions="test/tutorial/go_b" fallbackCommandType="{}"/>
      <Object name="Tap"><StepDone tutorialType="Adventure" commandToExecute="FourMovesForSecondMovingPlayerInFirstRound"/></Object>
    </Object>
    <Object name="C">
      <TutorialCommand type="AutoMoveExplain"/>
      <Object name="Tap"><StepDone tutorialType="Adventure" commandToExecute="AutoMoveExplain"/></Object>
    </Object>
  </Object>
</Object>)";

// The condition asks for "true", while the tests remember "True" and "TRUE" and expect a match, so
// the comparison must ignore case.
std::string MemoryCondition(std::string_view key) {
    return fmt::format(R"(<TutorialCondition><condition>
        <TutorialMemoryCondition key="{}" conditionType="Equals" value="true"/></condition></TutorialCondition>)",
                       key);
}

class TutorialPreconditions : public GameTest {
protected:
    TutorialPreconditions() {
        // The steps in kSteps refer to these assets by the same path without ".xml", so a new
        // condition needs its key here as well as its path there.
        for (const char* key : {"go_a", "go_b", "skip_a"})
            DefineAsset(fmt::format("test/tutorial/{}.xml", key), MemoryCondition(key));
    }
    // The stored type has to be set before the start, which picks its tutorial from the settings.
    // The arguments fill the two "{}" of kSteps in order, A first; fmt::runtime leaves the format
    // unchecked until the call, so a literal brace added to the XML must be doubled.
    void Build(Cmd fallbackOfA, Cmd fallbackOfB) {
        Spawn(fmt::format(fmt::runtime(kSteps), core::ToText(fallbackOfA), core::ToText(fallbackOfB)));
        app::Settings().CurrentTutorialType.SetValue(TutorialType::Adventure);
        Controller().ScheduleTutorialStart();
    }
    // Needs a scene from Build: the instance goes away with its object.
    static TutorialController& Controller() { return *TutorialController::Instance(); }
    static Tutorial& Adventure() { return *Controller().GetTutorial(TutorialType::Adventure); }
    static bool Shown(Cmd step) { return Adventure().GetCommand(step)->Activated(); }
};

TEST_F(TutorialPreconditions, AStepThatCannotShowGoesToItsFallbackOrStaysHidden) {
    const Cmd a = Cmd::ThreeMovesForFirstMovingPlayerInFirstRound, b = Cmd::FourMovesForSecondMovingPlayerInFirstRound;
    // With no key set and A falling back to B, A fails, B fails and points back to A, which was
    // already tried, so the search ends with B current and nothing shown. A fallback that the
    // tutorial lacks, such as BattleEndTurn, lets A show in spite of its failed condition.
    const struct {
        const char* memory;  // the keys that hold "True"
        Cmd fallbackOfA, fallbackOfB;
        Cmd shown;  // None: nothing
        Cmd current;
        const char* logged;
    } cases[] = {
        {"go_a", a, a, a, a, "Preconditions has been met"},
        {"", a, a, Cmd::None, a, "fallback command is the same as current"},
        {"", Cmd::BattleEndTurn, a, a, a, "fallback command not found"},
        {"go_b", b, a, b, b, "triggering fallback command"},
        {"", b, a, Cmd::None, b, "was already tried"},
        {"skip_a", a, a, Cmd::None, b, "should be skipped"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(fmt::format("memory '{}', fallbacks {} {}", each.memory, core::ToText(each.fallbackOfA),
                                 core::ToText(each.fallbackOfB)));
        Build(each.fallbackOfA, each.fallbackOfB);
        if (*each.memory) Controller().Remember(each.memory, "True");
        Controller().TutorialCommandTriggered(TutorialType::Adventure, a);
        for (const Cmd step : {a, b}) EXPECT_EQ(Shown(step), step == each.shown) << core::ToText(step);
        EXPECT_EQ(Adventure().CurrentCommand()->Type(), each.current);
        EXPECT_TRUE(Logged(each.logged));
        // The memory outlives the scene, so without the reset "go_a" from the first case would
        // still let A show in the second.
        Controller().ResetAll();
        Controller().Object().DestroyNow();
        driver.Log().Forget();
    }
}

TEST_F(TutorialPreconditions, TheBattleAsksAgainAtATurnStartOnlyForAStepWithConditions) {
    Build(Cmd::ThreeMovesForFirstMovingPlayerInFirstRound, Cmd::ThreeMovesForFirstMovingPlayerInFirstRound);
    // A is its own fallback, so the failed check leaves it current and the second call can ask it
    // again.
    Controller().TutorialCommandConditionTriggered(TutorialType::Adventure);
    EXPECT_FALSE(Shown(Cmd::ThreeMovesForFirstMovingPlayerInFirstRound));
    Controller().Remember("go_a", "TRUE");
    Controller().TutorialCommandConditionTriggered(TutorialType::Adventure);
    EXPECT_TRUE(Shown(Cmd::ThreeMovesForFirstMovingPlayerInFirstRound));
}

TEST_F(TutorialPreconditions, ThePlayerCountsAsPlayingABattleForTenSecondsAfterEnteringWithOne) {
    Build(Cmd::None, Cmd::None);
    // One object serves all four cases and its answer changes between them, so this condition
    // reads the memory afresh at each call.
    const IsPlayerNotPlayingBattleOnAppStartCondition notPlaying;
    const struct {
        const char* flag;
        // Seconds since the flag was written: 5 and 11 lie on either side of the ten-second limit.
        double age;
        bool met;
    } cases[] = {{"True", 5, false}, {"true", 11, true}, {"False", 5, true}, {nullptr, 0, true}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.flag ? each.flag : "absent");
        // The last case writes nothing, so it tests an absent flag only if the earlier ones are
        // cleared.
        Controller().Memory().Clear();
        if (each.flag) {
            Controller().Remember("IsPlayerPlayingBattleOnAppStart", each.flag);
            Controller().Remember("IsPlayerPlayingBattleOnAppStartTimestamp",
                                  core::ToText(core::ConditionObject::NowTimestamp() - each.age));
        }
        EXPECT_EQ(notPlaying.IsConditionMet(), each.met);
    }
}

TEST_F(TutorialPreconditions, TheAdventureConditionsKeepTheirFirstAnswerAboutTheTutorial) {
    Build(Cmd::None, Cmd::None);
    const AdventureAutoMoveExplainSkipCondition skip;
    // Outside a battle nothing is past its round, so only the tutorial's absence would skip.
    EXPECT_FALSE(skip.IsConditionMet());
    EXPECT_TRUE(skip.IsAdventureTutorial());
    Controller().CancelTutorial(TutorialType::Adventure);
    // Cancelling hides the step but leaves the tutorial started, so the flag is cleared by hand.
    Adventure().SetStarted(false);
    EXPECT_TRUE(skip.IsAdventureTutorial());
    // New objects have no answer kept from before: they find the tutorial stopped, so the
    // precondition fails and the skip condition holds, while the older object still says true.
    EXPECT_FALSE(AdventureAutoMoveExplainPreCondition().IsConditionMet());
    EXPECT_TRUE(AdventureLastHumanMoveInFirstRoundSkipCondition().IsConditionMet());
}

}  // namespace
}  // namespace mg::flow
