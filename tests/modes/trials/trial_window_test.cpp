/*
 * Tests the trial window and its award window by tapping through the real scene and reading
 * labels, buttons and timers from it. The trial tests open the window from the lobby, then either
 * let the local server answer or silence it and deliver the answers themselves. New trial data
 * given by Inform is drawn by a call to UpdateData, whereas server notices and button answers have
 * to reach the window without it. The award tests open their window directly with a list of cards.
 */
#include "modes/trials/windows/trial_window.hpp"

#include "app/localization/l10n.hpp"
#include "app/localization/locale_data.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/text/text.hpp"
#include "engine/widgets/button.hpp"
#include "modes/trials/windows/trial_award_window.hpp"
#include "trial_test.hpp"
#include "ui/kit/text_timer.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::modes {
namespace {

using ui::WindowType;
using Code = trial::OperationResult::ResultCode;

class TrialWindowTest : public TrialTest {
protected:
    // Expects to start from the lobby, so a test that has left the window has to wait for the
    // lobby before calling it again.
    void Open() {
        Do("tap LobbyWindow/Trial\nawait-window Trial\nwait 0.5");
    }
    // Looks the window up on each call, so it also finds the new one after a reopening.
    static TrialWindow& Window() { return The<TrialWindow>(); }
    static ui::TextTimer& Timer() { return The<ui::TextTimer>("TrialWindow/Side/Timer"); }
    static std::string Label(std::string_view path) { return The<Text>(path).PlainText(); }
    // Asks for both halves of the switch, Cancel shown and Start hidden.
    static bool Searching() { return IsVisible("TrialWindow/Side/Cancel") && !IsVisible("TrialWindow/Side/Start"); }
    // Without a code the server stays silent and the join request runs into its time-out.
    void AnswerJoin(std::optional<Code> code) {
        if (code) {
            Hear(trial::JoinGameTrialResponse{.result = trial::OperationResult{.resultCode = *code}});
        } else {
            AwaitTimeOut();
        }
    }
};

TEST_F(TrialWindowTest, TheLobbyOpensItWithTheTrialsStandingInThePlayersLanguageAndItsCountdown) {
    Open();
    EXPECT_EQ(Label("TrialWindow/Board/Status"), "Status: under way");
    EXPECT_THAT(Label("TrialWindow/Board/Rules"), testing::StartsWith("Rules: Three lives"));
    EXPECT_EQ(Label("TrialWindow/Board/Lives/Count"), "Lives: 3");
    EXPECT_EQ(Label("TrialWindow/Board/Points/Count"), "Points: 0");
    // The key is compared, not the text: it names which end the countdown leads to.
    EXPECT_EQ(Timer().localizedPrefixKey, "trial_finish_after");
    EXPECT_FALSE(The<Button>("TrialWindow/Side/Safe").interactable) << "no safe is ready";
}

// A running trial counts down to its finish and a finished one to the next start: 60 - 15 = 45 s
// and 120 - 15 = 105 s. The closed one comes after the finished one and goes on with its
// countdown, 105 - 15 = 90 s, so the order of the cases matters.
TEST_F(TrialWindowTest, TheCountdownCountsWhatIsLeftOfTheTimeOutThatItsStatusNames) {
    Open();
    const struct {
        trial::TrialStatus status;
        std::string key;
        std::int64_t left;
        std::string label;
    } cases[] = {{trial::TrialStatus::RUNNING, "trial_finish_after", 45'000, "Status: under way"},
                 {trial::TrialStatus::FINISHED, "trial_start_after", 105'000, "Status: finished"},
                 {trial::TrialStatus::CLOSED, "trial_start_after", 90'000, "Status: closed"}};  // left to count on
    for (const auto& each : cases) {
        Inform(trial::TrialInfo{.status = each.status, .startTimeout = 120'000, .finishTimeout = 60'000,
                                .closeTimeout = 600'000});
        // The wait lies between the answer and the drawing, so the window has to subtract the time
        // already passed instead of starting from the full time-out.
        Wait(15);
        Window().UpdateData();
        EXPECT_EQ(Timer().localizedPrefixKey, each.key) << protocol::NameOf(each.status);
        EXPECT_NEAR(double(Timer().TimeLeftInMillis()), double(each.left), 600) << protocol::NameOf(each.status);
        EXPECT_EQ(Label("TrialWindow/Board/Status"), each.label);
    }
    int ranOut = 0;
    Timer().OnTimerRunOut.Subscribe(&Timer(), [&] { ++ranOut; });
    // The finish is 10 s away and the close 600 s, so after 11 s the window's countdown has ended
    // while the service's own status timer is still running.
    Inform(Running(600'000, 10'000));
    Window().UpdateData();
    Wait(11);
    EXPECT_EQ(ranOut, 1);
    Window().UpdateData();
    EXPECT_EQ(ranOut, 2) << "once at its end, and once as nothing is left to start";
}

TEST_F(TrialWindowTest, TheSearchEndsWithAnyJoinAnswerOrWithoutOneAndOnlyAnAcceptedCancelEndsItEarlier) {
    Open();
    // Keeps the local server from answering the joins and cancels, which the test answers itself.
    Do("server silence 35");
    for (const std::optional<Code> answer : {std::optional(Code::OK), std::optional(Code::ERROR_JOIN_TO_TRIAL),
                                             std::optional<Code>()}) {
        // The search shows at the tap, before any answer has come.
        Do("tap TrialWindow/Side/Start");
        EXPECT_TRUE(Searching());
        AnswerJoin(answer);
        EXPECT_FALSE(Searching()) << (answer ? protocol::NameOf(*answer) : "no answer");
    }

    Do("tap TrialWindow/Side/Start\ntap TrialWindow/Side/Cancel");
    Hear(trial::CancelJoinGameTrialResponse{.result = trial::OperationResult{.resultCode = Code::ERROR_JOIN_TO_TRIAL}});
    EXPECT_TRUE(Searching()) << "a refused cancel leaves the search on";
    Do("tap TrialWindow/Side/Cancel");
    Hear(trial::CancelJoinGameTrialResponse{.result = trial::OperationResult{.resultCode = Code::OK}});
    EXPECT_FALSE(Searching());
    // The accepted cancel ended the search but not the join request, which is still open and gets
    // its answer here.
    AnswerJoin(Code::ERROR_JOIN_TO_TRIAL);

    Inform(trial::TrialInfo{.status = trial::TrialStatus::CLOSED, .finishTimeout = 60'000});
    // Calls the handler directly, so the check does not depend on whether the Start button can be
    // tapped.
    Window().OnStartBattleClicked();
    Step();
    EXPECT_FALSE(Searching()) << "nothing starts outside the running trial";
    // Three joins from the loop and the one that was cancelled; the attempt on the closed trial
    // sent nothing.
    EXPECT_EQ(std::ranges::count(Heard("JoinGameTrialRequest"), "JoinGameTrialRequest"), 4);
}

// Data held past its time-out must not be shown, not even for a moment: the board stays empty
// until the window's own request is answered.
TEST_F(TrialWindowTest, OpenedStaleItAsksFirstAndAReadySafeWakesItsButtonAtOnce) {
    Do("server silence 35");
    Service().TrialInfoRequest();
    Step();
    Hear(trial::TrialInfoResponse{.result = trial::OperationResult{.resultCode = Code::OK}, .trialInfo = Running(1000), .userTrialInfo = Standing(1, 7)});
    // Outlasts the close time-out of 1 s, which makes the stored trial stale before the window
    // opens.
    Wait(1.5);
    ASSERT_TRUE(Service().NeedUpdate());
    Open();
    EXPECT_EQ(Label("TrialWindow/Board/Lives/Count"), "") << "nothing of what is stale";
    Hear(trial::TrialInfoResponse{.result = trial::OperationResult{.resultCode = Code::OK}, .trialInfo = Running(60'000), .userTrialInfo = Standing(2, 30)});
    EXPECT_EQ(Label("TrialWindow/Board/Lives/Count"), "Lives: 2");
    EXPECT_EQ(Label("TrialWindow/Board/Points/Count"), "Points: 30");

    // No UpdateData follows, so the window has to react to the notice by itself.
    Hear(trial::UserAwardReadyNotify{});
    EXPECT_TRUE(The<Button>("TrialWindow/Side/Safe").interactable);
}

// The award window opens on an answer of any kind, while a time-out merely takes the progress
// indicator away. The safe can then be tapped again, as the second half does.
TEST_F(TrialWindowTest, TheSafeOpensTheAwardWhateverTheAnswerAndWithoutOneLeavesThePlayerOnTheTrial) {
    Open();
    Do("server silence 35");
    Hear(trial::UserAwardReadyNotify{});
    Do("tap TrialWindow/Side/Safe");
    EXPECT_TRUE(ui::WindowsManager::Current().IsProgressShown());
    AwaitTimeOut();
    EXPECT_FALSE(ui::WindowsManager::Current().IsProgressShown());
    EXPECT_EQ(ui::WindowsManager::Current().GetTopWindow()->Type(), WindowType::Trial);

    // A refusal offers no cards, and so the award window closes as soon as it opens.
    Do("tap TrialWindow/Side/Safe");
    Hear(trial::UserAwardPickupResponse{.result = trial::OperationResult{.resultCode = Code::USER_AWARD_NOT_READY}});
    // Leaves time for the award window to open and close again, after which the trial is back on
    // top.
    Wait(1);
    EXPECT_FALSE(ui::WindowsManager::Current().IsProgressShown());
    EXPECT_EQ(ui::WindowsManager::Current().GetTopWindow()->Type(), WindowType::Trial);
}

// The local server's safe: once opened and its upgrades chosen it is offered no more, also when the player comes back,
// and each chosen unit shows what it gained before the next choice.
TEST_F(TrialWindowTest, AnOpenedSafeIsOfferedNoMoreAndEachChosenUnitShowsWhatItGained) {
    Open();
    Do("server trial safe\nwait 0.5");
    ASSERT_TRUE(The<Button>("TrialWindow/Side/Safe").interactable);
    Do("tap TrialWindow/Side/Safe\nawait-window TrialAward\nwait 0.5");
    // Kept for comparison, as the bar has to change with the choice and not just the gain text.
    const std::string before = Label("TrialAwardWindow/Card2/Level/Bar/Value");
    Do("tap TrialAwardWindow/Card2\nawait TrialAwardWindow/Card2/Gain");
    EXPECT_EQ(Label("TrialAwardWindow/Card2/Gain"), "+40 experience");
    EXPECT_NE(Label("TrialAwardWindow/Card2/Level/Bar/Value"), before) << "the unit's bar shows its new experience";
    // The next card is tapped after the gain of the first has gone. This safe holds two choices,
    // so the second one closes the window and leads back to the trial.
    Do("await-gone TrialAwardWindow/Card2/Gain\ntap TrialAwardWindow/Card1\nawait TrialAwardWindow/Card1/Gain");
    Do("await-window Trial\nwait 0.5");
    EXPECT_FALSE(The<Button>("TrialWindow/Side/Safe").interactable);
    EXPECT_EQ(Label("TrialWindow/Side/Safe/Opened/Label"), "Opened");
    Do("key back\nawait-window Lobby");
    // A reopened window knows the safe from the data it is given, not from what was tapped
    // earlier.
    Open();
    EXPECT_FALSE(The<Button>("TrialWindow/Side/Safe").interactable) << "nor after coming back";
    EXPECT_TRUE(IsVisible("TrialWindow/Side/Safe/Opened"));
}

// The server names no opened safe, but with the points for one and none ready, it was opened.
TEST_F(TrialWindowTest, ASafeThatIsNotReadyReadsAsOpenedOnceItsPointsHaveBeenEarned) {
    Open();
    trial::TrialInfo info = Running(600'000);
    info.safeTierPoints = {10, 30, 60};
    // The lowest tier is at 10 points. With 0 points no safe has been earned, so it reads as
    // closed; with 10 and none ready it reads as opened; with 40 and one ready it is closed and
    // can be tapped.
    const struct {
        trial::UserTrialInfo standing;
        bool interactable;
        bool opened;
    } cases[] = {{Standing(3, 0), false, false}, {Standing(3, 10), false, true}, {Standing(3, 40, true), true, false}};
    for (const auto& each : cases) {
        Inform(info, each.standing);
        Window().UpdateData();
        Step();
        const std::string points = fmt::format("{} points", each.standing.points);
        EXPECT_EQ(The<Button>("TrialWindow/Side/Safe").interactable, each.interactable) << points;
        EXPECT_EQ(IsVisible("TrialWindow/Side/Safe/Opened"), each.opened) << points;
        EXPECT_EQ(IsVisible("TrialWindow/Side/Safe/Closed"), !each.opened) << points;
    }
}

// Each of the board's labels begins as a sentence does, in every language.
TEST_F(TrialWindowTest, TheBoardsLabelsBeginWithACapitalInEveryLanguage) {
    Open();
    for (const char* language : {"English", "Russian", "German", "French", "Italian", "Portuguese", "Spanish"}) {
        app::LocalizationHelper::LoadLocale(app::LocaleData::Parse(language));
        // The labels are already written in the former language; the update writes them again in
        // the new one.
        Window().UpdateData();
        for (const char* label : {"Status", "Rules", "Lives/Count", "Points/Count"}) {
            const std::string text = Label(fmt::format("TrialWindow/Board/{}", label));
            // Stops the test on an empty label, since front() must not be called on an empty
            // string.
            ASSERT_FALSE(text.empty()) << language << " " << label;
            // The first letter, whole: one byte in ASCII, and one for each leading bit of a longer UTF-8 sequence.
            const auto lead = static_cast<unsigned char>(text.front());
            // A Cyrillic capital such as U+0421 is stored as 0xd0 0xa1: its lead is below 0xe0, so
            // the length is 2. Cutting it after one byte would hand ToUpper a broken sequence.
            const std::size_t length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
            const std::string first = text.substr(0, length);
            EXPECT_EQ(core::ToUpper(first), first) << language << ": " << text;
        }
    }
}

class TrialAwardWindowTest : public TrialTest {
protected:
    // Passes the cards in as the server's answer would, without a trial or a safe; the half second
    // also lets a window without cards close again.
    void OpenAward(std::vector<std::string> cards) {
        ui::WindowsManager::Current().OpenWindow(WindowType::TrialAward,
                                                 TrialAwardParameters{.Award = {.cardNames = std::move(cards)}});
        Wait(0.5);
    }
    // Looks at the top window alone, so it is false as well while another window lies above.
    static bool IsOpen() { return ui::WindowsManager::Current().GetTopWindow()->Type() == WindowType::TrialAward; }
};

TEST_F(TrialAwardWindowTest, OffersTheCardsInOrderSendsTheChosenNumberAndClosesWhenNothingFollows) {
    OpenAward({"Knight", "Golem", "Lamplighter"});
    std::vector<int> numbers;
    for (const TrialAwardCard* card : The<TrialAwardWindow>().Object().FindAllInChildren<TrialAwardCard>())
        numbers.push_back(card->Number());
    // Cards are numbered from 1, in the order of their names.
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));

    Do("server silence 35\ntap TrialAwardWindow/Card2");
    Hear(trial::SelectCardUpgradeResponse{.nextCardNames = {"Wisp", "Capling"}});
    EXPECT_TRUE(IsOpen());
    // The new names replace the old cards: two remain, not five.
    EXPECT_EQ(The<TrialAwardWindow>().Object().FindAllInChildren<TrialAwardCard>().size(), 2u);
    Do("tap TrialAwardWindow/Card1");
    AwaitTimeOut();
    EXPECT_TRUE(IsOpen()) << "a choice without an answer leaves the cards";
    // The same card can be chosen again after the time-out, so a lost answer does not cost the
    // player the choice.
    Do("tap TrialAwardWindow/Card1");
    // No next names means that the choices are used up, and the window closes.
    Hear(trial::SelectCardUpgradeResponse{});
    Wait(0.5);
    EXPECT_FALSE(IsOpen());
}

TEST_F(TrialAwardWindowTest, AnEmptyAwardClosesAtOnce) {
    OpenAward({});
    EXPECT_FALSE(IsOpen());
}

}  // namespace
}  // namespace mg::modes
