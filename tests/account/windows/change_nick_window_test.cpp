/*
 * Plays the window for changing the nickname, from the terms the server sets to the toasts that
 * close it. The terms, a waiting time in milliseconds and a price, are fetched by the network
 * service before the window opens, and the presenter derives its status, theme, message and button
 * from them. Tests therefore arrange the terms first and open the window afterwards. The plain
 * tests follow names and gold through free, paid, refused and lost changes. A second,
 * parameterized fixture repeats the looks in seven languages and three sizes to see that
 * everything fits.
 */
#include "account/windows/change_nick_dialog.hpp"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>

#include "account/account_test.hpp"
#include "account/profile/change_nick_network_micro_service.hpp"
#include "account/profile/user_profile_service.hpp"
#include "app/localization/l10n.hpp"
#include "app/localization/locale_data.hpp"
#include "app/themes/theme_switcher.hpp"
#include "engine/text/text.hpp"
#include "engine/widgets/text_field.hpp"
#include "ui/kit/lock_item_manager.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::account {
namespace {

using namespace std::chrono_literals;
using Status = ChangeNickPresenter::ChangeNickStatus;
namespace profile = protocol::profile;

// A new player may change the name for free; after that it costs 25 gold for a week. A new player has 60 gold.
class ChangeNickWindow : public AccountTest {
protected:
    ChangeNickWindow() { Enter(); }

    static ChangeNickNetworkMicroService& Nick() { return net::Service<UserProfileService>().Nick(); }
    // Terms that the server would not give, in place of its answer.
    void HearTerms(const profile::ChangeNickInfoResponse& terms) {
        // Must come before InitServiceData, which sends the request: the real answer is dropped,
        // and the one handed to Receive takes its place instead of competing with it.
        Do("server drop ChangeNickInfoRequest");
        Nick().InitServiceData();
        Step(2);
        Receive<UserProfileService>(protocol::Wrap(terms));
        Step();
    }
    Handle<ui::Window> Open() {
        Handle<ui::Window> window;
        ui::WindowsManager::Current().OpenWindow(ui::WindowType::ChangeNick, {},
                                                 [&](ui::Window* made) { window = made; });
        Step(2);
        return window;
    }
    static ChangeNickPresenter& Presenter() { return The<ChangeNickPresenter>(); }
    static std::string Message() { return Visible("ChangeNickDialog/Message").Get<Text>().text; }
    // Sets the name through the editor's presenter, without going through key presses.
    void Type(const std::string& nick) { The<ChangeNickEditorPresenter>().SetNick(nick); }
    bool IsOpen() const { return ui::WindowsManager::Current().GetOpenedWindow(ui::WindowType::ChangeNick); }
};

TEST_F(ChangeNickWindow, TheTermsChooseTheStatusThemeMessageAndButton) {
    const profile::OperationResult ok{profile::ResultCode::OK};
    // Milliseconds, as the terms carry them: 3.9 days are 336,960,000. The message counts whole
    // days rounded down, so 3.9 is told as 3 and 2.5 as 2.
    const auto days = [](double count) { return std::int64_t(count * 24 * 3600 * 1000); };
    const struct {
        profile::ChangeNickInfoResponse terms;
        Status status;
        std::string message;
        const char* button;  // the visible accept button, if any
    } cases[] = {
        {{ok, 0, 25}, Status::AVAILABLE_FOR_FREE, "", "Accept/ForFree"},
        {{ok, days(3.9), 100},
         Status::AVAILABLE_FOR_GOLD,
         app::L10n("change_nick_presenter_nick_change_available_for_gold_msg", 3, 100),
         "Accept/ForGold"},
        {{ok, days(2.5), 0},
         Status::AVAILABLE_IN_SEVERAL_DAYS,
         app::L10n("change_nick_presenter_nick_change_available_in_several_days_msg", 2),
         nullptr},
    };
    for (const auto& [terms, status, message, button] : cases) {
        SCOPED_TRACE(core::ToText(status));
        HearTerms(terms);
        const auto window = Open();
        EXPECT_EQ(Presenter().Status(), status);
        EXPECT_THAT(Presenter().Object().Get<app::ThemeSwitcher>().CurrentThemes(),
                    testing::ElementsAre(core::ToText(status)));
        // The free case has an empty message in the table, and its text is not compared.
        if (!message.empty()) EXPECT_EQ(Message(), message);
        EXPECT_EQ(IsVisible("ChangeNickDialog/Accept"), button != nullptr);
        if (button) EXPECT_TRUE(IsVisible(std::string("ChangeNickDialog/") + button));
        if (status == Status::AVAILABLE_FOR_GOLD)
            EXPECT_EQ(Visible("ChangeNickDialog/Accept/ForGold/Label").Get<Text>().text,
                      app::L10n("change_nick_presenter_btn_change_nick_for_gold", 100));
        // The window has to be gone before the next terms arrive, as the lookups by type and path
        // expect to meet one window.
        window->Close();
        Step(2);
    }
}

TEST_F(ChangeNickWindow, WithoutTermsItSaysSoAndCloses) {
    // Here the refusal reaches the service as an answer, so it ends up without terms, and the
    // window opened next closes itself behind a toast.
    Do("server refuse ChangeNickInfoRequest");
    Nick().InitServiceData();
    Step(2);
    Open();
    Do("await-text Toast/Message " + app::L10n("change_nick_dialog_nick_change_not_available"));
    EXPECT_FALSE(IsOpen());
}

TEST_F(ChangeNickWindow, AFreeChangeThenAPaidOneThenTooLittleGold) {
    Open();
    Type("Maud of the Marsh");
    Do("tap ChangeNickDialog/Accept/ForFree\nwait 0.5");
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Profile().Nickname.Value(), "Maud of the Marsh");
    EXPECT_EQ(OnServer().purse.gold, 60);

