// The battle's side of the tutorials, in real battles against the local server.
#include <gmock/gmock.h>

#include <algorithm>

#include "app/settings/game_persistent_properties.hpp"
#include "battle/engine/battle_controller.hpp"
#include "battle/engine/core/battle_logic.hpp"
#include "battle/engine/core/battle_model.hpp"
#include "battle/view/window/battle_window.hpp"
#include "battle/view/window/controls/end_move_button.hpp"
#include "flow/tutorial/tutorial_conditions.hpp"
#include "modes/adventure/service/game_adventure_service.hpp"
#include "net/hub/app_service.hpp"
#include "net/socket/connection.hpp"
#include "support/game_test.hpp"
#include "support/listening_tutorial.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::flow {
namespace {

using ui::TutorialCommandType;
using ui::TutorialType;
using State = battle::EndMoveButton::State;

// Boots the game to the lobby as a new player and puts a listening tutorial in place of the real
// one. The battle reports to it, and the tests read back its recorded events, resumes, condition
// checks and hint counts. A test chooses where the tutorials stand in two places: the listener's
// current step, and the type and command kept in the settings.
class BattleTutorial : public GameTest {
protected:
    BattleTutorial() : GameTest("BootScene") {
        Do("server skip-intro\nawait-window AcceptAgreement\ntap Accept\nawait-window Lobby");
    }

    // The adventure's tutorial is on this step, which the settings remember as the current one.
    void OnAdventureStep(TutorialCommandType command, bool shown = false) {
        // Both places are set alike here. Persist alone changes the settings but leaves the
        // listener without a step, which some tests below rely on.
        tutorial.step = ui::TutorialStep{TutorialType::Adventure, command, shown};
        Persist(TutorialType::Adventure, command);
    }
    static void Persist(TutorialType type, TutorialCommandType command) {
        app::Settings().CurrentTutorialType.SetValue(type);
        app::Settings().CurrentTutorialCommandType.SetValue(command);
    }
    void StartBattle(std::string_view options = "") {
        // The fixed seed makes the battle come out the same each time, which the tests that tap at
        // board positions or name units need of their battles.
        Do("server battle seed=5 level=3 " + std::string(options) + "\nawait-window Battle");
    }
    battle::BattleWindow& Window() { return The<battle::BattleWindow>(); }

    long Count(TutorialType type, const std::string& name) const {
        return std::ranges::count(tutorial.events, std::pair(type, name));
    }
    // Counts only events of the Battle tutorial, and by prefix, because the unit's name follows
    // the colon: "OnUnitSelected:Knight" counts for "OnUnitSelected:".
    long CountStartingWith(const std::string& prefix) const {
        return std::ranges::count_if(tutorial.events, [&](const auto& event) {
            return event.first == TutorialType::Battle && event.second.starts_with(prefix);
        });
    }

