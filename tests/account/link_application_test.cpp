/*
 * Drives the account link item of the settings through linking, unlinking and every failure on the
 * way. A click starts the sandbox sign-in, whose outcome the test sets beforehand; its success
 * leads to a link request, and the server's answer to a changed status, a toast or the
 * confirmation dialog. The tests watch both ends: the requests and links on the server, and the
 * item's status, its busy flags and the progress overlay. After each attempt the item must be idle
 * again, or the player could not retry.
 */
#include <fmt/format.h>

#include "account/profile/user_profile_service.hpp"
#include "account/windows/link_application_fragment.hpp"
#include "account/windows/link_application_item.hpp"
#include "account/account_test.hpp"
#include "app/localization/l10n.hpp"
#include "engine/sdk/sandbox_account.hpp"
#include "engine/sdk/sdks.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::account {
namespace {

using protocol::profile::AccountLinkPlatform;
using testing::ElementsAre;
using testing::IsEmpty;

// The account links on their own, as the settings show them, after a guest login.
class LinkApplication : public AccountTest {
protected:
    LinkApplication() {
        Enter();
        Do("server forget");
        // On the lobby, where the settings would be, so that the dialogs open over it.
        SceneObject& lobby = ui::WindowsManager::Current().GetOpenedWindow(ui::WindowType::Lobby)->Object();
        fragment = &Spawn("<Use template='account/link/link_application'/>", &lobby).Get<LinkApplicationFragment>();
        // The requests were forgotten before this call, so the item's first query is part of what
        // Heard returns in the tests.
        fragment->Init([this] { ++completions; });
        Step(3);
    }

    LinkApplicationItem& Item() const { return *fragment->Items().at(0); }
    // The cast is unchecked and holds as long as the game runs with the sandbox sign-in.
    static SandboxGamesSignIn& SignIn() { return static_cast<SandboxGamesSignIn&>(*Sdks::Current().gamesSignIn); }
    static std::string Linked(const std::string& nick) {
        return app::L10n("settings_window_link_application_link_status_linked", nick);
    }
    static std::string NotLinked() { return app::L10n("settings_window_link_application_link_status_not_linked"); }
    // Clicks the item's button and lets the sign-in answer as given.
    void ClickLink(SignInStatus outcome = SignInStatus::Success) {
        // Has to be set before the tap, because the sign-in that the tap starts answers with it.
        SignIn().outcome = outcome;
        Do("tap PlayGames/Link");
        Wait(1);
    }

