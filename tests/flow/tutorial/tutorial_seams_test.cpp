// How the rest of the game reaches the scene's own tutorial controller: the login, the battle's labels, and the
// dialogs that must answer whatever a step holds on the screen.
#include "account/account_test.hpp"
#include "account/login/authentication_service.hpp"
#include "app/build_constants.hpp"
#include "app/settings/game_persistent_properties.hpp"
#include "app/settings/persistent_storage_service.hpp"
#include "engine/reflection/enum_names.hpp"
#include "engine/text/text.hpp"
#include "flow/tutorial/tutorial_controller.hpp"
#include "flow/tutorial/tutorial_test_steps.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::flow {
namespace {

using ui::TutorialType;
using Cmd = ui::TutorialCommandType;

using TutorialSeams = account::AccountTest;

struct Arrival {
    const char* name;
    bool isNewAccount;
    const char* started;
};

class TutorialAtLogin : public TutorialSeams, public testing::WithParamInterface<Arrival> {};

// A new account is led into the first tutorial; a known one goes on with the stored one, while tutorials are on.
TEST_P(TutorialAtLogin, StartsTheFirstTutorialForANewAccountAndTheStoredOneForAKnownOne) {
    driver.Game().Server().ChangeSwitches(
        [](auto& switches) { switches.announceNewAccounts = GetParam().isNewAccount; });
    if (!GetParam().isNewAccount) {
        // Written behind the settings' back, as an earlier run of the game left them.
        app::PreferenceStorageService storage;
        storage.SetBool("show_tutorial_key", true);
        storage.SetInt("tutorial_type_key", static_cast<int>(TutorialType::Deck));
    }
    Enter();
    EXPECT_TRUE(Logged(GetParam().started));
    if (!GetParam().isNewAccount) EXPECT_FALSE(Logged("Start tutorial Battle"));
}

INSTANTIATE_TEST_SUITE_P(Account, TutorialAtLogin,
                         testing::Values(Arrival{"New", true, "Start tutorial Battle"},
                                         Arrival{"Known", false, "Start tutorial Deck"}),
                         [](const auto& info) { return info.param.name; });

// Whoever logs in next starts again with the first tutorial and an empty memory.
TEST_F(TutorialSeams, ALogoutOrAReloginForgetsTheTutorials) {
    const struct {
        const char* name;
        std::function<void(account::AuthenticationManager&)> leave;
        bool logsInAgain;
    } cases[] = {{"relogin", [](auto& manager) { manager.Relogin(); }, true},
                 {"logout", [](auto& manager) { manager.Logout({}); }, false}};
    Enter();
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        app::PreferenceStorageService().SetBool("show_tutorial_key", true);
        app::Settings().CurrentTutorialType.SetValue(TutorialType::Adventure);
        app::Settings().CurrentTutorialCommandType.SetValue(Cmd::EnterAdventureZone);
        TutorialController::Instance()->Remember("IsTrainCardsAvailable", "True");
        Reload([&] { each.leave(net::Service<account::AuthenticationService>().AuthenticationManager()); });
        EXPECT_FALSE(app::Settings().TutorialEnabled.GetValue());
        EXPECT_EQ(app::Settings().CurrentTutorialType.GetValue(), TutorialType::Battle);
        EXPECT_EQ(app::Settings().CurrentTutorialCommandType.GetValue(), Cmd::BattleWelcomeCommander);
        EXPECT_THAT(app::PreferenceStorageService().GetString(TutorialController::kMemoryKey, ""),
                    testing::Not(testing::HasSubstr("IsTrainCardsAvailable")));
        if (each.logsInAgain) AwaitData();
    }
}

// A kick leaves the tutorials' layer on the screen, and its dialog must still take the player's answer.
TEST_F(TutorialSeams, AKickDialogAnswersOverTheClickLocker) {
    Enter();
    Do("await-window Lobby");
    TutorialController::Instance()->SetPointerClicksLocked(true);
    Do("server kick OTHER\nawait-window Dialog\ntap Cancel\nawait-quit");
}

// The game after the login, with the test's small chain in place of the scene's tutorials.
class SeamsInTheGame : public account::AccountTest {
protected:
    SeamsInTheGame() {
        Enter();
        Do("await-window Lobby");
        TutorialController::Instance()->Object().Destroy();
        Step(1);
        Spawn(kTutorialChain);
    }
};

