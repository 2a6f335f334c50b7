#include "flow/services/game_links.hpp"
#include "account/account_test.hpp"
#include "engine/device/url_opener.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::flow {
namespace {

using enum ui::WindowType;

class GameLinks : public account::AccountTest {
protected:
    static ui::WindowsManager& Windows() { return ui::WindowsManager::Current(); }
};

// An advert's button leads where its link says, inside the game, and a link to nowhere is dropped.
TEST_F(GameLinks, LeadToTheStoreAndItsSectionsOrToTheAdventureAndNowhereElse) {
    Enter();
    EXPECT_FALSE(FollowGameLink(Windows(), "game://arena"));
    EXPECT_FALSE(FollowGameLink(Windows(), "game://adventure/Zone2"));
    EXPECT_EQ(Windows().GetTopWindow()->Type(), Lobby);

    // Through the opener, as an advert's button sends it.
    EXPECT_TRUE(UrlOpener::Current().Open("game://store/GOLD"));
    Do("await-window Store");
    EXPECT_TRUE(UrlOpener::Current().Opened().empty());

    Do("key back\nawait-window Lobby");
    EXPECT_TRUE(FollowGameLink(Windows(), "game://adventure"));
    Do("await-window Adventure");
}

}  // namespace
}  // namespace mg::flow
