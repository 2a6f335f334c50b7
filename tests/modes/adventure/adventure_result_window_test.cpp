/*
 * Opens the result windows of adventure and tutorial battles over a running lobby and checks what
 * they show and where they lead. The adventure tests build parameters for a won or lost battle,
 * open the window through the windows manager and count its closings in a shared counter. Both
 * windows ignore the button until they have been up for a moment, so the tests press once too
 * early and again after a wait.
 */
#include "modes/adventure/results/adventure_result_window.hpp"
#include "modes/adventure/results/tutorial_result_window.hpp"

#include "account/profile/user_profile.hpp"
#include "engine/text/text.hpp"
#include "modes/adventure/window/battle_items.hpp"
#include "support/game_test.hpp"
#include "ui/kit/star.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::modes {
namespace {

using ui::WindowType;

class AdventureResult : public GameTest {
protected:
    // The tests go on to what follows a result, the safe or the lobby, so the whole game is booted
    // and brought to the lobby first.
    AdventureResult() : GameTest("BootScene") {
        Do("server skip-intro\nawait-window AcceptAgreement\ntap Accept\nawait-window Lobby");
    }

    // The third battle of the road is rated with stars.
    static AdventureResultWindowParameters Result(bool isWin, std::string zone = "Zone1", int battle = 3) {
        AdventureResultWindowParameters parameters;
        parameters.Result.zoneName = std::move(zone);
        parameters.Result.battleNumber = battle;
        parameters.Result.isWin = isWin;
        parameters.Result.stars = 2;
        parameters.Result.silverAward = 120;
        parameters.isBattlePassed = true;
        return parameters;
    }

    // OnClose is replaced here, so a handler set by the caller is lost. The two steps let the
    // window come up before it is looked for.
    AdventureResultWindow& Open(AdventureResultWindowParameters parameters) {
        parameters.OnClose = [this] { ++closes; };
        ui::WindowsManager::Current().OpenWindow(WindowType::AdventureResult, std::move(parameters));
        Step(2);
        return The<AdventureResultWindow>();
    }

    bool IsOpen() { return Do("windows").find("AdventureResult") != std::string::npos; }

    int closes = 0;
};

TEST_F(AdventureResult, AWinShowsItsStarsAndOpensTheChestOnceItHasBeenSeenForAMoment) {
    AdventureResultWindow& window = Open(Result(true));
    window.OnOkButtonClicked();  // a tap meant for the battle
    Do("wait 0.1");
    EXPECT_TRUE(IsVisible("WinPlate/Title"));
    EXPECT_FALSE(IsVisible("LoosePlate"));
    std::vector<bool> lit;
    // Two stars were won out of the three on the plate, so the first two are lit and the last is
    // not.
    for (ui::Star* star : The<modes::StarPlate>().Stars()) lit.push_back(star->IsActive());
    EXPECT_EQ(lit, (std::vector{true, true, false}));

    EXPECT_TRUE(IsOpen()) << "an early tap is lost";
    EXPECT_EQ(closes, 0);

    Do("wait 0.3");
    // The wait has now passed, so this press counts; the one after it finds the window already
    // closing and must not call OnClose again, which would make two closings.
    window.OnOkButtonClicked();
    window.OnOkButtonClicked();  // a second press in the same frame
    Step();
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(closes, 1);
    Do("await-window Safe");
}

TEST_F(AdventureResult, ACommonBattleIsWonWithoutStars) {
    Open(Result(true, "Zone1", 2));
    Do("wait 0.3");
    EXPECT_TRUE(IsVisible("WinPlate/Title"));
    EXPECT_FALSE(IsVisible("WinPlate/Stars"));
}

TEST_F(AdventureResult, ALossShowsATipAndTheBackKeyLeadsOn) {
    Open(Result(false));
    // The back key is held to the same delay as the button: this press is lost, and the one after
    // the wait closes the window.
    Do("key back");
    EXPECT_EQ(closes, 0);

    Do("wait 0.3\nexpect-fit");
    EXPECT_TRUE(IsVisible("LoosePlate/Title"));
    EXPECT_FALSE(IsVisible("WinPlate"));
    EXPECT_FALSE(The<Text>("LoosePlate/Tip/Tip").PlainText().empty());
    Do("key back");
    Step();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(IsOpen());
}

// The question is asked only when all the conditions meet. Battle 8 of Zone2, just passed and not
// yet rated, asks; the same battle without the fresh pass, or with the app rated, does not. A zone
// name that is not known gives no question instead of an error.
TEST_F(AdventureResult, AsksForARatingAfterAFirstAdvancedOrBossWinInTheSecondZoneOnly) {
    const struct {
        const char* zone;
        int battle;
        bool passedNow, rated, asks;
    } cases[] = {
        {"Zone2", 8, true, false, true},  {"Zone2", 3, true, false, true},  {"Zone2", 2, true, false, false},
        {"Zone1", 8, true, false, false}, {"Zone2", 8, false, false, false}, {"Zone2", 8, true, true, false},
        {"Nowhere", 8, true, false, false},
    };
    // One window serves all the cases, because NeedRateApp judges the parameters it is given and
    // not those the window was opened with. The rating flag is the exception: it is read from the
    // profile.
    AdventureResultWindow& window = Open(Result(true));
    for (const auto& each : cases) {
        SCOPED_TRACE(fmt::format("{} {} passed={} rated={}", each.zone, each.battle, each.passedNow, each.rated));
        account::UserProfile::Instance().IsAppRated.SetValue(each.rated);
        AdventureResultWindowParameters parameters = Result(true, each.zone, each.battle);
        parameters.isBattlePassed = each.passedNow;
        EXPECT_EQ(window.NeedRateApp(parameters), each.asks);
    }
}

// The tutorial's window is the same frame without stars or tips, and leads to the tutorial's chest.
TEST_F(AdventureResult, ATutorialResultShowsItsPlateAndLeadsOnOnlyAfterAMoment) {
    for (const bool isWin : {true, false}) {
        SCOPED_TRACE(isWin ? "won" : "lost");
        int tutorialCloses = 0;
        TutorialResultWindowParameters parameters{.Result = {.isWin = isWin},
                                                  .OnClose = [&] { ++tutorialCloses; }};
        ui::WindowsManager::Current().OpenWindow(WindowType::TutorialResult, std::move(parameters));
        Step(2);
        // Pressed too early on purpose: the count is still 0 after the wait, so the press was
        // dropped and not merely put off.
        The<TutorialResultWindow>().OnOkButtonClicked();
        Do("wait 0.3\nexpect-fit");
        EXPECT_EQ(IsVisible("WinPlate/Title"), isWin);
        EXPECT_EQ(IsVisible("LoosePlate/Title"), !isWin);
        EXPECT_EQ(tutorialCloses, 0);
        Do("key back");
        Step();
        EXPECT_EQ(tutorialCloses, 1);
        EXPECT_EQ(Do("windows").find("TutorialResult"), std::string::npos);
        // The next round opens its window from the lobby again. The closing above also ends the
        // use of the counter, which lives only as long as this round.
        Do("await-window Lobby");
    }
}

}  // namespace
}  // namespace mg::modes
