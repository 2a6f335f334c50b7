/*
 * Checks the dialog that offers a safe for watching a video: the figures in its message, and what
 * becomes of it when the safe is opened or refused. The fixture logs in and opens the dialog from
 * the lobby, so each test starts with it on screen.
 */
#include "store/windows/ads/safe_for_ads_info_dialog.hpp"

#include "account/account_test.hpp"
#include "engine/text/text.hpp"
#include "store/service/store_service.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::store {
namespace {

class SafeForAdsInfoDialogTest : public account::AccountTest {
protected:
    SafeForAdsInfoDialogTest() {
        Enter();
        Do("await LobbyWindow/VideoSafe\ntap LobbyWindow/VideoSafe\nawait-window SafeForAdsInfoDialog\nwait 0.5");
    }
    static std::string Message() { return The<Text>("SafeForAdsInfoDialog/Message").PlainText(); }
    // Counts a hidden dialog as open, so false means that it is gone.
    static bool IsOpen() { return World::Current().Find<SafeForAdsInfoDialog>(Inactive::Include) != nullptr; }
};

TEST_F(SafeForAdsInfoDialogTest, TheMessageTellsTheVideoSafesFiguresAndKeepsThemWhenTheListLosesIt) {
    EXPECT_EQ(Message(), "Watch a short video and open a safe. It holds at least 100 silver and 15 experience for "
                         "your units.");
    // A refused list comes back empty, and the dialog still tells of the safe that it last knew.
    Do("server refuse SafeRequest");
    net::Service<StoreService>().RefreshSafes();
    Wait(1);
    // Without a list that is really empty, the unchanged message below would prove nothing.
    ASSERT_TRUE(net::Service<StoreService>().Safes().empty());
    EXPECT_EQ(Message(), "Watch a short video and open a safe. It holds at least 100 silver and 15 experience for "
                         "your units.");
}

TEST_F(SafeForAdsInfoDialogTest, AWatchedVideoOpensTheSafeAndTheDialogGoesWithIt) {
    Do("tap Offer/Watch\nawait Collect\ntap Collect\nawait-window Safe");
    // The dialog still exists while the safe is open, and goes by the time the lobby is back.
    EXPECT_TRUE(IsOpen());
    Do("await SafeWindow/Account/Take\nwait 0.8\ntap SafeWindow/Header/Skip\nawait-window Lobby\nwait 1");
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Heard("OpenAdvertisimentSafe").size(), 1u);
}

TEST_F(SafeForAdsInfoDialogTest, ARefusedSafeShowsNothingAndTheDialogStays) {
    Do("server refuse OpenAdvertisimentSafeRequest\ntap Offer/Watch\nawait Collect\ntap Collect\nwait 2");
    EXPECT_TRUE(IsOpen());
    EXPECT_FALSE(ui::WindowsManager::Current().GetOpenedWindow(ui::WindowType::Safe));
    // A refusal must also end the progress display, or the player would be left waiting.
    EXPECT_FALSE(ui::WindowsManager::Current().IsProgressShown());
}

}  // namespace
}  // namespace mg::store
