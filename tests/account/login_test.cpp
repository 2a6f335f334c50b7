/*
 * Takes the player from the agreement to the lobby in every way the game knows: as a guest, by
 * password, by platform account and by resuming a session. The tests choose the way through the
 * stored settings, the login form or the authentication manager, then compare the requests the
 * server heard with the login's outcome and with what stays stored. Several also search the log
 * and the data folder for passwords and ids that must not appear there. The last fixture leaves
 * the login aside and plays the trailer scene up to the loading scene.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "account/account_test.hpp"
#include "account/login/application_update_service.hpp"
#include "account/login/authentication_service.hpp"
#include "app/settings/game_persistent_properties.hpp"
#include "app/startup/scene_loading_manager.hpp"
#include "engine/animation/timeline/timeline_player.hpp"
#include "engine/device/data_directory.hpp"
#include "engine/device/device.hpp"
#include "engine/sdk/local_reports.hpp"
#include "engine/sdk/sandbox_account.hpp"
#include "engine/sdk/sdks.hpp"
#include "ui/timeline/director_notifications.hpp"

namespace mg::account {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Platform = Authenticator::Platform;

// Unusual enough that finding it in the log, the object tree or a file can only mean that the
// password got there.
constexpr const char* kPassword = "swordfish-77";

class Login : public AccountTest {
protected:
    static AuthenticationService& Authentication() { return net::Service<AuthenticationService>(); }
    static auto& Stored() { return app::Settings().LastConnectionConfiguration; }
    std::vector<std::string> Logins() { return Heard("AuthenticateUser"); }

    // Waits for the end of the login that the commands start: "in", "failed", or the code of its rejection.
    std::string Outcome(std::string_view commands) {
        std::string outcome;
        // Subscribed before the commands run, so an outcome raised during them is not missed. The
        // listeners add to the text instead of replacing it, so two outcomes that come together
        // show up as one odd string and fail the comparison.
        const Subscription listeners[]{
            Authentication().UserAuthenticated.Subscribe([&] { outcome += "in"; }),
            Authentication().OnSocialNetworkAuthFailed.Subscribe([&] { outcome += "failed"; }),
            Authentication().UserNotAuthenticated.Subscribe([&](auto& why) { outcome += NameOf(why.resultCode); })};
        Do(commands);
        driver.Await([&] { return !outcome.empty(); }, "the end of the login");
        return outcome;
    }
    void OpenForm() {
        // With this set, accepting the agreement leads to the form instead of logging in at once.
        app::Settings().ForceShowLogin.SetValue(true);
        Do("tap Accept\nawait-window Login");
    }
    static void StoreAccount(std::string password = kPassword) {
        Stored().SetValue(ConnectionConfiguration::CreateInternalLoginConfiguration("Maud", std::move(password)));
    }
    // Reads each regular file below the data folder as raw bytes, so the text is found in whatever
    // format a file has, as long as it is stored in the clear.
    static bool AnyFileHolds(std::string_view secret) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(DataDirectory::Current().Path())) {
            if (!entry.is_regular_file()) continue;
            std::ifstream file(entry.path(), std::ios::binary);
            if (std::string(std::istreambuf_iterator<char>(file), {}).find(secret) != secret.npos) return true;
        }
        return false;
    }
};

TEST_F(Login, AFirstStartMakesAGuestWhoComesBackAfterARestart) {
    Enter();
    Do("server await ApplicationUpdateRequest GuestAuthenticateUserRequest ChangeLocaleRequest ChangeTimeZoneRequest "
       "ProfileRequest FeatureAccessLevelsRequest CheckApplicationReviewRequest ChangeNickInfoRequest");
    const std::int64_t id = Profile().UserId;
    // Both sides must agree on the id before the restart, since the second check compares with
    // this value alone.
    EXPECT_EQ(id, OnServer().id);
    EXPECT_EQ(Heard("PushNotificationToken").size(), 1u);
    EXPECT_FALSE(app::Settings().ShowTrailer.GetValue());

    Do("restart");
    AwaitData();
    EXPECT_EQ(Profile().UserId.Value(), id);
}

TEST_F(Login, TheServerLearnsWhichClientItIsButNoReferrerOrPartner) {
    // Fixed before the login, which sends them: they become "Linux / PC" and "1920X1080" in the
    // expected message, whatever machine runs the test.
    Device::Current().operatingSystem = "Linux";
    Device::Current().model = "PC";
    Do("resize 1920x1080");
    Enter();
    std::optional<protocol::auth::ClientInfo> received;
    std::vector<std::string_view> sent;
    driver.Game().Server().Reach([&](server::Server& server) {
        for (const auto& request : server.Heard()) {
            const auto* guest = request.As<protocol::auth::GuestAuthenticateUserRequest>();
            if (!guest || received) continue;
            received = *guest->clientInfo;
            // Comparing values cannot tell a field left unset from one set to an empty text, so
            // the names of the fields that were really set are collected as well.
            for (const auto& field : protocol::MessageView(*received).Fields()) {
                if (field.isSet) sent.push_back(field.info.name);
            }
        }
    });
    ASSERT_TRUE(received);
    EXPECT_EQ(*received, (protocol::auth::ClientInfo{"Marrowgate", "1.7.3", "android", "Linux / PC", "1920X1080", "",
                                                     Device::Current().Id()}));
    EXPECT_THAT(sent, ElementsAre("applicationName", "version", "platform", "deviceinfo", "screenResolution", "deviceId"));
}

TEST_F(Login, AfterALogoutTheFormTakesAPasswordThatIsRememberedButNeverWrittenInTheClear) {
    Enter();
    const std::int64_t guest = Profile().UserId;
    Reload([] { Authentication().AuthenticationManager().Logout(); });
    // The profile outlives the scene, so the logout has to clear the guest's values out of it.
    EXPECT_EQ(Profile().Gold.Value(), 0);
    EXPECT_THAT(Heard("PlayerTables"), IsEmpty());  // clearing the settings is no reason to enter the game
    Do("await-window AcceptAgreement\ntap Accept\nawait-window Login\nexpect-fit\nfill LoginInput Maud");
    Do(fmt::format("fill PasswordInput {}", kPassword));
    // The dump of the object tree includes the form's inputs, and the typed password must not be
    // readable there.
    EXPECT_THAT(Do("tree"), testing::Not(testing::HasSubstr(kPassword)));
    Do("tap LogIn");
    AwaitData();
    EXPECT_NE(Profile().UserId.Value(), guest);
    EXPECT_THAT(Do("windows"), testing::Not(testing::HasSubstr("Login")));

    Do("restart");
    AwaitData();
    // The form is not used after the restart, so the nickname shows that the stored account logged
    // in by itself.
    EXPECT_EQ(Profile().Nickname.Value(), "Maud");
    EXPECT_FALSE(Logged(kPassword));
    EXPECT_FALSE(AnyFileHolds(kPassword));
}

TEST_F(Login, AReloadResumesTheSessionUnlessItWasRejectedKickedOrDropped) {
    Enter();
    // Reload forgets the earlier requests before it runs the cause, so the result lists just the
    // logins made by the new scene.
    const auto loginsAfter = [&](const std::function<void()>& cause) {
        Reload(cause);
        AwaitData();
        Wait(1);  // the lobby's price lists, which a reload while they load would cut off
        return Logins();
    };
    const std::string session = "SessionAuthenticateUserRequest", guest = "GuestAuthenticateUserRequest";
    EXPECT_THAT(loginsAfter(app::SceneLoadingManager::LoadMainScene), ElementsAre(session));

    // A refused session is tried once and followed by a guest login, so the player still gets in.
    Do("server refuse " + session);
    EXPECT_THAT(loginsAfter(app::SceneLoadingManager::LoadMainScene), ElementsAre(session, guest));
    // Relogin and a kick both discard the session: the next scene goes straight to the guest login
    // without trying it.
    EXPECT_THAT(loginsAfter([] { Authentication().AuthenticationManager().Relogin(); }), ElementsAre(guest));

    Do("server kick OTHER\nwait 0.5");
    EXPECT_THAT(loginsAfter(app::SceneLoadingManager::LoadMainScene), ElementsAre(guest));
}

// One way for a login to go wrong: the server command that causes it, the error expected in the
// log or null for none, the outcome, and whether the stored account must survive.
struct Failure {
    const char* name;
    const char* fault;
    const char* error;
    const char* outcome;
    bool keepsConfiguration;
};

class FailedLogin : public Login, public testing::WithParamInterface<Failure> {};

// A timeout or a wrong version says nothing about the password, so the stored account is kept for
// the next try. Only the server's INVALID_NAME_OR_PASSWORD clears it. A missing locale answer is
// logged but does not stop the login.
TEST_P(FailedLogin, HasAnOutcomeAndForgetsTheAccountOnlyIfItWasRefused) {
    StoreAccount();
    Do(GetParam().fault);
    if (GetParam().error) ExpectError(GetParam().error);
    EXPECT_EQ(Outcome("tap Accept"), GetParam().outcome);
    EXPECT_EQ(Stored().HasValue(), GetParam().keepsConfiguration);
    EXPECT_FALSE(Logged(kPassword));
}

INSTANTIATE_TEST_SUITE_P(
    Account, FailedLogin,
    testing::Values(Failure{"NoUpdateAnswer", "server drop ApplicationUpdateRequest", "TIMEOUT", "failed", true},
                    Failure{"WrongVersion", "server update wrong", "Wrong application name", "failed", true},
                    Failure{"NoLoginAnswer", "server drop PlainAuthenticateUserRequest", "TIMEOUT",
                            "AUTHENTICATION_FAILED", true},
                    Failure{"WrongPassword", "server refuse PlainAuthenticateUserRequest INVALID_NAME_OR_PASSWORD",
                            nullptr, "INVALID_NAME_OR_PASSWORD", false},
                    Failure{"NoLocaleAnswer", "server drop ChangeLocaleRequest", "TIMEOUT", "in", true}),
    [](const auto& info) { return info.param.name; });

TEST_F(Login, AnEmptyPasswordIsRefusedWithoutAskingTheServer) {
    StoreAccount("");
    // The client gives the same code as a server refusal and likewise forgets the account, though
    // no login request was sent.
    EXPECT_EQ(Outcome("tap Accept"), "INVALID_NAME_OR_PASSWORD");
    EXPECT_THAT(Logins(), IsEmpty());
    EXPECT_FALSE(Stored().HasValue());
}

TEST_F(Login, AnUpdateIsAnnouncedInsteadOfLoggingIn) {
    int announced = 0;
    const auto listener = net::Service<ApplicationUpdateService>().UpdateAvailable.Subscribe([&] { ++announced; });
    Do("server update regular\ntap Accept\nwait 1");
    // The announcement ends the attempt: no login is sent, and the stored account stays for a
    // later start.
    EXPECT_EQ(announced, 1);
    EXPECT_THAT(Logins(), IsEmpty());
    EXPECT_TRUE(Stored().HasValue());
}

TEST_F(Login, EveryFailedPlatformSignInIsReportedAndASuccessfulOneNamesTheNewAccount) {
    driver.Game().Server().ChangeSwitches([](auto& switches) { switches.announceNewAccounts = true; });
    auto& sandbox = static_cast<SandboxGamesSignIn&>(*Sdks::Current().gamesSignIn);
    OpenForm();
    for (const auto status : {SignInStatus::UiSignInRequired, SignInStatus::NetworkError, SignInStatus::Canceled}) {
        sandbox.outcome = status;
        // The login starts before Outcome subscribes, so this relies on the failure being raised
        // in a later step and not inside the call. The "wait 0" merely gives Outcome a command to
        // run.
        Authentication().AuthenticationManager().Login(Platform::Gp);
        EXPECT_EQ(Outcome("wait 0"), "failed");
        EXPECT_FALSE(Stored().HasValue());
    }

    sandbox.outcome = SignInStatus::Success;
    Authentication().AuthenticationManager().Login(Platform::Gp);
    // The nickname is sent in a request of its own after the login, so both have to arrive before
    // the server's player is checked.
    Do("server await ExternalAuthenticateUserRequest ChangeNickRequest");
    EXPECT_EQ(OnServer().nick, sandbox.displayName);
    EXPECT_TRUE(app::Settings().ShowTrailer.GetValue());
    EXPECT_FALSE(Logged(Stored().GetValue()->Token));
}

// No outcome is set here, so the sandbox shows its own screen and the tapped button decides the
// answer.
TEST_F(Login, OnTheDesktopThePlayerChoosesWhatThePlatformSignInAnswers) {
    OpenForm();
    EXPECT_EQ(Outcome("tap Platform\nawait SandboxSignIn\nexpect-fit\ntap SandboxSignIn/Cancel"), "failed");
    EXPECT_FALSE(IsVisible("SandboxSignIn"));
    EXPECT_THAT(Logins(), IsEmpty());

    // A declined sign-in shows its screen again on the next attempt.
    Authentication().AuthenticationManager().Login(Platform::Gp);
    Do("await SandboxSignIn\ntap SandboxSignIn/SignIn\nserver await ExternalAuthenticateUserRequest");
    // The platform is stored once the sign-in has succeeded; the failed attempts in the test above
    // left nothing stored.
    EXPECT_EQ(Stored().GetValue()->AuthPlatform, Platform::Gp);
}

TEST_F(Login, AnAutomaticStartNeverUsesAPlatformAccount) {
    // A complete platform configuration, so a lack of data cannot be the reason why the start
    // falls back to a guest.
    Stored().SetValue(ConnectionConfiguration{.AuthPlatform = Platform::Gp, .UserId = "7", .Token = "code"});
    Enter();
    EXPECT_THAT(Logins(), ElementsAre("GuestAuthenticateUserRequest"));
}

TEST_F(Login, TheFormShowsOnceAndItsGuestIdCanBeEdited) {
    OpenForm();
    // Showing the form clears the flag, so the next start would log in by itself again.
    EXPECT_FALSE(app::Settings().ForceShowLogin.GetValue());
    EXPECT_EQ(Outcome("fill DeviceUID second-player\ntap Guest"), "in");
    EXPECT_EQ(app::Settings().Uid.GetValue(), "second-player");
}

// A guest logs in with the id alone, so it is kept out of the log as a password is.
TEST_F(Login, NoLogLineShowsTheGuestId) {
    constexpr std::string_view kGuestId = "guest-id-4f9e1c";
    // Two ids must stay out of the log: the device's own and the one typed over it.
    const std::string deviceId = Device::Current().Id();
    OpenForm();
    EXPECT_EQ(Outcome(fmt::format("fill DeviceUID {}\ntap Guest", kGuestId)), "in");
    Do("restart");
    AwaitData();
    Reload([] { Authentication().AuthenticationManager().Logout(); });
    Do("await-window AcceptAgreement\ntap Accept\nawait-window Login\ntap Guest");
    AwaitData();
    // Proves that the property is logged at all, with its value masked. Without this line the
    // checks below would also pass on a log that never mentions the id.
    ASSERT_TRUE(Logged("Registering property UIDPersistentStorageProperty[uid], current value: ***"));
    EXPECT_FALSE(Logged(kGuestId));
    EXPECT_FALSE(Logged(deviceId));
}

class Trailer : public GameTest {
protected:
    // Turned on first, so that a test can tell when the trailer turns it off.
    Trailer() {
        app::Settings().ShowTrailer.SetValue(true);
        Do("load TrailerScene\nawait Skip");
    }

    std::vector<std::string> ReportsAtTheEnd() {
        // The skip button goes with the trailer's scene. By then the setting must be off and the
        // loading scene up, however the trailer ended, which each test that calls this checks
        // along the way.
        Do("await-gone Skip");
        EXPECT_FALSE(app::Settings().ShowTrailer.GetValue());
        EXPECT_TRUE(IsVisible("LoadingScene"));
        auto reports = LocalReports::Current().To("analytics");
        // Other parts of the game report to the same place, so just the trailer's entries are
        // kept, in their order.
        std::erase_if(reports, [](const std::string& report) { return !report.starts_with("Trailer"); });
        return reports;
    }
};

TEST_F(Trailer, EndsByItselfAndCountsAsShownOnlyThen) {
    Wait(12);
    // After 12 seconds the trailer is still running. A player who quits now would see it again,
    // because the setting changes at its end.
    EXPECT_TRUE(app::Settings().ShowTrailer.GetValue());
    EXPECT_THAT(ReportsAtTheEnd(), ElementsAre("TrailerPlayStarted", "TrailerPlayFinished"));
}

TEST_F(Trailer, CanBeSkipped) {
    Do("tap Skip");
    // Skipping adds its own report but does not replace the final one, so TrailerPlayFinished
    // alone does not mean that the trailer was watched to the end.
    EXPECT_THAT(ReportsAtTheEnd(), ElementsAre("TrailerPlayStarted", "TrailerPlaySkip", "TrailerPlayFinished"));
}

// The lanterns of the first shot flicker round and round, none in step with another.
TEST_F(Trailer, TheMarshLanternsFlickerForGoodAndOutOfStep) {
    Do("await Marsh\nwait 0.5");
    std::vector<TimelinePlayer*> lanterns;
    for (auto* randomizer : Visible("Marsh").FindAllInChildren<ui::DirectorInitialTimeRandomizer>())
        lanterns.push_back(&randomizer->Object().Get<TimelinePlayer>());
    ASSERT_EQ(lanterns.size(), 4u);
    const auto times = [&] {
        // A set keeps equal times once, so its size reaches the number of lanterns only if no two
        // stand at the same moment.
        std::set<double> times;
        for (const TimelinePlayer* lantern : lanterns) {
            EXPECT_TRUE(lantern->IsPlaying() && lantern->wrapMode == WrapMode::Loop);
            times.insert(lantern->Time());  // random starts: two alike to the hundredth may happen, alike wholly not
        }
        return times.size();
    };
    EXPECT_EQ(times(), lanterns.size());
    Wait(2.5);  // more than a round
    EXPECT_EQ(times(), lanterns.size());
}

TEST_F(Trailer, ThatCannotStartDoesNotStrandThePlayer) {
    ExpectError("The trailer cannot be played");
    // The spawned object holds nothing but the player and its button. Its failure must still lead
    // on to the loading scene and turn the setting off, as ReportsAtTheEnd checks, yet must not be
    // reported as a finished trailer.
    Spawn(R"(<Object><TrailerPlayer skipButton="Other"/><Button name="Other"/></Object>)");
    EXPECT_THAT(ReportsAtTheEnd(), testing::Not(testing::Contains("TrailerPlayFinished")));
}

}  // namespace
}  // namespace mg::account
