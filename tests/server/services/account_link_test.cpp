/*
 * Checks how a platform account becomes tied to a player, moves to another player and is let go.
 * Link asks for the tie, SignedInBy shows which player the platform account leads to, and the
 * confirm request settles the case where somebody else already holds it. Both sign-in helpers
 * switch to a new connection, so a test logs in again before it acts for the device's guest.
 */
#include <gmock/gmock.h>

#include "protocol/account/profile.hpp"
#include "protocol/net/auth.hpp"
#include "server/server_test.hpp"

namespace mg::server {
namespace {

using namespace protocol::profile;
using Platform = AccountLinkPlatform;

class AccountLink : public ServerTest {
protected:
    static CreatePlatformAccountLinkRequest Link(std::string accountId, std::string token = "proof") {
        return {Platform::GOOGLE_PLAY, std::move(token), std::move(accountId), "Night Owl"};
    }
    // Where the platform's sign-in of that account leads.
    PlayerId SignedInBy(const std::string& accountId) {
        Connect();
        // The sign-in names the account with a "gp:" prefix, while Link passes the bare id.
        return Ask(protocol::auth::ExternalAuthenticateUserRequest{.userName = "gp:" + accountId,
                                                                   .userAuthToken = "code"})
            .userId;
    }

    std::vector<PlatformAccountLinkInfo> Links() {
        Send(PlatformAccountLinkRequest{});
        return Take<PlatformAccountLinkRespose>().accountLinks.ToVector();
    }

    // Runs while the fixture is built, so each test starts logged in as the guest of the default
    // device.
    const PlayerId id = LogIn();
};

TEST_F(AccountLink, AFreePlatformAccountLinksAtOnceAndLeadsHereUntilUnlinked) {
    EXPECT_THAT(Links(), testing::IsEmpty());
    EXPECT_EQ(Try(Link("player-1")), "OK");
    const auto links = Links();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].platform, Platform::GOOGLE_PLAY);
    EXPECT_EQ(links[0].accountNickname, "Night Owl");
    EXPECT_EQ(links[0].linkDate, UnixMillis(now));
    EXPECT_EQ(SignedInBy("player-1"), id);

    // SignedInBy left its own connection current; this goes back to the device.
    LogIn();
    EXPECT_EQ(Try(Link("player-1")), "OK") << "linking the same account again changes nothing";
    EXPECT_EQ(Try(Link("player-2")), "ACCOUNT_ALREADY_LINKED");
    EXPECT_EQ(Try(ResetPlatformAccountLinkRequest{Platform::GOOGLE_PLAY}), "OK");
    EXPECT_THAT(Links(), testing::IsEmpty());
    EXPECT_EQ(Try(ResetPlatformAccountLinkRequest{Platform::GOOGLE_PLAY}), "LINKING_ACCOUNT_NOT_FOUND");
    // Once unlinked, the same platform sign-in leads to a different player.
    EXPECT_NE(SignedInBy("player-1"), id);
}

TEST_F(AccountLink, AHeldPlatformAccountMovesOnlyWithItsTokenAndTakesThisDevicesGuestAlong) {
    // Nobody has linked the account yet, so signing in with it gives it a holder other than this
    // device's guest.
    const PlayerId holder = SignedInBy("player-1");
    LogIn();
    const auto offer = Ask(Link("player-1"));
    EXPECT_EQ(NameOf(offer.result->resultCode), "NEED_CONFIRM_ACCOUNT_LINK");
    EXPECT_EQ(offer.linkedUserId, holder);
    ASSERT_FALSE(offer.linkToken.empty());

    const auto confirm = [&](std::string token, std::string accountId = "player-1") {
        return Try(ConfirmPlatformAccountLinkRequest{Platform::GOOGLE_PLAY, std::move(token), std::move(accountId)});
    };
    EXPECT_EQ(confirm("guessed"), "CHECK_ACCOUNT_TOKEN_FAILED");
    // The token is bound to the account it was offered for. Neither refusal uses it up, nor does
    // the new connection below, as the later confirmation shows.
    EXPECT_EQ(confirm(offer.linkToken, "player-2"), "CHECK_ACCOUNT_TOKEN_FAILED");
    EXPECT_EQ(LogIn(), id) << "a refused confirmation moves nothing";
    EXPECT_EQ(confirm(offer.linkToken), "NEED_RELOGIN_AFTER_CHANGE_ACCOUNT_LINK");
    // The device's guest login now leads to the holder instead of the player it had before.
    EXPECT_EQ(LogIn(), holder);
    EXPECT_EQ(LogIn("another device"), LogIn("another device")) << "other devices keep their own accounts";
    EXPECT_NE(LogIn("another device"), holder);

    LogIn();
    EXPECT_EQ(confirm(offer.linkToken), "CHECK_ACCOUNT_TOKEN_FAILED") << "a token is good once";
}

TEST_F(AccountLink, TheSwitchGivesAPlatformAccountToASeasonedStrangerFirst) {
    switches.platformAccountHolder = "Elder Moth";
    const auto offer = Ask(Link("player-1"));
    EXPECT_EQ(NameOf(offer.result->resultCode), "NEED_CONFIRM_ACCOUNT_LINK");
    const UserProfile stranger = *Ask(ProfileRequest{offer.linkedUserId}).profile;
    EXPECT_EQ(stranger.nick, "Elder Moth");
    EXPECT_LT(stranger.registrationDate, UnixMillis(now));
    EXPECT_GT(Ask(UserExperienceRequest{offer.linkedUserId}).exp->level, 1);
    // Asking again meets the same stranger, not a second one.
    EXPECT_EQ(Ask(Link("player-1")).linkedUserId, offer.linkedUserId) << "the stranger is made once";
}

TEST_F(AccountLink, ALinkNeedsAnAccountAndAProof) {
    EXPECT_EQ(Try(Link("player-1", "")), "CHECK_ACCOUNT_TOKEN_FAILED");
    EXPECT_EQ(Try(Link("")), "CHECK_ACCOUNT_TOKEN_FAILED");
    EXPECT_EQ(Try(Link("two\nlines")), "CHECK_ACCOUNT_TOKEN_FAILED");
    // The refusals above must leave no link behind.
    EXPECT_THAT(Links(), testing::IsEmpty());
}

}  // namespace
}  // namespace mg::server
