/*
 * Passes the arena service's season-finished event on to the windows manager as a result window
 * for the start. Without an app service or an arena service nothing is subscribed, so no such
 * window comes from here.
 */
#include "flow/services/game_arena_season_finished_ui_micro_service.hpp"

#include "modes/arena/service/game_arena_service.hpp"
#include "modes/arena/windows/arena_season_result_window.hpp"

namespace mg::flow {

using Self = GameArenaSeasonFinishedUiMicroService;

void Self::SubscribeToEvents() {
    if (!_appService) return;
    if (auto* arena = _appService->Find<modes::GameArenaService>())
        arena->SeasonFinishedAction.Subscribe(this, &Self::HandleGameArenaSeasonFinished);
}

void Self::HandleGameArenaSeasonFinished(const protocol::arena::GameArenaInfo& gameArenaInfo,
                                         const protocol::List<protocol::arena::UserBattlePassAward>* battlePassAwards) {
    modes::ArenaSeasonResultWindowParameters parameters{.gameArenaInfo = gameArenaInfo};
    // A null pointer leaves the awards unset, while an empty list sets them to an empty
    // collection.
    if (battlePassAwards) parameters.battlePassAwards.emplace(battlePassAwards->begin(), battlePassAwards->end());
    _windowsManager.OpenWindowOnStart(ui::WindowType::ArenaSeasonResult, std::move(parameters));
}

}  // namespace mg::flow
