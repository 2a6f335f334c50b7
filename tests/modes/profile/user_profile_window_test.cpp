/*
 * Drives the profile window against the test's own game server, for the signed-in player and for
 * one of the server's rivals. The fixture logs in before each test body; the window is then opened
 * by a tap on the player or by user id, and script commands read what it shows. Faults and the
 * record of requests live on the server and outlast a single step, so the tests that use them
 * reset them at set points.
 */
#include "account/account_test.hpp"
#include "account/widgets/user_info.hpp"
#include "game/cards/cards_manager.hpp"
#include "modes/profile/user_profile_window.hpp"
#include "server/frame/call.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::modes {
namespace {

using testing::SizeIs;

class UserProfileWindowTest : public account::AccountTest {
protected:
    UserProfileWindowTest() { Enter(); }

    void Open(std::int64_t userId) {
        ui::WindowsManager::Current().OpenWindow(ui::WindowType::UserProfile,
                                                 account::widgets::UserProfileWindowParameters{userId});
    }
    // The first of the server's other players.
    std::pair<std::int64_t, server::Rival> Rival() {
        // Filled by the callback through a reference and returned straight after, so this relies
        // on Arrange having run the callback by the time it returns.
        std::pair<std::int64_t, server::Rival> found;
        driver.Game().Server().Arrange([&](server::Call& call) {
            found.second = call.content.rivals.front();
            // The player id is taken from the Rival login stored under the nick, so a login must
            // exist for that first rival.
            found.first = call.store.FindLogin(server::LoginKind::Rival, found.second.nick).value().player;
        });
        return found;
    }
};

TEST_F(UserProfileWindowTest, TheOwnProfileShowsTheIdAndLeadsToTheCharacter) {
    const std::int64_t me = Profile().UserId;
    Do("tap Player\nawait-window UserProfile");
    Do(fmt::format("expect Identity/UserId ID: {}", me));
    Do(fmt::format("expect UserInfo/Name {}\nexpect UserInfo/Level 1", Profile().Nickname.Value()));
    Do("expect Identity/GamePlayed Arena wins: 0\nexpect Deck/Preview/Hero");
    Do("tap EditCharacter\nawait-window Settings");
}

TEST_F(UserProfileWindowTest, AnotherPlayersProfileShowsTheirsAndNoWayToTheCharacter) {
    const auto [id, rival] = Rival();
    Open(id);
    Do("await-window UserProfile");
    Do(fmt::format("expect UserInfo/Name {}\nexpect Identity/GamePlayed Arena wins: {}", rival.nick, rival.arenaWon));
    Do("expect Identity/UserId\nexpect-gone EditCharacter\nexpect Deck/Preview/Hero");
    // Only the presence of a level is checked; its number is not compared.
    EXPECT_NE(Do("tree UserInfo/Level"), "");

    // The signed-in player's changes are not the rival's.
    Profile().Nickname.SetValue("Someone Else");
    Do(fmt::format("expect UserInfo/Name {}", rival.nick));
}

TEST_F(UserProfileWindowTest, OpensWithoutTheLesserAnswersAndClosesWithoutTheHead) {
    const struct {
        std::string fault;
        // Whether the window still opens under the fault: the profile and experience answers are
        // required, the statistic and the deck are not.
        bool opens;
    } cases[] = {{"refuse ProfileRequest", false},
                 {"drop UserExperienceRequest", false},
                 {"drop UserGameStatisticRequest", true},
                 {"refuse FavoriteCardDeckRequest", true}};
    for (const auto& [fault, opens] : cases) {
        SCOPED_TRACE(fault);
        // Only a dropped request runs into the time-out and its error; a refused one does get an
        // answer.
        if (fault.starts_with("drop")) ExpectError("Request error (TIMEOUT)");
        Do("server " + fault);
        Open(Profile().UserId);
        if (opens) {
            Do("await-window UserProfile\nexpect Identity/GamePlayed Arena wins: 0\nkey back\nawait-gone "
               "UserProfileWindow");
        } else {
            Do("await-text Toast/Message The profile could not be loaded. Try again later.");
            Do("await-gone UserProfileWindow");
            EXPECT_FALSE(ui::WindowsManager::Current().IsProgressShown());
        }
        // Ends this case's fault, so that the next case is tested under its own alone.
        Do("server behave\nwait 4");
    }
}

TEST_F(UserProfileWindowTest, AskForTheFavouriteDeckAgainWhenADeckChanges) {
    Open(Profile().UserId);
    // Forgetting comes after the window is open, so the deck request made by opening it is not
    // counted and the one found below comes from DeckUpdated.
    Do("await-window UserProfile\nserver forget");
    auto& manager = game::CardsManager::Current();
    manager.DeckUpdated.Raise(manager.GetDeck(1));
    Step(4);
    EXPECT_THAT(Heard("FavoriteCardDeck"), SizeIs(1));
}

TEST_F(UserProfileWindowTest, TheArtifactsSlideInAndOut) {
    Open(Profile().UserId);
    // The story's artifacts are all there to be seen, none of them found yet.
    Do("await-window UserProfile\ntap Buttons/Artifacts\nawait Artifacts/List\nexpect-gone Artifacts/Empty");
    Do("tap Artifacts/Hide\nwait 0.5\nexpect-gone Artifacts/List");
}

}  // namespace
}  // namespace mg::modes
