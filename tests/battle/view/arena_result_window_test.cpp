/*
 * Opens the arena's result window from the lobby and checks when it moves the league and in what
 * order it closes. A LeagueRecord takes the place of the real league in the World and notes the
 * league number of each call. One entry therefore means that the plate has its first rank, and two
 * that it has moved to the new one. Each result has to be tapped through to the lobby before the
 * next is opened.
 */
#include "battle/view/window/results/arena_result_window.hpp"

#include "support/game_test.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::battle {
namespace {

using protocol::arena::GameArenaResult;

// The arena's plate, as far as the window moves it.
class LeagueRecord final : public IArenaLeague {
public:
    void InitRank(SceneObject&, const protocol::arena::UserRank& rank) override { shown.push_back(rank.leagueNumber); }
    void UpdateRank(SceneObject&, const protocol::arena::UserRank& rank, bool) override {
        shown.push_back(rank.leagueNumber);
    }
    void OnBattleEnded() override { ++battlesEnded; }

    std::vector<int> shown;
    int battlesEnded = 0;
};

class ArenaResult : public GameTest {
protected:
    ArenaResult() : GameTest("BootScene") {
        Do("server skip-intro\nawait-window AcceptAgreement\ntap Accept\nawait-window Lobby");
        // The World takes over ownership, and the plain pointer kept here serves to read the
        // record afterwards.
        auto record = std::make_shared<LeagueRecord>();
        league = record.get();
        World::Current().Provide<IArenaLeague>(std::move(record));
    }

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

    LeagueRecord* league = nullptr;
    // Empty until OnClose has run, so a callback that never comes also fails the comparison with
    // true.
    std::optional<bool> closedWhileOpen;
};

TEST_F(ArenaResult, ALossMovesTheLeagueAtOnceAndAWinWhenItsClipHasBroughtThePlateIn) {
    const struct {
        GameArenaResult result;
        const char* plate;
    } cases[] = {{GameArenaResult::LOOSE, "LoosePlate"}, {GameArenaResult::DRAW, "DrawPlate"}};
    for (const auto& [result, plate] : cases) {
        league->shown.clear();
        Open(result);
        EXPECT_TRUE(IsVisible(plate)) << plate;
        // The first entry comes from InitRank and the second from UpdateRank, which carries the 7
        // of newRank.
        ASSERT_EQ(league->shown.size(), 2u) << plate;
        EXPECT_EQ(league->shown[1], 7);
        Do("tap Anywhere\nawait-window Safe\ntap SafeWindow/Header/Skip\nawait-window Lobby");
    }

    league->shown.clear();
    Open(GameArenaResult::WIN);
    // Here the second entry is still missing; it arrives within the next second.
    EXPECT_EQ(league->shown.size(), 1u) << "the win waits for its clip";
    Wait(1);
    EXPECT_TRUE(IsVisible("WinPlate"));
    EXPECT_EQ(league->shown.size(), 2u);
}

TEST_F(ArenaResult, AWinByTheOpponentsGiveUpIsToastedAndATapAnywhereLeadsToTheChestAfterOnClose) {
    Open(GameArenaResult::WIN, true);
    Do("await-text Toast/Message \"Your opponent gave up\"");
    Do("tap Anywhere\nawait-window Safe");
    EXPECT_EQ(closedWhileOpen, true) << "OnClose comes before the window goes";
    Do("tap SafeWindow/Header/Skip\nawait-window Lobby");
    EXPECT_EQ(league->battlesEnded, 1);
}

}  // namespace
}  // namespace mg::battle
