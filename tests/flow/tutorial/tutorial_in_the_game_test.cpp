#include "account/account_test.hpp"
#include "app/settings/game_persistent_properties.hpp"
#include "flow/tutorial/tutorial.hpp"
#include "flow/tutorial/tutorial_command.hpp"
#include "flow/tutorial/tutorial_controller.hpp"
#include "flow/tutorial/tutorial_test_steps.hpp"
#include "modes/adventure/service/game_adventure_service.hpp"
#include "protocol/modes/adventure.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::flow {
namespace {

using ui::TutorialType;
using Cmd = ui::TutorialCommandType;

// The game after the login, with the test's chain in place of the scene's tutorials.
class TutorialInTheGame : public account::AccountTest {
protected:
    TutorialInTheGame() {
        Enter();
        Do("await-window Lobby");
        TutorialController::Instance()->Object().Destroy();
        Step(1);
        Spawn(kTutorialChain);
    }
    static TutorialController& Controller() { return *TutorialController::Instance(); }
    static Tutorial& Adventure() { return *Controller().GetTutorial(TutorialType::Adventure); }
    // The adventure tutorial at its second step, with the adventure window open.
    void AtTheSecondAdventureStep() {
        app::Settings().CurrentTutorialType.SetValue(TutorialType::Adventure);
        app::Settings().CurrentTutorialCommandType.SetValue(Cmd::EnterAdventure);
        Controller().ScheduleTutorialStart();
        Controller().TutorialCommandTriggered(TutorialType::Adventure, Cmd::EnterAdventure);
        Controller().OnCommandExecuted(TutorialType::Adventure, Cmd::EnterAdventure);
        Controller().TutorialCommandTriggered(TutorialType::Adventure, Cmd::EnterAdventureZone);
        ASSERT_TRUE(Adventure().GetCommand(Cmd::EnterAdventureZone)->Activated());
        app::AllServices::Get<ui::WindowsManager>().OpenWindow(ui::WindowType::Adventure);
        Do("await-window Adventure");
    }
    static void Result(bool isWin) {
        modes::BattleResultNotify result;
        result.isWin = isWin;
        net::Service<modes::GameAdventureService>().ResultNotify.Raise(result, false);
    }
};

using TutorialsOfTheMainScene = account::AccountTest;

TEST_F(TutorialsOfTheMainScene, AreTheFourInChainOrderBesideTheNarrators) {
    const auto* controller = TutorialController::Instance();
    ASSERT_TRUE(controller);
    EXPECT_EQ(ui::ITutorialController::Instance(), controller);
    EXPECT_TRUE(controller->NarratorController());
    std::vector<TutorialType> chain;
    for (const auto& tutorial : controller->Tutorials()) chain.push_back(tutorial->Type());
    EXPECT_THAT(chain, testing::ElementsAre(TutorialType::Battle, TutorialType::Adventure, TutorialType::Deck,
                                            TutorialType::TrainCard));
}

TEST_F(TutorialInTheGame, ALostAdventureBattleLeadsThePlayerInAgainAndAWonOneOnlyClosesTheMap) {
    AtTheSecondAdventureStep();
    Result(false);
    Step(2);
    EXPECT_FALSE(app::AllServices::Get<ui::WindowsManager>().GetOpenedWindow(ui::WindowType::Adventure));
    EXPECT_FALSE(Adventure().GetCommand(Cmd::EnterAdventureZone)->Activated());
    EXPECT_TRUE(Adventure().Started());
    EXPECT_EQ(Adventure().CurrentCommandIdx(), 0);

    AtTheSecondAdventureStep();
    Result(true);
    Step(2);
    EXPECT_FALSE(app::AllServices::Get<ui::WindowsManager>().GetOpenedWindow(ui::WindowType::Adventure));
    EXPECT_TRUE(Adventure().GetCommand(Cmd::EnterAdventureZone)->Activated());
}

TEST_F(TutorialInTheGame, ALostTutorialBattleHidesItsStep) {
    Controller().ScheduleTutorialStart();
    Controller().TutorialCommandTriggered(TutorialType::Battle, Cmd::BattleWelcomeCommander);
    protocol::adventure::TutorialResultNotify result;
    net::Service<modes::GameAdventureService>().TutorialResultNotify.Raise(result);
    EXPECT_FALSE(Controller().GetTutorial(TutorialType::Battle)->GetCommand(Cmd::BattleWelcomeCommander)->Activated());
    EXPECT_TRUE(Controller().GetTutorial(TutorialType::Battle)->Started());
}

TEST_F(TutorialInTheGame, TheMemoryIsStoredWhenTheGameQuits) {
    Controller().Remember("IsTrainCardsAvailable", "True");
    Do("restart\nawait-window Lobby");
    const auto* kept = TutorialController::Instance()->Memory().Find("IsTrainCardsAvailable");
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, "True");
}

}  // namespace
}  // namespace mg::flow
