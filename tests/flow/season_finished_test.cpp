/*
 * Hands a finished arena season straight to the UI service and checks when its result window opens
 * and what it shows. The service does not open the window at once: it queues behind whatever the
 * launch sequence waits for. The window's league is read from the window itself, and the presence
 * of pass awards from its timeline's memory.
 */
#include <gmock/gmock.h>

#include "flow/services/game_arena_season_finished_ui_micro_service.hpp"
#include "game/rewards/rewards_builder.hpp"
#include "game/rewards/safe_window_parameters.hpp"
#include "modes/arena/windows/arena_season_result_window.hpp"
#include "protocol/modes/arena.hpp"
#include "support/game_test.hpp"
#include "ui/timeline/time_machine/time_machine_memory.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::flow {
namespace {

namespace wire = protocol::arena;
using enum ui::WindowType;

class SeasonFinished : public GameTest {
protected:
    SeasonFinished() : GameTest("BootScene") {
        Do("server skip-intro\nawait-window AcceptAgreement\ntap Accept\nawait LobbyWindow\nwait 1");
    }
    static ui::WindowsManager& Windows() { return ui::WindowsManager::Current(); }
    static GameArenaSeasonFinishedUiMicroService& Service() {
        return *Windows().GetUiService<GameArenaSeasonFinishedUiMicroService>();
    }
};

// The season's awards are taken already; the window only shows them, once nothing else is in the way.
TEST_F(SeasonFinished, TheResultWaitsForTheBattleWindowToGoAndCarriesTheAwards) {
    wire::GameArenaInfo info;
    info.seasonInfo = wire::SeasonInfo{.seasonNumber = 5, .prevSeasonMaxLeague = 9};
    protocol::List<wire::UserBattlePassAward> awards;
    awards.push_back({.gold = 20});
    // A chest being opened stands for anything that the launch sequence waits behind, a battle among them.
    Windows().OpenWindow(
        Safe, game::SafeWindowParameters{.Rewards = game::RewardsBuilder().AddAccountReward({.gold = 5}).Build()});
    Step(2);
    // The safe is already open when the season ends, so the result has to wait. Were the order
    // turned round, the result could open first and the check below would prove nothing.
    Service().HandleGameArenaSeasonFinished(info, &awards);
    Wait(1);
    EXPECT_FALSE(Windows().GetOpenedWindow(ArenaSeasonResult));

    Windows().CloseWindow(Safe);
    Do("await-window ArenaSeasonResult");
    auto& window = The<modes::ArenaSeasonResultWindow>();
    // League 9 is not the legendary one, while the next test shows that 0 is.
    EXPECT_FALSE(window.IsLegendaryLeague());
    // The timeline's memory holds text, so the flag is compared with "1" and "0", not with a bool.
    EXPECT_EQ(*The<ui::TimeMachineMemory>("Timeline").Memory().Find("HasBattlePassAwards"), "1");
}

TEST_F(SeasonFinished, ASeasonThatLeftNoPassAwardsSaysSo) {
    wire::GameArenaInfo info;
    info.seasonInfo = wire::SeasonInfo{.seasonNumber = 5, .prevSeasonMaxLeague = 0};
    // A null list stands for a season without pass awards, and the window must still open.
    Service().HandleGameArenaSeasonFinished(info, nullptr);
    Do("await-window ArenaSeasonResult");
    EXPECT_TRUE(The<modes::ArenaSeasonResultWindow>().IsLegendaryLeague());
    EXPECT_EQ(*The<ui::TimeMachineMemory>("Timeline").Memory().Find("HasBattlePassAwards"), "0");
}

}  // namespace
}  // namespace mg::flow
