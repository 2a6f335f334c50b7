/*
 * Opens the season result window with made-up seasons and follows its timeline from the league
 * reached, through the awards, to the new season. The window writes facts about the season into
 * the timeline's memory as "0" or "1", and these decide which frames are played. Clicks move from
 * one wait to the next, and pass awards appear in a separate safe window that must be closed
 * before the timeline goes on. Tests that open the window repeatedly close it and step first, so
 * that lookups find the new one.
 */
#include "modes/arena/windows/arena_season_result_window.hpp"

#include <gmock/gmock.h>

#include "app/localization/l10n.hpp"
#include "engine/text/text.hpp"
#include "game/rewards/account_reward_view.hpp"
#include "support/game_test.hpp"
#include "ui/timeline/time_machine/time_machine_memory.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::modes {
namespace {

namespace wire = protocol::arena;
using Parameters = ArenaSeasonResultWindowParameters;
using ui::WindowType;

// With no top award given, the record's field is left untouched, which differs from an award that
// is present but holds only a place.
wire::GameArenaInfo Season(int bestLeague, std::optional<wire::UserSeasonTopAwardInfo> topAward) {
    wire::GameArenaInfo info;
    info.seasonInfo = wire::SeasonInfo{.seasonNumber = 3, .prevSeasonMaxLeague = bestLeague, .prevSeasonMaxRating = 1450};
    if (topAward) info.userSeasonTopAward = *topAward;
    return info;
}

class SeasonResult : public GameTest {
protected:
    // The windows manager must exist in the scene before Open asks for the current one.
    SeasonResult() {
        Template("WindowsManager").Instantiate();
        Step();
    }

