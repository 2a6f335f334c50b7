/*
 * Checks which day of the login week the window puts forward, and what its button and the everyday
 * gold do when pressed. The table test calls the functions of DailyBonusAwards on hand-made weeks;
 * the others play the game through scripted steps against the local server and read the scene by
 * object path. Those steps depend on order: a switch that has to hold at login is sent before
 * Enter(), and Enter() comes before anything that needs the lobby. Requests the server heard are
 * counted to prove that a press sent something, or nothing.
 */
#include "store/windows/bonus/daily_bonus_window.hpp"

#include "account/account_test.hpp"
#include "app/localization/l10n.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"
#include "protocol/account/action.hpp"
#include "store/action/action_service.hpp"
#include "store/action/daily_bonus_micro_service.hpp"
#include "store/action/everyday_bonus_micro_service.hpp"
#include "store/windows/bonus/bonus_widgets.hpp"
#include "store/windows/bonus/daily_bonus_award_item.hpp"
#include "store/windows/bonus/daily_bonus_awards.hpp"
#include "ui/kit/lock_item_manager.hpp"
#include "ui/kit/text_timer.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::store {
namespace {

using protocol::action::UserLoginAwardInfo;
using enum protocol::action::UserLoginAwardStatus;
using enum protocol::action::UserLoginAwardType;

// In the third row FindFull still gives the last day taken while FindForRow gives nothing, so a
// finished week keeps its full view but has no day to mark in the row.
TEST(DailyBonusAwards, TheViewsPickTheDayToShowByTheirOwnRules) {
    // Numbers the days from 1 in the order of the statuses, so a status at index 1 belongs to day
    // 2.
    const auto week = [](std::vector<protocol::action::UserLoginAwardStatus> statuses) {
        protocol::List<UserLoginAwardInfo> awards;
        int number = 0;
        for (const auto status : statuses) awards.push_back({.number = ++number, .status = status});
        return awards;
    };
    // Null becomes 0, which cannot be mistaken for a day because the days start at 1.
    const auto number = [](const UserLoginAwardInfo* award) { return award ? award->number : 0; };
    struct Case {
        std::vector<protocol::action::UserLoginAwardStatus> statuses;
        int full, row, progress;
    };
    // The progress column is a zero-based index of the last day that is taken or ready: PICKEDUP,
    // AVAILABLE, UNAVAILABLE gives 1. It is -1 when no day has got that far, and also for an empty
    // week.
    const Case cases[] = {
        {{PICKEDUP, AVAILABLE, UNAVAILABLE}, 2, 2, 1},
        {{PICKEDUP, UNAVAILABLE, UNAVAILABLE}, 2, 2, 0},
        {{PICKEDUP, PICKEDUP, PICKEDUP}, 3, 0, 2},
        {{UNAVAILABLE, UNAVAILABLE}, 1, 1, -1},
        {{}, 0, 0, -1},
    };
    for (const auto& [statuses, full, row, progress] : cases) {
        const auto awards = week(statuses);
        SCOPED_TRACE(statuses.size());
        EXPECT_EQ(number(DailyBonusAwards::FindFull(awards)), full);
        EXPECT_EQ(number(DailyBonusAwards::FindForRow(awards)), row);
        EXPECT_EQ(DailyBonusAwards::ProgressIndex(awards), progress);
    }
    // The ready day counts as reached: index 1 of four days fills (1 + 1) / 4 = 0.5. An empty week
    // has to give 0 and not divide by its length.
    EXPECT_FLOAT_EQ(DailyBonusAwards::ProgressFill(week({PICKEDUP, AVAILABLE, UNAVAILABLE, UNAVAILABLE})), 0.5f);
    EXPECT_FLOAT_EQ(DailyBonusAwards::ProgressFill(week({})), 0.f);

    // Days 7 and 9 are big without isAdvanced being set to true; on day 6 that flag decides
    // between the other two layouts.
    EXPECT_EQ(DailyBonusAwards::LayoutTheme({.number = 7}), "big");
    EXPECT_EQ(DailyBonusAwards::LayoutTheme({.number = 9, .isAdvanced = false}), "big");
    EXPECT_EQ(DailyBonusAwards::LayoutTheme({.number = 6, .isAdvanced = true}), "advanced");
    EXPECT_EQ(DailyBonusAwards::LayoutTheme({.number = 6}), "simple");
}

// A new player on the local server: day 1 of seven is ready, and the everyday gold is ripe.
class DailyBonusWindowTest : public account::AccountTest {
protected:
    // Sent before any login, so a test can still turn the offer off again ahead of its own
    // Enter().
    DailyBonusWindowTest() { Do("server offers on daily-bonus"); }