    Open();
    // The test asks for no new terms between the two openings, so the spent free change has to
    // show up in the status by itself. The paid change then takes 60 - 25 = 35.
    EXPECT_EQ(Presenter().Status(), Status::AVAILABLE_FOR_GOLD);
    Type("Maud the Bold");
    Do("tap ChangeNickDialog/Accept/ForGold\nwait 0.5");
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Profile().Nickname.Value(), "Maud the Bold");
    EXPECT_EQ(OnServer().purse.gold, 35);

    // 10 gold is less than the price of 25. The short wait lets the new balance reach the client
    // before the window opens.
    Do("server set gold 10\nwait 0.2");
    Open();
    Type("Maud the Poor");
    Do("tap ChangeNickDialog/Accept/ForGold\nawait-window NotEnoughMoney");
    // Unlike a finished change, a lack of gold leaves the window open beneath the offer, and the
    // name stays as it was.
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(Profile().Nickname.Value(), "Maud the Bold");
}

TEST_F(ChangeNickWindow, TheSameNameClosesWithoutARequestAndABlankOneCannotBeSent) {
    Open();
    Do("server forget");
    // Spaces alone count as no name: the editor calls them invalid and the accept button locks.
    Type("   ");
    EXPECT_FALSE(The<ChangeNickEditorPresenter>().IsNickValid());
    EXPECT_TRUE(The<ui::LockItemManager>("ChangeNickDialog/Accept").Locked());
    // The name already held is valid and unlocks the button, but accepting it closes the window
    // with nothing sent.
    Type(Profile().Nickname.Value());
    EXPECT_FALSE(The<ui::LockItemManager>("ChangeNickDialog/Accept").Locked());
    Do("tap ChangeNickDialog/Accept/ForFree\nwait 0.2");
    EXPECT_FALSE(IsOpen());
    EXPECT_THAT(Heard("ChangeNickRequest"), testing::IsEmpty());
}

TEST_F(ChangeNickWindow, ARefusalKeepsTheNameAndIsToldAndALostAnswerJustCloses) {
    const std::string held = Profile().Nickname.Value();
    Open();
    Type("x");  // too short for the server
    Do("tap ChangeNickDialog/Accept/ForFree\nwait 0.5");
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Profile().Nickname.Value(), held);
    Do("await Toast/Message");

    // Announced before the request is lost, since the timeout is logged as an error that the test
    // would otherwise not expect.
    ExpectError("Request error (TIMEOUT)");
    Do("wait 3\nserver drop ChangeNickRequest");
    Open();
    Type("Lost in the post");
    // 16 seconds outlast the request's timeout. Afterwards the window and the progress display
    // must both be gone, or the player would be stuck behind them.
    Do("tap ChangeNickDialog/Accept/ForFree\nwait 16");
    EXPECT_FALSE(IsOpen());
    EXPECT_FALSE(ui::WindowsManager::Current().IsProgressShown());
    EXPECT_EQ(Profile().Nickname.Value(), held);
}

