/*
 * Opens the confirmation dialog by itself over the lobby and checks what it reports to its caller.
 * The fixture logs in, adds a second account to the server's store and collects the dialog's
 * results in a list, so that a test sees both the answer and how often it came. The tests then
 * leave the dialog by each of its ways out, let its requests fail, and ask for an id that was
 * never added.
 */
#include "account/account_test.hpp"
#include "account/windows/confirm_account_link_dialog.hpp"
#include "app/localization/l10n.hpp"
#include "core/server_time.hpp"
#include "server/player/account.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::account {
namespace {

// The dialog on its own, over the lobby, for a second account that the server holds.
class ConfirmAccountLink : public AccountTest {
protected:
    ConfirmAccountLink() {
        Enter();
        driver.Game().Server().Arrange([this](server::Call& call) {
            server::Player holder = server::NewPlayer(call.content, call.now);
            holder.nick = "Elder Moth";
            holder.registeredAt = call.now - std::chrono::days(40);
            // Five points past levels[3], which the dialog is expected to show as level 4.
            holder.experience = call.content.account.levels[3] + 5;
            other = call.store.Add(holder);
        });
    }

    void Open(std::int64_t userId) {
        ui::WindowsManager::Current().OpenWindow(
            ui::WindowType::ConfirmAccountLinkDialog,
            ConfirmAccountLinkDialog::WindowParameters{
                .UserId = userId, .OnResult = [this](bool confirmed, const auto& profile) {
                    // A missing profile is recorded as an empty nick, so {false, ""} means that
                    // the dialog ended without one.
                    reports.push_back({confirmed, profile ? profile->nick : ""});
                }});
    }
    bool IsOpen() const {
        return ui::WindowsManager::Current().GetOpenedWindow(ui::WindowType::ConfirmAccountLinkDialog);
    }

    std::int64_t other = 0;
    std::vector<std::pair<bool, std::string>> reports;
};

TEST_F(ConfirmAccountLink, ItShowsTheOtherAccountAndOnlyItsOkConfirms) {
    const struct {
        const char* close;
        bool confirmed;
    } cases[] = {{"tap ConfirmAccountLinkDialog/Ok", true},
                 {"tap ConfirmAccountLinkDialog/Cancel", false},
                 {"tap ConfirmAccountLinkDialog/Close", false},
                 {"key back", false}};
    for (const auto& [close, confirmed] : cases) {
        reports.clear();
        Open(other);
        Do("await-window ConfirmAccountLinkDialog\nwait 0.5");
        Do("expect UserInfo/Name Elder Moth\nexpect UserInfo/Level 4");
        Do(close);
        Step(3);
        EXPECT_FALSE(IsOpen()) << close;
        // The whole list is compared, so a second report from the same closing would fail too.
        EXPECT_EQ(reports, (std::vector<std::pair<bool, std::string>>{{confirmed, "Elder Moth"}})) << close;
    }
}

TEST_F(ConfirmAccountLink, ItReportsOnceWhenBothRequestsFailAndAnAnswerWithoutExperienceOpensItAsUsual) {
    ExpectError("Request error (TIMEOUT)");
    Do("server drop ProfileRequest\nserver drop UserExperienceRequest");
    Open(other);
    // Neither request gets an answer, so the wait has to outlast their timeout.
    Wait(16);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(reports, (std::vector<std::pair<bool, std::string>>{{false, ""}}));

    reports.clear();
    // Here the profile still arrives, and a refused experience must not keep the dialog from
    // opening or confirming.
    Do("server refuse UserExperienceRequest");
    Open(other);
    Do("await-window ConfirmAccountLinkDialog\nwait 0.5\nexpect UserInfo/Name Elder Moth");
    Do("tap ConfirmAccountLinkDialog/Ok");
    Step(3);
    EXPECT_EQ(reports, (std::vector<std::pair<bool, std::string>>{{true, "Elder Moth"}}));
}

TEST_F(ConfirmAccountLink, AnAccountThatCannotBeShownClosesItUnconfirmed) {
    Open(other + 100);
    Wait(1);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(reports, (std::vector<std::pair<bool, std::string>>{{false, ""}}));
}

}  // namespace
}  // namespace mg::account