// Early in the battle tutorial the human has no name yet; the nick that the step asks for shows at once.
TEST_F(SeamsInTheGame, TheBattleHidesTheHumansNameUntilTheNickIsChosen) {
    app::Settings().CurrentTutorialType.SetValue(TutorialType::Battle);
    app::Settings().CurrentTutorialCommandType.SetValue(Cmd::BattleEnterNickDialog);
    TutorialController::Instance()->ScheduleTutorialStart();
    ASSERT_TRUE(TutorialController::Instance()->IsTutorialStarted(TutorialType::Battle));
    Do("server battle seed=5\nawait-window Battle\nwait 1");
    const Text& name = The<Text>("Human/UI/NamePlate/Name");
    EXPECT_EQ(name.PlainText(), "");
    account::UserProfile::Instance().Nickname.SetValue("Maud");
    EXPECT_EQ(name.PlainText(), "Maud");
}

// The lobby's developer buttons launch a tutorial from its first step and forget them all.
TEST_F(TutorialSeams, TheLobbysDeveloperButtonsLaunchAndResetTheTutorials) {
    if (!app::BuildConstants::IsDevelopmentBuild) GTEST_SKIP() << "Only development builds have the buttons";
    app::PreferenceStorageService().SetBool(app::BuildConstants::PREFS_KEY_DEVELOPER_OPTIONS, true);
    Enter();
    Do("await-window Lobby");
    TutorialController::Instance()->Object().Destroy();
    Step(1);
    Spawn(kTutorialChain);
    auto& controller = *TutorialController::Instance();

    Do("tap Developer/Tutorials/AdventureTutorial");
    ASSERT_EQ(controller.StartedTutorial(), controller.GetTutorial(TutorialType::Adventure));
    EXPECT_EQ(controller.StartedTutorialStep()->command, Cmd::EnterAdventure);
    EXPECT_EQ(*controller.Memory().Find("IsFirstAdventurePassed"), "False");

    Do("tap Developer/Tools/ResetTutorials");
    EXPECT_FALSE(app::Settings().TutorialEnabled.GetValue());
    EXPECT_TRUE(controller.Memory().All().empty());
}

struct Lesson {
    const char* name;
    const char* tutorial;
    const char* command;
    bool shown;
    bool holdsBack;
    bool gated = false;  // waits for a level that has not come
};

// The game at the agreement, with a one-step tutorial of the case's kind started before the lobby ever shows.
class LaunchDuringALesson : public TutorialSeams, public testing::WithParamInterface<Lesson> {};

// The first three tutorials keep the launch windows away until they end; the training while it shows a step, and
// once it has gone past its first.
TEST_P(LaunchDuringALesson, HoldsTheLaunchWindowsBack) {
    const Lesson& lesson = GetParam();
    TutorialController::Instance()->Object().Destroy();
    Step(1);
    Spawn(fmt::format(
        R"(
        <Object anchor="fill">
          <TutorialController tutorials="Lesson"/>
          <Object name="Lesson" anchor="fill">
            <Tutorial type="{0}"/>
            <Object name="Step">
              <TutorialCommand type="{1}"/>
              {2}
              <Object name="Tap"><StepDone tutorialType="{0}" commandToExecute="{1}"/></Object>
            </Object>
          </Object>
        </Object>)",
        lesson.tutorial, lesson.command,
        lesson.gated ? fmt::format(R"(<TutorialCommandPrecondition preconditions="config/tutorial/level_for_training"
                                                      fallbackCommandType="{}"/>)",
                                   lesson.command)
                     : ""));
    auto& controller = *TutorialController::Instance();
    const auto type = ParseEnum<TutorialType>(lesson.tutorial);
    const auto command = ParseEnum<Cmd>(lesson.command);
    app::Settings().CurrentTutorialType.SetValue(type);
    controller.ScheduleTutorialStart();
    if (lesson.shown) controller.TutorialCommandTriggered(type, command);
    auto& windows = ui::WindowsManager::Current();
    windows.OpenWindowOnStart(ui::WindowType::Help);

    Do("tap Accept\nawait LobbyWindow\nwait 1");
    EXPECT_EQ(windows.GetTopWindow()->Type(), lesson.holdsBack ? ui::WindowType::Lobby : ui::WindowType::Help);
    controller.OnCommandExecuted(type, command);
    Wait(1);
    EXPECT_EQ(windows.GetTopWindow()->Type(), ui::WindowType::Help);
}

INSTANTIATE_TEST_SUITE_P(
    Lobby, LaunchDuringALesson,
    testing::Values(Lesson{"Adventure", "Adventure", "EnterAdventureZone", false, true},
                    Lesson{"TrainingAtRest", "TrainCard", "TrainCardEnterStore", false, false, true},
                    Lesson{"TrainingShown", "TrainCard", "TrainCardEnterStore", true, true},
                    Lesson{"TrainingUnderWay", "TrainCard", "TrainCardChooseUnitToTrain", false, true}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace mg::flow