// Each look of the window with the longest name that the entry takes, and the toasts that close it, at three sizes.
// MG_SHOTS=/tmp/shots keeps a picture of each.
class ChangeNickLooks : public ChangeNickWindow, public testing::WithParamInterface<const char*> {
protected:
    void ExpectFit(const std::string& shot) {
        Do("wait 0.5\nexpect-fit");
        // getenv gives null when the variable is unset, so an ordinary run measures the layout and
        // writes no pictures.
        if (const char* folder = std::getenv("MG_SHOTS"))
            Do(fmt::format("shot {}/ChangeNick_{}_{}.png", folder, GetParam(), shot));
    }
    // A toast lies over whatever is below it for a moment, so it is judged alone.
    void ExpectToastFits(const std::string& shot) {
        Do("await Toast/Message");
        SceneObject& lobby = Visible("LobbyWindow");
        // Hidden for the measurement and shown again straight after, because the windows opened
        // later need the lobby back. Waiting for the toast to go keeps the next one from being
        // mistaken for it.
        lobby.SetActive(false);
        ExpectFit(shot);
        lobby.SetActive(true);
        Do("await-gone Toast/Message");
    }
};

TEST_P(ChangeNickLooks, FitWithTheLongestNameAndTheirToastsDoToo) {
    // Loaded before any window opens, so that the texts are built in the language under test.
    app::LocalizationHelper::LoadLocale(app::LocaleData::Parse(GetParam()));
    const profile::OperationResult ok{profile::ResultCode::OK};
    const auto days = [](double count) { return std::int64_t(count * 24 * 3600 * 1000); };
    const std::string longest = "Maximilian von Grauwacke";
    const struct {
        profile::ChangeNickInfoResponse terms;
        const char* look;
    } looks[] = {{{ok, 0, 25}, "free"}, {{ok, days(6.5), 125}, "gold"}, {{ok, days(12.5), 0}, "days"}};
    // One 4:3 size and two of 16:9, so both the narrower shape and the wider one are measured.
    for (const char* size : {"1024x768", "1280x720", "1920x1080"}) {
        SCOPED_TRACE(size);
        Do(std::string("resize ") + size);
        for (const auto& [terms, look] : looks) {
            SCOPED_TRACE(look);
            HearTerms(terms);
            const auto window = Open();
            Type(longest);
            ExpectFit(fmt::format("{}_{}", look, size));
            // Terms lost while the window is up give its last look when it next works its status out.
            if (terms.changingCost > 0 && terms.timeoutUntilFreeChanging > 0) {
                // Only the result is given; the remaining members are zero-initialized, and the
                // failure code is what makes the status NOT_AVAILABLE.
                HearTerms({profile::OperationResult{profile::ResultCode::SERVICE_UNAVAILABLE}});
                // Called by hand because the open window does not have to recompute its status
                // when terms arrive.
                Presenter().UpdateVisuals();
                ASSERT_EQ(Presenter().Status(), Status::NOT_AVAILABLE);
                Step();
                EXPECT_FALSE(IsVisible("ChangeNickDialog/Accept"));  // nothing to accept without terms
                ExpectFit(fmt::format("not_available_{}", size));
            }
            window->Close();
            Step(2);
        }
        HearTerms({profile::OperationResult{profile::ResultCode::SERVICE_UNAVAILABLE}});
        Open();
        ExpectToastFits(fmt::format("toast_not_available_{}", size));

        // The server says why it refuses each: too short, nothing that shows, characters that cannot be shown.
        for (const char* typed : {"x", "\u0301\u0301", "骨门守卫"}) {
            // Free terms are given again each time: the round above ended with none, and ForFree
            // is the button tapped below.
            HearTerms({ok, 0, 25});
            Open();
            Type(typed);
            Do("tap ChangeNickDialog/Accept/ForFree");
            // The length in bytes keeps the picture names apart. In UTF-8 the three inputs take 1,
            // 4 and 12 bytes.
            ExpectToastFits(fmt::format("toast_refused_{}_{}", size, std::string_view(typed).size()));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ChangeNickLooks,
                         testing::Values("English", "Russian", "German", "French", "Italian", "Portuguese", "Spanish"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace mg::account
