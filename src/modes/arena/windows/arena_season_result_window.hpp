// Tells the player that an arena season is over: the best league of it, the place in its table, what the table paid
// and which battle-pass awards were collected for the player. The window's timeline picks its frames from what the code
// writes into its memory, moves on at each click and closes the window at its end.
#pragma once

#include <optional>
#include <vector>

#include "protocol/modes/arena.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Text;
class TimelinePlayer;
}

namespace mg::game {
class AccountRewardItem;
}

namespace mg::ui {
class TimeMachineMemory;
}

namespace mg::modes {

struct ArenaSeasonResultWindowParameters {
    // Absent only for the developers' entry in the lobby, which shows made-up figures.
    std::optional<protocol::arena::GameArenaInfo> gameArenaInfo;
    std::optional<std::vector<protocol::arena::UserBattlePassAward>> battlePassAwards;
};

class ArenaSeasonResultWindow : public ui::WindowWithParams<ArenaSeasonResultWindowParameters> {
public:
    // The memory keys that the timeline reads.
    static constexpr const char* MK_LEAGUE_TYPE = "LeagueType";
    static constexpr const char* MK_HAS_SEASON_TOP_AWARD = "HasSeasonTopAward";
    static constexpr const char* MK_HAS_BATTLE_PASS_AWARDS = "HasBattlePassAwards";
    static constexpr const char* MK_ON_CLICK = "OnClick";
    // Set when the battle pass's awards have been shown, for the timeline that waits for them.
    static constexpr const char* MK_BATTLE_PASS_AWARDS_CLOSED = "BattlePassAwardsClosed";

    void OnClick();
    void ShowBattlePassAwardsWindow();
    void InitNewSeasonFrame();

    // The window manager never switches it off beneath another window: its timeline goes on.
    bool Active() const override { return Window::Active(); }
    void SetActive(bool active) override;
    // Only the timeline closes it.
    void OnBackButtonPressed() override {}

    bool IsLegendaryLeague() const { return _isLegendaryLeague; }
    int PlayerTopPlace() const;
    bool IsTopPlayer() const { return PlayerTopPlace() > 0; }

private:
    Routine InitCoroutine(WindowParameters parameters) override;
    void OnUpdate() override;
    void FillWindow();
    void OnBattlePassAwardsClosed();
    static WindowParameters SampleParameters();

    Handle<Text> _arenaSeasonOverTitle;
    Handle<Text> _arenaSeasonOverLegendaryTitle;
    Handle<SceneObject> _league;  // where the league plate is built
    Handle<game::AccountRewardItem> _rewardGold;
    Handle<game::AccountRewardItem> _rewardSilver;
    Handle<ui::TimeMachineMemory> _timelineMem;
    Handle<TimelinePlayer> _timeline;

    bool _isLegendaryLeague = false;
    protocol::arena::GameArenaInfo _gameArenaInfo;
    std::optional<std::vector<protocol::arena::UserBattlePassAward>> _battlePassAwards;
};

}  // namespace mg::modes