    Handle<LinkApplicationFragment> fragment;
    int completions = 0;
};

TEST_F(LinkApplication, ItAsksTheServerOnceAndShowsTheItemWhenTheAnswerIsIn) {
    EXPECT_EQ(completions, 1);
    // The text matches any request whose name contains it, so the single element also proves that
    // no create, confirm or reset request was sent.
    EXPECT_THAT(Heard("PlatformAccountLink"), ElementsAre("PlatformAccountLinkRequest"));
    EXPECT_TRUE(IsVisible("Ready/PlayGames"));
    EXPECT_FALSE(IsVisible("Checking"));
    Do("expect PlayGames/Status " + NotLinked());
    EXPECT_TRUE(IsVisible("PlayGames/Link/LinkLabel"));
}

TEST_F(LinkApplication, AFreePlatformAccountIsLinkedAndThenShownUnderItsNickname) {
    ClickLink();
    // The first query comes from the fixture. After the link is made the item asks again, so the
    // status it shows is the server's and not its own guess.
    EXPECT_THAT(Heard("PlatformAccountLink"), ElementsAre("PlatformAccountLinkRequest", "CreatePlatformAccountLinkRequest",
                                                          "PlatformAccountLinkRequest"));
    Do("expect PlayGames/Status " + Linked(SignIn().displayName));
    EXPECT_TRUE(IsVisible("PlayGames/Link/UnlinkLabel"));
    EXPECT_FALSE(Item().IsLinking());
    EXPECT_FALSE(ui::WindowsManager::Current().IsProgressShown());
    ASSERT_EQ(OnServer().links.size(), 1u);
    EXPECT_EQ(OnServer().links[0].accountId, SignIn().PlayerId());
}

// On a linked item the same button opens a dialog instead of the sign-in. Cancel, the close button
// and the back key must each leave the item idle without a request; only Ok sends the reset.
TEST_F(LinkApplication, UnlinkingIsConfirmedAndEveryOtherWayOutOfTheDialogKeepsTheLink) {
    ClickLink();
    for (const char* decline : {"tap DialogWindow/Cancel", "tap DialogWindow/Close", "key back"}) {
        Do("tap PlayGames/Link\nawait-window Dialog");
        Do(decline);
        Step(3);
        EXPECT_FALSE(Item().IsUnlinking()) << decline;
    }
    EXPECT_THAT(Heard("Reset"), IsEmpty());
    Do("tap PlayGames/Link\nawait-window Dialog\ntap DialogWindow/Ok");
    Wait(1);
    EXPECT_THAT(Heard("Reset"), ElementsAre("ResetPlatformAccountLinkRequest"));
    Do("expect PlayGames/Status " + NotLinked());
    EXPECT_THAT(OnServer().links, IsEmpty());
    EXPECT_FALSE(Item().IsUnlinking());
}

TEST_F(LinkApplication, ALinkWithoutADateShowsAsLinkedButLinksAgain) {
    // The zero is the missing date. The item is handed this link directly and the server knows
    // nothing of it. The nickname is shown as linked, but a click must send a create request
    // rather than ask about unlinking.
    Item().Init(protocol::profile::PlatformAccountLinkInfo{AccountLinkPlatform::GOOGLE_PLAY, "Old Name", 0},
                net::Service<UserProfileService>());
    Do("expect PlayGames/Status " + Linked("Old Name"));
    ClickLink();
    EXPECT_THAT(Heard("CreatePlatformAccountLink"), ElementsAre("CreatePlatformAccountLinkRequest"));
    EXPECT_THAT(Heard("Reset"), IsEmpty());
}

TEST_F(LinkApplication, EveryFailedStepEndsTheLinkingSaysWhyAndLeavesTheButtonWorking) {
    const std::string signInFailed = "The games service's sign-in did not succeed, so your account is not linked.";
    // An empty arrange leaves the server as it is, for the cases that already fail at the sign-in.
    // There, sent is false, because no link request may follow a failed sign-in.
    const struct {
        const char* arrange;
        SignInStatus outcome;
        std::string toast;
        bool sent;
    } cases[] = {
        {"", SignInStatus::Canceled, signInFailed, false},
        {"", SignInStatus::NetworkError, signInFailed, false},
        {"server refuse CreatePlatformAccountLinkRequest", SignInStatus::Success,
         "The account could not be linked: The server could not do that.", true},
        {"server drop CreatePlatformAccountLinkRequest", SignInStatus::Success,  // times out
         "The account could not be linked: the server did not answer.", true},
    };
    ExpectError("Request error (TIMEOUT)");
    for (const auto& [arrange, outcome, toast, sent] : cases) {
        Do(std::string("server forget\n") + arrange);
        // Takes back what the last case left in the sandbox, so that each case starts signed out
        // and with the sign-in screen enabled.
        SignIn().SignOut();
        SignIn().EnableSignInScreen();
        ClickLink(outcome);
        Do(fmt::format("await-text Toast/Message \"{}\"", toast));
        EXPECT_FALSE(Item().IsLinking()) << arrange << int(outcome);
        EXPECT_FALSE(ui::WindowsManager::Current().IsProgressShown()) << arrange << int(outcome);
        // A refused or dropped request still counts as heard, so this tells a failure at the
        // server from one before it.
        EXPECT_EQ(Heard("CreatePlatformAccountLink").size(), sent ? 1u : 0u) << arrange << int(outcome);
        Do("expect PlayGames/Status " + NotLinked());
        Do("await-gone Toast/Message");  // so that the next case cannot pass on this one's toast
    }
}

TEST_F(LinkApplication, ASignInThatNeverAnswersIsGivenUpAndASecondRequestMeanwhileGetsNothing) {
    SignIn().outcome.reset();  // the stand-in's screen waits for the player, who walks away
    Do("tap PlayGames/Link");
    Step(3);
    EXPECT_TRUE(Item().IsLinking());
    Item().OnLinkButtonClicked();  // the overlay covers the button, and a click would be ignored anyway
    // The outer optional tells whether the callback came at all, the inner one what it was given.
    // A refused request must give an outer value with an empty inner one.
    std::optional<std::optional<ConnectionConfiguration>> second;
    ExpectError("RequestPlatformAuth - ignore, cuz we already have listener");
    Item().RequestPlatformAuth([&](std::optional<ConnectionConfiguration> configuration) { second = configuration; });
    // Checked with no wait in between: the second caller is turned away during its own call, while
    // the first goes on waiting for the sign-in.
    ASSERT_TRUE(second.has_value());
    EXPECT_FALSE(second->has_value());

    // One second past the item's own limit, after which it has to stop waiting and free the
    // overlay by itself.
    Wait(LinkApplicationItemPlayGames::kSignInSeconds + 1);
    EXPECT_FALSE(Item().IsLinking());
    EXPECT_FALSE(ui::WindowsManager::Current().IsProgressShown());
    EXPECT_THAT(Heard("CreatePlatformAccountLink"), IsEmpty());
}

// Three rounds against the same held account: cancelling sends no confirmation, a refused
// confirmation leaves the player on the old account, and an accepted one moves the device to the
// other.
TEST_F(LinkApplication, APlatformAccountHeldElsewhereMovesThisDeviceThereOnlyOnceConfirmed) {
    Do("server linked-elsewhere Elder Moth");
    const std::int64_t before = Profile().UserId;
    ClickLink();
    Do("await-window ConfirmAccountLinkDialog\ntap ConfirmAccountLinkDialog/Cancel");
    Step(3);
    EXPECT_FALSE(Item().IsLinking());
    EXPECT_THAT(Heard("ConfirmPlatformAccountLink"), IsEmpty());

    ExpectError("HandleLinkResponse: account confirmation error");
    // The refusal is spent on one request, so the third round succeeds without taking it back.
    Do("server refuse ConfirmPlatformAccountLinkRequest");
    ClickLink();
    Do("await-window ConfirmAccountLinkDialog\ntap ConfirmAccountLinkDialog/Ok");
    Wait(1);
    EXPECT_FALSE(Item().IsLinking());
    EXPECT_EQ(Profile().UserId, before);

    ClickLink();
    Do("await-window ConfirmAccountLinkDialog");
    // The tap goes inside Reload, which must take its handle to the old hub before the accepted
    // move replaces the main scene.
    Reload([&] { Do("tap ConfirmAccountLinkDialog/Ok"); });
    AwaitData();
    EXPECT_NE(Profile().UserId, before);
    EXPECT_EQ(Profile().Nickname.Value(), "Elder Moth");
}

// An answer that comes after its request has given up is logged whole, but its token is a secret.
TEST_F(LinkApplication, ALateLinkAnswerIsLoggedWithoutItsToken) {
    protocol::profile::UserProfileMessage container;
    protocol::Get<protocol::profile::CreatePlatformAccountLinkResponse>(container) =
        protocol::profile::CreatePlatformAccountLinkResponse{.linkedUserId = 7, .linkToken = "late-token-3b9f"};
    // No request is waiting for this answer, so it ends up in the log as unhandled. Finding
    // linkedUserId there proves that the fields were written, so the token's absence means it was
    // held back.
    Receive<UserProfileService>(container);
    EXPECT_TRUE(Logged("Unhandled message"));
    EXPECT_TRUE(Logged("linkedUserId"));
    EXPECT_FALSE(Logged("late-token-3b9f"));
}

}  // namespace
}  // namespace mg::account