    // The day's award opens by itself after login, and the tests begin from the lobby.
    void Enter() {
        // The wait gives the window time to open by itself. It is closed only if it did, since
        // with the offer off or the week delayed there is nothing to tap.
        AccountTest::Enter();
        Wait(1);
        if (ui::WindowsManager::Current().GetOpenedWindow(ui::WindowType::DailyBonus))
            Do("tap DailyBonusWindow/Close\nawait-window Lobby");
    }

    void OpenFromTheLobby() {
        Do("await LobbyWindow/DailyBonus\ntap LobbyWindow/DailyBonus\nawait-window DailyBonus\nwait 0.5");
    }
    // Null when no window is found, which the tests read as closed.
    static DailyBonusWindow* Window() { return World::Current().Find<DailyBonusWindow>(); }
    static DailyBonusProgressAwardItem& Day(int number) {
        return The<DailyBonusProgressAwardItem>(fmt::format("DailyBonusWindow/Days/Day{}", number));
    }
    static bool Marked(int number) { return IsVisible(fmt::format("DailyBonusWindow/Days/Day{}/Arrow", number)); }
    static bool TakeLocked() { return The<ui::LockItemManager>("DailyBonusWindow/Today/Take").Locked(); }
    static std::string Description() { return The<Text>("DailyBonusWindow/Today/Description").PlainText(); }
    // The filled share of the bar, from 0 to 1.
    static float Progress() { return The<Image>("DailyBonusWindow/Week/Fill").fillAmount; }
    static ui::Window* Lobby() { return ui::WindowsManager::Current().GetOpenedWindow(ui::WindowType::Lobby); }
};

TEST_F(DailyBonusWindowTest, TheWeekShowsTodayReadyAndTakingItShowsItsSilverThenClosesOverTheLobby) {
    Enter();
    OpenFromTheLobby();
    for (int number = 1; number <= 7; ++number) {
        EXPECT_EQ(Day(number).AwardInfo().number, number);
        EXPECT_EQ(Marked(number), number == 1) << number;
    }
    // The layout follows the day: the seventh is big, and the server's week makes day 3 advanced
    // and day 2 simple.
    EXPECT_EQ(Day(7).LayoutVariant()->Object().name, "Big");
    EXPECT_EQ(Day(3).LayoutVariant()->Object().name, "Advanced");
    EXPECT_EQ(Day(2).LayoutVariant()->Object().name, "Simple");
    EXPECT_TRUE(IsVisible("DailyBonusWindow/Today/Preview/Available"));
    EXPECT_EQ(Description(), "300 silver");
    // Day 1 is only ready, not taken, yet it already fills its seventh of the bar.
    EXPECT_FLOAT_EQ(Progress(), 1.f / 7);
    EXPECT_FALSE(TakeLocked());

    // Read before the press, so that the 300 is measured against whatever the player already had.
    const std::int64_t silver = Profile().Silver.Value();
    Do("tap DailyBonusWindow/Today/Take\nawait-window Safe");
    EXPECT_FALSE(Lobby()->Active());  // the safe opens over nothing but the town
    Do("await SafeWindow/Account/Take\nwait 0.8\ntap SafeWindow/Account/Take\nawait-window Lobby\nwait 1");
    EXPECT_TRUE(Lobby()->Active());
    EXPECT_FALSE(Window());
    EXPECT_EQ(Profile().Silver.Value(), silver + 300);

    // Opened again, it shows the day to come, and the locked button takes no press.
    OpenFromTheLobby();
    EXPECT_TRUE(TakeLocked());
    EXPECT_TRUE(Marked(2));
    EXPECT_TRUE(IsVisible("DailyBonusWindow/Days/Day1/Simple/Look/Taken"));
    EXPECT_TRUE(IsVisible("DailyBonusWindow/Today/Preview/Other"));
    // Day 1 went from ready to taken, and both count as reached, so the bar has not moved.
    EXPECT_FLOAT_EQ(Progress(), 1.f / 7);
    // The script throws when its tap cannot be made, and the single pickup heard below is the one
    // from the first opening.
    EXPECT_ANY_THROW(Do("tap DailyBonusWindow/Today/Take"));
    EXPECT_EQ(Heard("UserLoginAwardPickup").size(), 1u);
}

TEST_F(DailyBonusWindowTest, PickingADayPreviewsItAndTheButtonStillTakesToday) {
    Enter();
    OpenFromTheLobby();
    Do("tap DailyBonusWindow/Days/Day4");
    EXPECT_TRUE(Marked(4));
    EXPECT_FALSE(Marked(1));
    // The safe is named by the store's text for its type, as the server wrote it.
    EXPECT_EQ(Description(), app::L10n("safe_type_RARE"));
    // Day 4 is not ready, so its preview carries the other look.
    EXPECT_TRUE(IsVisible("DailyBonusWindow/Today/Preview/Other"));
    Do("tap DailyBonusWindow/Days/Day7");
    EXPECT_EQ(Description(), "A new unit joins you: Gunslinger");
    // Picking a day changes the preview only: with day 7 shown, the lock still follows today's
    // award, and the press below brings the safe.
    EXPECT_FALSE(TakeLocked());
    Do("tap DailyBonusWindow/Today/Take\nawait-window Safe");
}

TEST_F(DailyBonusWindowTest, ARefusedPickupShowsTheServersWordsAndLeavesEverythingAsItWas) {
    Enter();
    OpenFromTheLobby();
    // Remembered before the press, because a successful pickup hides the lobby and a refused one
    // must leave it as it stood.
    const bool lobbyShown = Lobby()->Active();
    Do("server refuse UserLoginAwardPickupRequest\ntap DailyBonusWindow/Today/Take\nwait 1");
    EXPECT_TRUE(Window());
    EXPECT_EQ(Lobby()->Active(), lobbyShown);
    EXPECT_FALSE(The<Text>("Toast/Message").PlainText().empty());
    // The award is still there to take, so the button has to stay open for another try.
    EXPECT_FALSE(TakeLocked());
}

TEST_F(DailyBonusWindowTest, WithoutAWeekFromTheServerTheWindowShowsNoDaysAnEmptyBarAndALockedButton) {
    Do("server offers off daily-bonus");
    Enter();
    EXPECT_FALSE(IsVisible("LobbyWindow/DailyBonus"));
    // Opened directly, as the lobby shows no button for it without a week.
    ui::WindowsManager::Current().OpenWindow(ui::WindowType::DailyBonus);
    Wait(0.5);
    for (int number = 1; number <= 7; ++number) EXPECT_FALSE(IsVisible(fmt::format("DailyBonusWindow/Days/Day{}", number)));
    EXPECT_FLOAT_EQ(Progress(), 0.f);
    EXPECT_TRUE(TakeLocked());
    EXPECT_FALSE(IsVisible("DailyBonusWindow/Today/Preview"));
    EXPECT_EQ(Description(), app::L10n("daily_bonus_window_no_awards"));
}

// The server is slow with the week, and a shorter one comes first: the days it lacks are hidden.
TEST_F(DailyBonusWindowTest, AShortWeekHidesTheDaysThatItLacks) {
    // The real answer is held back for longer than the test runs, so that it cannot replace the
    // week made by hand below.
    Do("server delay UserLoginAwardsRequest 30");
    Enter();
    protocol::action::ActionMessage container;
    auto& week = container.userLoginAwardsResponse.Ensure();
    week.result.Ensure().resultCode = protocol::action::ResultCode::OK;
    week.weekNumber = 3;
    week.awards = {{.number = 1, .type = GOLD, .awardValue = 20, .status = PICKEDUP},
                   {.number = 2, .type = GEM, .awardValue = 2, .status = PICKEDUP}};
    Receive<ActionService>(container);
    Step(2);
    ui::WindowsManager::Current().OpenWindow(ui::WindowType::DailyBonus);
    Wait(0.5);
    EXPECT_TRUE(IsVisible("DailyBonusWindow/Days/Day2"));
    for (int number = 3; number <= 7; ++number) EXPECT_FALSE(IsVisible(fmt::format("DailyBonusWindow/Days/Day{}", number)));
    EXPECT_FALSE(Marked(1) || Marked(2));  // nothing is left to come, and the preview shows the last day taken
    EXPECT_EQ(Description(), "2 gems");
    // The bar is measured by the days sent, not by seven: index 1 of two days gives 2 / 2 = 1.
    EXPECT_FLOAT_EQ(Progress(), 1.f);
    EXPECT_TRUE(TakeLocked());
}

TEST_F(DailyBonusWindowTest, TheEverydayGoldIsTakenWithOnePressAndThenCountsDownFromWhenItWasTaken) {
    Enter();
    Do("await LobbyWindow/EverydayBonus/Ready\ntap LobbyWindow/EverydayBonus\nawait-window Safe");
    Do("await SafeWindow/Account/Take\nexpect SafeWindow/Account/Rows/Gold/Amount \"+ 15\"");
    Do("wait 0.8\ntap SafeWindow/Account/Take\nawait-window Lobby\nawait LobbyWindow/EverydayBonus/Wait");
    // Not ripe: a press sends nothing.
    Do("tap LobbyWindow/EverydayBonus\nwait 1");
    // Two presses were made and one request was heard, the one from when the gold was ripe.
    EXPECT_EQ(Heard("EverydayBonusTake").size(), 1u);

    // A widget made later counts from the answer, not from the full wait that the answer gave.
    Wait(600);
    // The service holds the time still to wait, and the new widget's timer is compared with it to
    // within a second.
    auto& service = *net::Service<ActionService>().GetMicroService<ActionEverydayBonusNetworkMicroService>();
    SceneObject& later = Template("store/bonus/everyday_bonus_widget").Instantiate(&Visible("LobbyWindow"));
    Step(2);
    const auto timeLeft = later.FindInChildren<ui::TextTimer>()->TimeLeftInMillis();
    EXPECT_NEAR(double(timeLeft), double(service.NextEverydayBonusTimeout()), 1'000);
    // In milliseconds, 24 hours less 500,000 is 85,900,000. After 600 seconds a right timer shows
    // about 85,800,000 and passes, while one started afresh at 86,400,000 fails.
    EXPECT_LT(timeLeft, 24 * 3600 * 1000 - 500'000);
}

TEST_F(DailyBonusWindowTest, TheEverydayWidgetHidesWhileThereIsNoBonus) {
    Do("server offers off everyday-bonus");
    Enter();
    EXPECT_FALSE(IsVisible("LobbyWindow/EverydayBonus"));
    // The two offers are switched apart: the week, turned on by the fixture, keeps its button.
    EXPECT_TRUE(IsVisible("LobbyWindow/DailyBonus"));
}

}  // namespace
}  // namespace mg::store