    ArenaSeasonResultWindow& Open(Parameters parameters) {
        ui::WindowsManager::Current().OpenWindow(WindowType::ArenaSeasonResult, std::move(parameters));
        Wait(0.5);
        return The<ArenaSeasonResultWindow>();
    }
    // A key that was never written reads as "absent", so a forgotten write cannot pass for "0".
    static std::string Memory(const char* key) {
        const std::string* value = The<ui::TimeMachineMemory>("Timeline").Memory().Find(key);
        return value ? *value : "absent";
    }
    static bool IsOpen(WindowType type) { return ui::WindowsManager::Current().GetOpenedWindow(type) != nullptr; }
    // A click, and time for the timeline to move on to its next wait.
    void Click() { Do("tap Anywhere\nwait 1.8"); }
};

TEST_F(SeasonResult, TheMemoryTellsTheTimelineWhichFramesTheSeasonHas) {
    struct Case {
        int bestLeague;
        std::optional<wire::UserSeasonTopAwardInfo> topAward;
        std::optional<std::vector<wire::UserBattlePassAward>> awards;
        const char* leagueType;
        const char* hasTopAward;
        const char* hasPassAwards;
    };
    const wire::UserBattlePassAward gold{.gold = 20};
    // The first case has everything: league 0 is the legendary one, 10 gold counts as an award,
    // and the pass list has an entry. The third shows that a place without gold or silver counts
    // as no award, and that an empty pass list is the same as none.
    for (const Case& each : std::vector<Case>{
             {0, wire::UserSeasonTopAwardInfo{.seasonTopGoldAward = 10, .seasonTopPlace = 5}, std::vector{gold}, "1", "1", "1"},
             {7, {}, {}, "0", "0", "0"},
             {3, wire::UserSeasonTopAwardInfo{.seasonTopPlace = 40}, std::vector<wire::UserBattlePassAward>{}, "0", "0", "0"},
         }) {
        SCOPED_TRACE(each.bestLeague);
        auto& window = Open({Season(each.bestLeague, each.topAward), each.awards});
        EXPECT_EQ(Memory(ArenaSeasonResultWindow::MK_LEAGUE_TYPE), each.leagueType);
        EXPECT_EQ(Memory(ArenaSeasonResultWindow::MK_HAS_SEASON_TOP_AWARD), each.hasTopAward);
        EXPECT_EQ(Memory(ArenaSeasonResultWindow::MK_HAS_BATTLE_PASS_AWARDS), each.hasPassAwards);
        ui::WindowsManager::Current().CloseWindow(window);
        Step(2);
    }
}

TEST_F(SeasonResult, TheTitleSaysThePlaceInTheFrameOfTheLeagueReached) {
    // League 0 uses a heading of its own under Legendary, with place 5 in the text. League 9 below
    // uses the common heading, and without a top award its text names no place.
    auto& legendary = Open({Season(0, wire::UserSeasonTopAwardInfo{.seasonTopGoldAward = 10, .seasonTopPlace = 5}), {}});
    EXPECT_TRUE(legendary.IsLegendaryLeague());
    EXPECT_EQ(The<Text>("Panel/Legendary/Heading").PlainText(),
              app::L10n("arena_season_window_season_over_legendary_league_title", 5));
    ui::WindowsManager::Current().CloseWindow(legendary);
    Step(2);

    Open({Season(9, {}), {}});
    Do("await Panel/Heading");
    EXPECT_EQ(The<Text>("Panel/Heading").PlainText(), app::L10n("arena_season_window_season_over_not_top_player_title"));
}

TEST_F(SeasonResult, AnAwardOfNothingLeavesTheRowsAsTheyWere) {
    // The award carries a place but no gold or silver, so the reward row keeps its count of 0.
    Open({Season(4, wire::UserSeasonTopAwardInfo{.seasonTopPlace = 30}), {}});
    EXPECT_EQ(The<game::AccountRewardItem>().GetCount(), 0);
    ui::WindowsManager::Current().CloseWindow(WindowType::ArenaSeasonResult);
    Step(2);
    Open({Season(4, wire::UserSeasonTopAwardInfo{.seasonTopGoldAward = 0, .seasonTopSilverAward = 900, .seasonTopPlace = 30}),
          {}});
    // Inactive rows are included because the row for 0 gold may be hidden. The search order is not
    // relied on, hence the comparison that ignores it.
    const auto rows = World::Current().FindAll<game::AccountRewardItem>(Inactive::Include);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_THAT((std::vector{rows[0]->GetCount(), rows[1]->GetCount()}), testing::UnorderedElementsAre(0, 900));
}

// The back key and the window manager cannot end it: only the timeline does, once every frame has been clicked past.
TEST_F(SeasonResult, ClicksLeadThroughTheAwardsToTheNewSeasonAndTheEndClosesTheWindow) {
    auto& window = Open({Season(6, wire::UserSeasonTopAwardInfo{.seasonTopGoldAward = 15, .seasonTopPlace = 8}),
                         std::vector<wire::UserBattlePassAward>{{.gold = 20, .silver = 2000}}});
    // Switching the window off from outside must have no effect, so it still reports itself
    // active.
    window.SetActive(false);
    EXPECT_TRUE(window.Active());
    Do("key back\nwait 3");
    EXPECT_TRUE(IsOpen(WindowType::ArenaSeasonResult));
    EXPECT_TRUE(IsVisible("Panel/Heading"));

    Click();  // past the league
    EXPECT_TRUE(IsVisible("Panel/TopAward"));
    Click();  // past the table's award: the pass's awards come in a window of their own
    Do("await-window Safe");
    EXPECT_TRUE(IsOpen(WindowType::ArenaSeasonResult));
    // Time alone must not move the timeline on while the safe is open. Closing the safe below is
    // what releases it.
    Do("wait 3");
    EXPECT_FALSE(IsVisible("Panel/NewSeason")) << "the season waits for the awards to be taken";

    ui::WindowsManager::Current().CloseWindow(WindowType::Safe);
    Do("await Panel/NewSeason");
    EXPECT_EQ(The<Text>("Panel/Heading").PlainText(), app::L10n("arena_season_window_new_season_started_title", 0));
    // The click on the last frame ends the timeline, which then closes the window without a call
    // from the test.
    Click();
    Do("wait 1");
    EXPECT_FALSE(IsOpen(WindowType::ArenaSeasonResult));
}

TEST_F(SeasonResult, WithoutAwardsNoSafeOpensAndTheFramesOfNothingAreSkipped) {
    Open({Season(12, {}), {}});
    Do("wait 1");
    // With neither kind of award, one click leads from the league straight to the new season, and
    // a second one ends it.
    Click();
    EXPECT_TRUE(IsVisible("Panel/NewSeason"));
    EXPECT_FALSE(IsOpen(WindowType::Safe));
    Click();
    Do("wait 1");
    EXPECT_FALSE(IsOpen(WindowType::ArenaSeasonResult));
}

TEST_F(SeasonResult, TheDevelopersEntryShowsAMadeUpSeason) {
    // No parameters are passed, so the window has to supply a season of its own, with a top award,
    // pass awards and a top player.
    ui::WindowsManager::Current().OpenWindow(WindowType::ArenaSeasonResult);
    Wait(0.5);
    EXPECT_EQ(Memory(ArenaSeasonResultWindow::MK_HAS_SEASON_TOP_AWARD), "1");
    EXPECT_EQ(Memory(ArenaSeasonResultWindow::MK_HAS_BATTLE_PASS_AWARDS), "1");
    EXPECT_TRUE(The<ArenaSeasonResultWindow>().IsTopPlayer());
}

}  // namespace
}  // namespace mg::modes