    // Registered by a member initialiser, which runs before the constructor's body, so the
    // listener is in place before the agreement is accepted and the lobby opens.
    ui::ListeningTutorial& tutorial = ui::ListeningTutorial::Register();
};

TEST_F(BattleTutorial, AnAdventureBattleDuringTheAdventureTutorialTellsItsMovesAndItsWin) {
    OnAdventureStep(TutorialCommandType::ThreeMovesForFirstMovingPlayerInFirstRound);
    StartBattle("first=theirs");
    EXPECT_TRUE(Window().Controller().Model().isTutorial);
    EXPECT_THAT(tutorial.resumed, testing::Contains(TutorialType::Adventure));
    Do("play-battle 5");
    Do("await-window AdventureResult");

    EXPECT_GT(Count(TutorialType::Battle, "OnStartPlayerTurn"), 0);
    EXPECT_GT(Count(TutorialType::Battle, "OnEndPlayerTurn"), 0);
    EXPECT_GT(Count(TutorialType::Battle, "OnAttackTarget"), 0);
    // The opponent opened: its turn starts look at the adventure's step again, but are not the player's.
    EXPECT_GT(std::ranges::count(tutorial.conditionsTriggered, TutorialType::Adventure),
              Count(TutorialType::Battle, "OnStartPlayerTurn"));
    EXPECT_GT(CountStartingWith("OnUnitSelected:"), 0);
    for (const auto& [type, name] : tutorial.events) {
        // The index is that of the first character after the colon, the K in
        // "OnUnitSelected:Knight". A space there would mean that the name was joined on with a gap
        // and would match no step.
        if (name.starts_with("OnUnitSelected:")) EXPECT_NE(name[std::string("OnUnitSelected:").size()], ' ') << name;
    }
    // The test does not decide who wins, so it reads the outcome from the log, and the next check
    // demands exactly one of the two lines. The win event must then have come once or not at all
    // to match.
    const bool won =
        Logged("BattleWindow.OnAdventureResultNotify -> adventure battle won, sending event Battle.AdventureWin");
    EXPECT_NE(won, Logged("BattleWindow.OnAdventureResultNotify -> adventure battle not won"));
    EXPECT_EQ(Count(TutorialType::Adventure, "Battle.AdventureWin"), won ? 1 : 0);
}

TEST_F(BattleTutorial, AWonAdventureBattleIsToldToTheAdventureTutorialAndALostOneIsNot) {
    // The lost battle goes first and is left for the lobby, from where the second one starts. The
    // listener lives through both, so its events are cleared each time.
    for (const bool win : {false, true}) {
        tutorial.events.clear();
        OnAdventureStep(TutorialCommandType::WaitForAdventureWin);
        StartBattle();
        Do(win ? "server win" : "server lose");
        Do("await-window AdventureResult");
        EXPECT_EQ(Count(TutorialType::Adventure, "Battle.AdventureWin"), win ? 1 : 0) << win;
        if (!win) Do("key back\nawait-window Lobby");
    }
}

TEST_F(BattleTutorial, TheBattleOfTheBattleTutorialResumesItAndHidesTheAutoMoveButtonThroughout) {
    tutorial.step = ui::TutorialStep{TutorialType::Battle, TutorialCommandType::BattleWelcomeCommander, false};
    // The settings deliberately name the step that brings the button back in an adventure battle.
    // In the battle tutorial's own battle it must stay hidden all the same.
    Persist(TutorialType::Battle, TutorialCommandType::AutoMoveExplain);
    net::AppService::FindCurrent()->Get<modes::GameAdventureService>().StartTutorialRequest();
    Do("await-window Battle");
    EXPECT_TRUE(Window().Controller().Model().isTutorial);
    EXPECT_THAT(tutorial.resumed, testing::ElementsAre(TutorialType::Battle));
    EXPECT_TRUE(Window().Controller().NeedHideAutoMoveButton());
}

// What the first battle's steps ask of it at a resume, read along the battle's first two turns.
TEST_F(BattleTutorial, TheFirstBattlesConditionsTellWhereItStands) {
    using enum BattleTutorialFact;
    // Each call builds a new condition and reads the battle as it stands at that moment. The name
    // matters only for facts about one unit or card.
    const auto holds = [](BattleTutorialFact fact, std::string name = "") {
        BattleTutorialCondition condition;
        condition.fact = fact;
        condition.name = std::move(name);
        return condition.IsConditionMet();
    };
    EXPECT_FALSE(holds(HumanTurn)) << "outside a battle";
    net::AppService::FindCurrent()->Get<modes::GameAdventureService>().StartTutorialRequest();
    Do("await-window Battle\nwait 3");
    EXPECT_TRUE(holds(HumanTurn));
    EXPECT_TRUE(holds(UnitReady, "Knight"));
    EXPECT_FALSE(holds(UnitReady, "Capling")) << "the opponent's";
    EXPECT_TRUE(holds(BlowTurnOn, "Knight"));
    EXPECT_TRUE(holds(CardInHand, "Cinder"));
    EXPECT_FALSE(holds(CardInHand, "Bulwark")) << "not dealt yet";

    // What the steps' events tell of, read as it lasts: the hand spread by a click, and the unit chosen.
    EXPECT_FALSE(holds(HandOpen));
    // An event's name is turned into the lasting fact behind it: "OnIdleCardClicked" holds while
    // the hand is open, "OnUnitSelected:Knight" while the Knight is chosen. A resumed step can so
    // tell whether its event has already had its effect.
    EXPECT_FALSE(IsEventOutcomeSo("OnIdleCardClicked"));
    Do("tap Human/UI/IdleHand\nawait ActiveHand/~Cinder");
    EXPECT_TRUE(holds(HandOpen));
    EXPECT_TRUE(IsEventOutcomeSo("OnIdleCardClicked"));
    // A tap away from the cards folds the hand, and the fact goes with it, so it follows the
    // present state and not the past click.
    Do("tap 640 200\nawait-gone ActiveHand/~Cinder");
    EXPECT_FALSE(IsEventOutcomeSo("OnIdleCardClicked"));
    EXPECT_FALSE(IsEventOutcomeSo("OnUnitSelected:Knight"));
    Do("tap 487 300\nwait 1");
    EXPECT_TRUE(holds(UnitChosen, "Knight"));
    EXPECT_TRUE(IsEventOutcomeSo("OnUnitSelected:Knight"));
    EXPECT_FALSE(IsEventOutcomeSo("OnUnitSelected:Golem"));
    EXPECT_FALSE(IsEventOutcomeSo("OnAttackTarget")) << "tells of nothing that lasts";

    // This tap spends the chosen Knight's blow. It is then neither chosen nor ready, but the turn
    // still belongs to it, which is why readiness and the blow turn are separate facts.
    Do("tap 790 320\nawait-tappable Turn/EndMove/Button");
    EXPECT_FALSE(holds(UnitChosen, "Knight"));
    EXPECT_FALSE(holds(UnitReady, "Knight"));
    EXPECT_TRUE(holds(BlowTurnOn, "Knight")) << "no other unit may strike in this turn";

    Do("tap Turn/EndMove/Button\nwait 1");
    EXPECT_FALSE(holds(HumanTurn));
    EXPECT_FALSE(holds(BlowTurnOn, "Knight"));
    // Long enough for the opponent's whole turn. In the player's second turn the Knight no longer
    // holds the blow turn, and the Golem is ready.
    Do("wait 15");
    EXPECT_TRUE(holds(HumanTurn));
    EXPECT_FALSE(holds(BlowTurnOn, "Knight"));
    EXPECT_TRUE(holds(UnitReady, "Golem"));
    EXPECT_TRUE(holds(HeroAbilityReady));
}

TEST_F(BattleTutorial, ABattleOutsideTheTutorialsTellsThemNothing) {
    // Only the settings name a tutorial here and the listener has no step, so the battle must
    // count as an ordinary one.
    Persist(TutorialType::Battle, TutorialCommandType::BattleUseCard);  // past the step after which the hint shows
    StartBattle();
    EXPECT_FALSE(Window().Controller().Model().isTutorial);
    Do("play-battle 5\nawait-window AdventureResult");
    EXPECT_THAT(tutorial.events, testing::IsEmpty());
    EXPECT_THAT(tutorial.resumed, testing::IsEmpty());
    EXPECT_THAT(tutorial.conditionsTriggered, testing::IsEmpty());
    EXPECT_EQ(tutorial.endMoveAssistShown + tutorial.endMoveAssistHidden, 0);
    EXPECT_FALSE(Window().Controller().NeedHideAutoMoveButton());
}

TEST_F(BattleTutorial, TheAdventureTutorialHidesTheAutoMoveButtonUntilItHasExplainedIt) {
    const struct {
        TutorialCommandType step;
        bool hidden;
    } cases[] = {{TutorialCommandType::FourMovesForSecondMovingPlayerInFirstRound, true},
                 {TutorialCommandType::AutoMoveExplain, false},
                 {TutorialCommandType::WaitForAdventureWin, false}};
    // Each case ends its battle and returns to the lobby, because the next StartBattle begins from
    // there.
    for (const auto& [step, hidden] : cases) {
        OnAdventureStep(step);
        StartBattle();
        EXPECT_EQ(Window().Controller().NeedHideAutoMoveButton(), hidden) << int(step);
        Do("server lose\nawait-window AdventureResult\nkey back\nawait-window Lobby");
    }
}

TEST_F(BattleTutorial, ASwitchToAutomaticMovesIsToldToTheAdventureTutorialOnlyOnTheStepThatExplainsIt) {
    const struct {
        TutorialCommandType step;
        long told;
    } cases[] = {{TutorialCommandType::ThreeMovesForFirstMovingPlayerInFirstRound, 0},
                 {TutorialCommandType::AutoMoveExplain, 1}};
    for (const auto& [step, told] : cases) {
        tutorial.events.clear();
        OnAdventureStep(step);
        StartBattle();
        battle::BattleController& controller = Window().Controller();
        controller.RequestHumanAutoMoveChange(true);
        // The request takes effect later, so the events are counted only once the player's flag
        // has changed.
        driver.Await([&] { return controller.FirstPlayer().AutoMove(); }, "automatic moves");
        EXPECT_EQ(Count(TutorialType::Adventure, "Adventure.HumanAutoMoveChanged"), told) << int(step);
        Do("server lose\nawait-window AdventureResult\nkey back\nawait-window Lobby");
    }
}

TEST_F(BattleTutorial, WhileTheStepOfTheOpponentsFourMovesIsShownTheBattleWaitsForIt) {
    OnAdventureStep(TutorialCommandType::FourMovesForSecondMovingPlayerInFirstRound, true);
    StartBattle();
    Do("await-log Waiting for TutorialCommand completion: FourMovesForSecondMovingPlayerInFirstRound");
    // Waiting on after the log line shows that the battle is really held, not just slow to take
    // its next action.
    Wait(5);
    EXPECT_FALSE(Window().Controller().CanProcessNextGameAction());
    EXPECT_FALSE(Logged("TutorialCommand FourMovesForSecondMovingPlayerInFirstRound completed"));

    // Ending the step's display is all it takes: the step itself stays current, and the battle
    // goes on within two steps.
    tutorial.step->activated = false;
    Step(2);
    EXPECT_TRUE(Logged("TutorialCommand FourMovesForSecondMovingPlayerInFirstRound completed"));
    EXPECT_TRUE(Window().Controller().CanProcessNextGameAction());
    Do("play-battle 5\nawait-window AdventureResult");
}

TEST_F(BattleTutorial, AnInvalidatedBattleReconnectsFromHereOnlyWhenItIsATutorialBattle) {
    // The ordinary battle must come first, since the adventure step set for the second one would
    // stay and make any later battle a tutorial battle.
    for (const bool tutorialBattle : {false, true}) {
        if (tutorialBattle) OnAdventureStep(TutorialCommandType::WaitForAdventureWin);
        StartBattle();
        int reconnects = 0;
        // The subscription is declared after the counter it refers to, so it ends first, and each
        // round counts only its own reconnects.
        const Subscription counting = The<net::Connection>().Reconnected.Subscribe([&] { ++reconnects; });
        Window().BattleLogic().InvalidateBattle();
        // Nothing is awaited in between: the reconnect has to happen within the call that
        // invalidates the battle.
        EXPECT_EQ(reconnects, tutorialBattle ? 1 : 0) << tutorialBattle;
        if (tutorialBattle) continue;
        Do("server lose");
        ui::WindowsManager::Current().CloseWindow(ui::WindowType::Battle);
        Do("await-window Lobby");
    }
}

// Ending the turn is pointed at only once the battle's tutorial has shown it twice, and a second after it is possible.
TEST_F(BattleTutorial, TheEndMoveHintComesASecondAfterTheTurnCanBeEndedAndNotIfThatStopsSooner) {
    OnAdventureStep(TutorialCommandType::ThreeMovesForFirstMovingPlayerInFirstRound);
    StartBattle();
    battle::EndMoveButton& button = Window().EndMove();
    // Either state means that the player's turn has come. The button is then set by hand, so that
    // the hint's second is counted from a known moment.
    driver.Await([&] { return button.CurrentState() == State::YourMove || button.CurrentState() == State::EndMove; },
                 "the player's turn");
    button.ChangeState(State::YourMove);
    const int shown = tutorial.endMoveAssistShown;
    button.ChangeState(State::EndMove);
    Wait(0.5);
    EXPECT_EQ(tutorial.endMoveAssistShown, shown);
    // 0.5 and 0.6 make 1.1 seconds since the turn could be ended, just past the second after which
    // the hint is due.
    Wait(0.6);
    EXPECT_EQ(tutorial.endMoveAssistShown, shown + 1);

    const int hidden = tutorial.endMoveAssistHidden;
    button.ChangeState(State::YourMove);
    // Leaving the state takes the shown hint away at once, and exactly once.
    EXPECT_EQ(tutorial.endMoveAssistHidden, hidden + 1);
    button.ChangeState(State::EndMove);
    Wait(0.5);
    button.ChangeState(State::YourMove);
    // By now 1.5 seconds have passed since the state was entered, but it was left after 0.5, so
    // the pending hint must have been dropped.
    Wait(1);
    EXPECT_EQ(tutorial.endMoveAssistShown, shown + 1) << "left before its second";

    // With this step in the settings, even two full seconds bring no hint from the battle.
    Persist(TutorialType::Battle, TutorialCommandType::BattleEndTurn2);
    button.ChangeState(State::EndMove);
    Wait(2);
    EXPECT_EQ(tutorial.endMoveAssistShown, shown + 1) << "the battle's tutorial shows the second end of a turn itself";

    Do("tap Board/UI/IdleHand");
    EXPECT_EQ(Count(TutorialType::Battle, "OnIdleCardClicked"), 1);
}

}  // namespace
}  // namespace mg::flow
