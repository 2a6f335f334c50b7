/*
 * Enters the game as a player whose tutorial battle no longer exists, and checks that the lesson
 * is restarted with one request to the server, or that the connection dialog appears when that
 * request gets no answer.
 */
#include <gmock/gmock.h>

#include "account/account_test.hpp"
#include "support/listening_tutorial.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::flow {
namespace {

using ui::ListeningTutorial;
using ui::TutorialType;
using ui::WindowType;

// A player who left the first lesson's battle comes back after the server has ended it.
class EnteringTheGame : public account::AccountTest {
protected:
    // Registered while the fixture is built, so it is in place before a test calls Enter.
    ListeningTutorial& tutorial = ListeningTutorial::Register(ui::TutorialStep{
        .tutorial = TutorialType::Battle,
    });
};

TEST_F(EnteringTheGame, ALessonWhoseBattleIsGoneStartsAgainWithANewBattle) {
    Enter();
    Do("await-window Battle\nwait 1");
    EXPECT_THAT(tutorial.restarted, testing::ElementsAre(TutorialType::Battle));
    EXPECT_THAT(Heard("Tutorial"), testing::ElementsAre("StartTutorialRequest"));
    EXPECT_TRUE(Logged("Battle Tutorial table not found - restarting tutorial"));
    EXPECT_FALSE(ui::WindowsManager::Current().GetOpenedWindow(WindowType::Loading));
}

TEST_F(EnteringTheGame, ALessonWhoseRestartIsNotAnsweredEndsInTheConnectionDialog) {
    ExpectError("Request error");
    // Set before Enter, because the request goes out while entering.
    Do("server drop StartTutorialRequest");
    Enter();
    Do("await-window Dialog\nexpect Title No way through");
}

}  // namespace
}  // namespace mg::flow
