/*
 * Logs a new player in from the boot scene, then checks that Play in the window for returning
 * beginners leads to the adventure and closes that window.
 */
#include "support/game_test.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::store {
namespace {

using enum ui::WindowType;

class OfferWindows : public GameTest {
protected:
    OfferWindows() : GameTest("BootScene") {
        // Each step waits for its window, so every test body starts in the lobby.
        Do("server skip-intro\nawait-window AcceptAgreement\ntap Accept\nawait-window Lobby\nwait 1");
    }

    static ui::WindowsManager& Windows() { return ui::WindowsManager::Current(); }
};

TEST_F(OfferWindows, AReturningBeginnerIsLedFromTheWelcomeToTheAdventure) {
    Windows().OpenWindow(ReturnBeginnerUser);
    Do("await ReturnBeginnerUserWindow/Play\nwait 1\ntap ReturnBeginnerUserWindow/Play\nawait-window Adventure");
    EXPECT_FALSE(Windows().GetOpenedWindow(ReturnBeginnerUser));
}

}  // namespace
}  // namespace mg::store
