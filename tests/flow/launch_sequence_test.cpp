/*
 * Follows the launch from the agreement to the lobby and checks what is held back until then. The
 * fixture stops at the agreement, so a test can queue windows or actions first and then let the
 * game go on with EnterLobby. The order in which they appear or run is the main thing checked.
 */
#include "flow/services/all_services_initialized_executor.hpp"
#include "flow/services/table_come_up_ui_micro_service.hpp"
#include "flow/services/window_activity_binder.hpp"
#include "support/game_test.hpp"

namespace mg::flow {
namespace {

using enum ui::WindowType;

// The game at the agreement, which comes before the login.
class LaunchSequence : public GameTest {
protected:
    LaunchSequence() : GameTest("BootScene") { Do("server skip-intro\nawait-window AcceptAgreement"); }

    static ui::WindowsManager& Windows() { return ui::WindowsManager::Current(); }
    static ui::WindowType Top() { return Windows().GetTopWindow()->Type(); }
    void EnterLobby() { Do("tap Accept\nawait LobbyWindow\nwait 1"); }
};

TEST_F(LaunchSequence, WindowsWaitForTheLobbyAndThenOpenOneAtATime) {
    Windows().OpenWindowOnStart(Help);
    Windows().OpenWindowOnStart(Loading);
    Wait(1);
    EXPECT_EQ(Top(), AcceptAgreement);

    // Loading was queued too, but stays behind Help until Help is closed.
    EnterLobby();
    EXPECT_EQ(Top(), Help);
    Do("key back\nawait-window Loading");
}

TEST_F(LaunchSequence, GoesOnWhenADialogDropsItsWaitingWindow) {
    EnterLobby();
    Windows().OpenWindow(Help);
    // Help is already open, so this second one waits. When the dialog drops it, the queue must
    // still move on to Loading.
    Windows().OpenWindowOnStart(Help);
    Windows().OpenWindowOnStart(Loading);
    Windows().OpenDialog("Title", "Text", "Ok");
    Step(2);
    EXPECT_TRUE(Windows().GetOpenedWindow(Loading));
}

TEST_F(LaunchSequence, WorkThatWaitsForTheServicesOrForAWindowRunsOnce) {
    // Each action appends its own word, so the string shows both the order and any repeat.
    std::string calls;
    auto& executor = *Windows().GetUiService<AllNetworkServicesInitializedEventExecutorMicroService>();
    auto& binder = *Windows().GetUiService<WindowActivityBinderUiMicroService>();
    binder.BindAction(Lobby, [&] { calls += "lobby "; });
    executor.ExecuteActionWhenAllAppServiceServicesInitialized([&] { calls += "loaded "; });
    EXPECT_EQ(calls, "");
    EnterLobby();
    // The services are ready by now, so this one runs at once.
    executor.ExecuteActionWhenAllAppServiceServicesInitialized([&] { calls += "late "; });

    Windows().OpenWindow(Loading);
    // Loading covers the lobby, so the action waits until that window closes. The earlier lobby
    // action must not run again then.
    binder.BindAction(Lobby, [&] { calls += "back"; });
    EXPECT_EQ(calls, "loaded lobby late ");
    Windows().GetTopWindow()->Close();
    EXPECT_EQ(calls, "loaded lobby late back");
}

TEST_F(LaunchSequence, BackOnTheLobbyAsksToQuitAlsoOverTheQuestionAskedWhileItLoaded) {
    // The delayed answer holds the lobby back long enough for the first question to be asked
    // during loading.
    Do("server delay ChangeNickInfoResponse 2\ntap Accept\nwait 0.2\nkey back\nawait-window Dialog");
    Do("await-window Lobby\nkey back\nawait-window Dialog");
    EXPECT_TRUE(Windows().GetOpenedWindow(Lobby));
    // The extra second would reveal a leftover question coming up after the cancel.
    Do("tap DialogWindow/Cancel\nawait-window Lobby\nwait 1");
    EXPECT_EQ(Top(), Lobby);
}

TEST_F(LaunchSequence, AComeUpWithoutATableLeavesThePlayerWhereHeIs) {
    EnterLobby();
    Windows().GetUiService<TableComeUpUiMicroService>()->HandleComeUp(nullptr, nullptr);
    // Two frames give a wrongly opened window the chance to show itself.
    Step(2);
    EXPECT_EQ(Top(), Lobby);
    EXPECT_FALSE(Windows().GetOpenedWindow(Battle));
}

}  // namespace
}  // namespace mg::flow
