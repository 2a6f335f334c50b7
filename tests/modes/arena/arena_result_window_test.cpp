/*
 * Opens the arena's result window over the lobby with a made-up battle result and checks which
 * plate shows, when the league on it moves to the new rank, and where a tap leads. Open() builds
 * the window's parameters with league 7 as the new rank, and ShownLeague() reads the league back
 * from the window's plate. A tap anywhere goes on to the Safe window, which has to be skipped
 * before the lobby returns and another result can be opened.
 */
#include "modes/arena/windows/arena_result_window.hpp"

#include "account/profile/user_profile.hpp"
#include "modes/arena/league/league_plate.hpp"
#include "support/game_test.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::modes {
namespace {

using protocol::arena::GameArenaResult;

class ArenaResult : public GameTest {
protected:
    ArenaResult() : GameTest("BootScene") {
        Do("server skip-intro\nawait-window AcceptAgreement\ntap Accept\nawait-window Lobby");
    }

    // The league that the window's plate shows.
    int ShownLeague() { return The<ArenaResultWindow>().League()->ShownRank().leagueNumber; }

    void Open(GameArenaResult result, bool isGiveUp = false) {
        ArenaResultWindowParameters parameters{
            .ArenaResult = {.result = result,
                            .newRank = protocol::arena::UserRank{.leagueNumber = 7},
                            .winBattleSilverAward = 40,
                            .isGiveUp = isGiveUp},
            .OnClose = [this] { closedWhileOpen = !The<ArenaResultWindow>().Object().Doomed(); }};
        ui::WindowsManager::Current().OpenWindow(ui::WindowType::ArenaResult, std::move(parameters));
        Step(2);
    }

    // Empty until OnClose runs, then true if the window's object was not yet doomed at that
    // moment. Comparing it with true therefore fails both when OnClose never came and when it came
    // too late.
    std::optional<bool> closedWhileOpen;
};

TEST_F(ArenaResult, ALossMovesTheLeagueAtOnceAndAWinWhenItsClipHasBroughtThePlateIn) {
    const struct {
        GameArenaResult result;
        const char* plate;
    } cases[] = {{GameArenaResult::LOOSE, "LoosePlate"}, {GameArenaResult::DRAW, "DrawPlate"}};
    const int before = account::UserProfile::Instance().UserRank.AsUserRank().leagueNumber;
    // If the profile already stood in league 7, the old and the new league would look the same and
    // the checks below would prove nothing.
    ASSERT_NE(before, 7);
    for (const auto& [result, plate] : cases) {
        Open(result);
        EXPECT_TRUE(IsVisible(plate)) << plate;
        EXPECT_EQ(ShownLeague(), 7) << plate;
        Do("tap Anywhere\nawait-window Safe\ntap SafeWindow/Header/Skip\nawait-window Lobby");
    }

    Open(GameArenaResult::WIN);
    EXPECT_EQ(ShownLeague(), before) << "the win waits for its clip";
    Wait(1);
    EXPECT_TRUE(IsVisible("WinPlate"));
    EXPECT_EQ(ShownLeague(), 7);
}

TEST_F(ArenaResult, AWinByTheOpponentsGiveUpIsToastedAndATapAnywhereLeadsToTheChestAfterOnClose) {
    Open(GameArenaResult::WIN, true);
    Do("await-text Toast/Message \"Your opponent gave up\"");
    Do("tap Anywhere\nawait-window Safe");
    EXPECT_EQ(closedWhileOpen, true) << "OnClose comes before the window goes";
    Do("tap SafeWindow/Header/Skip\nawait-window Lobby");
}

}  // namespace
}  // namespace mg::modes
