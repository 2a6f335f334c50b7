// The arena's hall: the player's league, the season's three best, the league awards and the win award, and the way
// into a battle: a deck is chosen, the player waits for an opponent, sees the opponent's team and is let into the battle.
// Each step of its look is a clip of the window; the window only says which to play.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/template.hpp"
#include "engine/input/pointer.hpp"
#include "protocol/modes/arena.hpp"
#include "protocol/table/table_fwd.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Image;
class ScrollView;
class Text;
}  // namespace mg::inline engine

namespace mg::game {
class CardsManager;
}

namespace mg::ui {
class ProgressBar;
class TipsManager;
class UserAvatar;
}  // namespace mg::ui

namespace mg::modes {

class DeckPreview;
class GameArenaService;

// One of the season's three best, shown in the hall. A click opens that player's profile.
class ArenaTopItem : public Component, public IPointerClickHandler {
public:
    void Init(const protocol::arena::UserRankTopRec& record);
    int Place() const { return _place; }
    std::int64_t UserId() const { return _id; }

    void OnPointerClick(const PointerEvent& event) override;

private:
    int _place = 1;
    Handle<Text> _nameLabel;
    Handle<ui::UserAvatar> _avatar;
    std::int64_t _id = 0;
};

// One league in the list of what the season pays out at its end.
class LeagueAwardItem : public Component {
public:
    void Init(const protocol::arena::LeagueAwardInfo& info);
    void UpdateCurrentUserLeague(int userLeague);

    int League() const { return _league; }
    int Silver() const { return _silver; }
    int Gold() const { return _gold; }

private:
    Handle<SceneObject> _currentUserLeague;
    Handle<Image> _leagueIcon;
    Handle<Text> _leagueNumber;
    Handle<Text> _silverAward;
    Handle<Text> _goldAward;
    int _league = 0;
    int _silver = 0;
    int _gold = 0;
};

// The season's league awards, with what the player's league and all below it add up to.
class SeasonLeagueAwards : public Component {
public:
    void Init(const protocol::List<protocol::arena::LeagueAwardInfo>& awards);
    void RecalculateTotalAward();

    const std::vector<Handle<LeagueAwardItem>>& Items() const { return _items; }

private:
    void OnAwake() override;

    Handle<Text> _totalSilverAward;
    Handle<Text> _totalGoldAward;
    Handle<ScrollView> _scroll;
    Template _leagueAwardItemPrefab;
    std::vector<Handle<LeagueAwardItem>> _items;
};

// How far the player is towards the silver that a run of wins earns.
class ArenaWinAward : public Component {
public:
    void Show(const protocol::arena::GameArenaInfo* info);

private:
    void OnAwake() override;

    Handle<ui::ProgressBar> _awardsProgress;
    Handle<Text> _winAward;
    GameArenaService* _gameArenaService = nullptr;
};

class ArenaWindow : public ui::Window {
public:
    bool DisableWhenClose() const override { return false; }

    // Raised when the join request goes out and when it has come to an end, answered or not.
    Event<> onJoinGameStarted;
    Event<> onJoinGameEnded;

    void OnStartBattleBtnClicked();
    void OnChooseDeckClosed(int choosedFlag);
    void OnCancelStartBattleBtnClicked();
    void OnComeUp(const protocol::table::TableInfo* tableInfo, const protocol::table::GameStateInfo* gameStateInfo);
    void OnArenaBattleOpen();
    void OnArenaBattleClosed();
    // The battle is over, with its result shown or without one. Only a window that let the player into a battle
    // goes back from it, once.
    void OnBattleEnded();
    void OnBattleCanceled();
    void OnOpenAnimEnded();
    void OnCloseAnimEnded();
    void OnLeagueAwardsButtonClicked();
    void OnCloseLeagueAwardsButtonClicked();
    void OnBattlePassButtonClicked();
    void OnArenaTopButtonClicked();
    void OnHelpButtonClicked();
    void OnBackButtonPressed() override;

    // Between the opponent's arrival and the way back from the battle.
    bool IsInBattle() const { return _inBattle; }

private:
    void OnAwake() override;
    void OnDestroy() override;
    Routine InitCoroutine(std::any parameters) override;

    void Play(const char* clip);
    void SendJoin();
    void EndJoin(protocol::arena::OperationResult::ResultCode result);
    void EndWaiting();
    void SetAboveBattle(bool above);
    Routine StartBattleAfterPreview();
    Routine ReturnWhenBattleIsGone();

    Handle<SceneObject> _league;  // where the league plate is built
    Handle<DeckPreview> _playerDeckPreview;
    Handle<DeckPreview> _opponentDeckPreview;
    std::vector<Handle<ArenaTopItem>> _topItems;
    Handle<SceneObject> _topEmptyState;  // while nobody is in the season's table
    Handle<SeasonLeagueAwards> _seasonLeagueAwards;
    Handle<SceneObject> _leagueAwards;  // the awards' overlay over the hall, with its dim
    Handle<ui::TipsManager> _tipsManager;

    GameArenaService* _gameArenaService = nullptr;
    game::CardsManager* _cardsManager = nullptr;
    RoutineHandle _battleStart;
    RoutineHandle _battleWatch;
    // Above the battle's, from the join until the battle is over: the battle opens before its opponent is shown.
    int _priorityInBattle = 10;
    bool _waiting = false;
    bool _inBattle = false;
    bool _resultHeard = false;
};

}  // namespace mg::modes
