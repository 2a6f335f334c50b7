/*
 * Walks the rate dialog through its states: hearts first, then the store page for five of them or
 * a comment for fewer, and the thanks at the end. The fixture's constructor enters the game and
 * opens the dialog, so a test starts with the hearts on screen. What the player's choice caused is
 * then read from the rating on the server, the analytics reports, the opened addresses and the
 * profile's IsAppRated. A test that goes round more than once has to open the dialog again itself.
 */
#include "account/windows/rate_app_dialog.hpp"
#include "account/account_test.hpp"
#include "app/localization/l10n.hpp"
#include "engine/device/url_opener.hpp"
#include "engine/sdk/local_reports.hpp"
#include "engine/text/text.hpp"
#include "engine/widgets/slider.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::account {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Not;

class RateApp : public AccountTest {
protected:
    RateApp() {
        Enter();
        // Requests heard while entering are forgotten, so that only those made from the dialog are
        // left to check.
        Do("server forget");
        ui::WindowsManager::Current().OpenWindow(ui::WindowType::RateAppDialog);
        Do("await-window RateAppDialog\nwait 0.5");
    }

    static RateAppDialog& Dialog() { return The<RateAppDialog>(); }
    static std::vector<std::string> Events() { return LocalReports::Current().To("analytics"); }
    bool IsOpen() { return ui::WindowsManager::Current().GetOpenedWindow(ui::WindowType::RateAppDialog); }
    void Choose(int hearts) { Do(fmt::format("tap Picker/Pick{}", hearts)); }
};

TEST_F(RateApp, TheCountIsTheValueRoundedUpAndAtLeastOne) {
    EXPECT_EQ(Dialog().CurrentStateName(), "Hearts");
    // The value is rounded up and then raised to 1 if need be: 4.01 gives 5, 0.2 gives 1, and 0
    // would stay 0 without the lower bound.
    const std::pair<float, int> cases[] = {{0, 1}, {0.2f, 1}, {1.0f, 1}, {4.01f, 5}, {3.0f, 3}};
    for (const auto& [value, count] : cases) {
        Dialog().OnHeartsCountChanged(value);
        EXPECT_EQ(Dialog().HeartsCount(), count) << value;
        EXPECT_EQ(The<Slider>("Hearts/Shown").Value(), float(count)) << value;
        Do(fmt::format("expect Submit/Label {}", app::L10n(fmt::format("rate_app_dialog_hearts_{}_label", count))));
    }
    for (int hearts = 1; hearts <= 5; ++hearts) {
        Choose(hearts);
        EXPECT_EQ(Dialog().HeartsCount(), hearts);
    }
}

TEST_F(RateApp, FiveHeartsOpenTheStoreWhetherOrNotTheServerHearsOfThem) {
    ExpectError("Request error (TIMEOUT)");
    // The unanswered turn must come first: an answered one sets IsAppRated, and the check for
    // false would then fail.
    for (const bool answered : {false, true}) {
        if (!answered) Do("server drop AddApplicationReviewRequest");
        // Opened addresses add up over both turns, so the growth by one is compared and not the
        // total.
        const std::size_t opened = UrlOpener::Current().Opened().size();
        Choose(5);
        Do("tap Submit\nawait StorePage/Rate");
        EXPECT_EQ(Dialog().CurrentStateName(), "Store");
        Do("tap StorePage/Rate\nawait SandboxShare/Panel/Ok");
        EXPECT_EQ(UrlOpener::Current().Opened().size(), opened + 1);
        // The desktop has no store: a stand-in says that its page would open here, and closes.
        Do("expect SandboxShare/Panel/Ribbon/Title \"Store page\"\nexpect-fit");
        EXPECT_EQ(The<Text>("SandboxShare/Panel/Well/Details").PlainText(), UrlOpener::Current().Opened().back());
        Do("tap SandboxShare/Panel/Ok\nawait-gone SandboxShare\nawait ThankYouPage/Ok");
        // Without an answer, the request has to run into its TIMEOUT before the result is final,
        // hence 16 seconds instead of 1.
        Wait(answered ? 1 : 16);
        EXPECT_EQ(Profile().IsAppRated.Value(), answered);
        // The rating is 5 in both turns: a dropped request loses its answer, not its effect on the
        // server.
        EXPECT_EQ(OnServer().rating, 5);
        EXPECT_THAT(Events(), Contains("RateApp5StarsOpenStore"));
        Do("tap ThankYouPage/Ok");
        Step(3);
        EXPECT_FALSE(IsOpen());
        if (!answered) {
            ui::WindowsManager::Current().OpenWindow(ui::WindowType::RateAppDialog);
            Do("await-window RateAppDialog\nwait 0.5");
        }
    }
}

TEST_F(RateApp, FewerHeartsAskForACommentAndAnyAnswerLeadsToTheThanks) {
    const struct {
        const char* arrange;
        bool rated;
    } cases[] = {{"server refuse AddApplicationReviewRequest", false}, {"", true}, {"", true}};  // the last: rated before
    for (const auto& [arrange, rated] : cases) {
        // Reset for each case, as the flag set by an accepted review would otherwise carry over
        // into the next one.
        Profile().IsAppRated.SetValue(false);
        Do(arrange);
        Choose(2);
        Do("tap Submit\nawait CommentPage/Send\ntap Comment\ntype More dragons, please\ntap CommentPage/Send");
        Do("await ThankYouPage/Ok");
        EXPECT_EQ(Dialog().CurrentStateName(), "ThankYou");
        EXPECT_EQ(Profile().IsAppRated.Value(), rated) << arrange;
        EXPECT_FALSE(ui::WindowsManager::Current().IsProgressShown());
        Do("tap ThankYouPage/Ok");
        Step(3);
        ui::WindowsManager::Current().OpenWindow(ui::WindowType::RateAppDialog);
        Do("await-window RateAppDialog\nwait 0.5");
    }
    EXPECT_EQ(OnServer().rating, 2);
    EXPECT_THAT(Events(), Contains("RateApp2StarsSendComments"));
    // Two hearts lead to the comment page alone; no address may have been opened on the way.
    EXPECT_THAT(UrlOpener::Current().Opened(), IsEmpty());
}

TEST_F(RateApp, DismissingSendsNothingAndSaysWhereThePlayerLeft) {
    Choose(3);
    Do("tap Close");
    Step(3);
    EXPECT_FALSE(IsOpen());
    // The report's name joins the chosen count, 3, with the state in which the dialog was closed,
    // Hearts.
    EXPECT_THAT(Events(), Contains("RateApp3StarsDismissHearts"));
    EXPECT_THAT(Heard("ApplicationReview"), Not(Contains("AddApplicationReviewRequest")));
}

}  // namespace
}  // namespace mg::account
