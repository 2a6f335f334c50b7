/*
 * Runs the arena hall as a loop: a chosen deck sends a join, the join waits for OnComeUp, and the
 * come-up shows both teams and starts the routines that watch for the battle's end. Two flags
 * carry the state: _waiting from the join until a refusal, a cancel or a come-up, and _inBattle
 * from the come-up until OnBattleEnded. Buttons and late server answers are checked against them.
 * Steps that follow a clip go through Play, which takes them itself when the clip cannot run. The
 * league plate and the awards list both read the player's rank from UserProfile.
 */
#include "modes/arena/windows/arena_window.hpp"

#include <algorithm>

#include "account/profile/user_profile.hpp"
#include "account/widgets/user_info.hpp"
#include "app/localization/l10n.hpp"
#include "app/resources/resource_manager.hpp"
#include "app/sound/sound_service.hpp"
#include "battle/engine/table/game_service.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/reflection/enum_names.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"
#include "engine/widgets/layout.hpp"
#include "engine/widgets/scroll_view.hpp"
#include "game/cards/cards_manager.hpp"
#include "game/cards/choose_deck_window_parameters.hpp"
#include "game/cards/deck.hpp"
#include "modes/arena/league/league_plate.hpp"
#include "modes/arena/service/game_arena_service.hpp"
#include "modes/preview/deck_preview.hpp"
#include "net/hub/app_service.hpp"
#include "protocol/codec/proto_helper.hpp"
#include "protocol/table/battle.hpp"
#include "protocol/table/table.hpp"
#include "ui/kit/avatars.hpp"
#include "ui/kit/lists/scrolling.hpp"
#include "ui/kit/progress_bars.hpp"
#include "ui/kit/tips_manager.hpp"
#include "ui/windows/dialogs/help_window.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::modes {
namespace {

using protocol::arena::OperationResult;
using ResultCode = OperationResult::ResultCode;
using ui::WindowType;

// The opponent's team shows for this long before the battle is uncovered.
constexpr double kOpponentPreviewSeconds = 1.5;

// Copies the four observable values into the plain protocol struct that the league plate takes. It
// is a snapshot, so it has to be taken again after a battle to show a changed rank.
protocol::arena::UserRank CurrentRank() {
    const account::Rank& rank = account::UserProfile::Instance().UserRank;
    return {.leagueNumber = rank.LeagueNumber.Value(),
            .stars = rank.LeagueStars.Value(),
            .rating = rank.LeagueRating.Value(),
            .maxStars = rank.LeagueMaxStars.Value()};
}

int UserLeague() {
    return account::UserProfile::Instance().UserRank.LeagueNumber.Value();
}

void OpenProfile(std::int64_t userId) {
    if (auto* windows = app::AllServices::Find<ui::WindowsManager>())
        windows->OpenWindow(WindowType::UserProfile, account::widgets::UserProfileWindowParameters{userId});
}

}  // namespace

MG_COMPONENT(ArenaTopItem, Component, _place, _nameLabel, _avatar);
MG_COMPONENT(LeagueAwardItem, Component, _currentUserLeague, _leagueIcon, _leagueNumber, _silverAward, _goldAward);
MG_COMPONENT(SeasonLeagueAwards, Component, _totalSilverAward, _totalGoldAward, _scroll, _leagueAwardItemPrefab);
MG_COMPONENT(ArenaWinAward, Component, _awardsProgress, _winAward);
MG_COMPONENT(ArenaWindow, ui::Window, _league, _playerDeckPreview, _opponentDeckPreview, _topItems, _topEmptyState,
             _seasonLeagueAwards, _leagueAwards, _tipsManager, _priorityInBattle, onJoinGameStarted, onJoinGameEnded, OnStartBattleBtnClicked,
             OnChooseDeckClosed, OnCancelStartBattleBtnClicked, OnArenaBattleOpen, OnArenaBattleClosed,
             OnOpenAnimEnded, OnCloseAnimEnded, OnLeagueAwardsButtonClicked, OnCloseLeagueAwardsButtonClicked,
             OnBattlePassButtonClicked, OnArenaTopButtonClicked, OnHelpButtonClicked);

// --- the season's best three

void ArenaTopItem::Init(const protocol::arena::UserRankTopRec& record) {
    // Runs only for a place that the server has a record for; an item without one is left as the
    // scene set it up.
    Object().SetActive(true);
    // A nick is the player's own writing, never markup.
    if (_nameLabel) _nameLabel->SetLiteral(record.userNick);
    if (_avatar) _avatar->Init(record.userAvatarId, record.userAvatarFrameId);
    _id = record.userId;
}

void ArenaTopItem::OnPointerClick(const PointerEvent&) {
    // The id is 0 until Init has run, so a click on an unfilled place opens nothing.
    if (_id) OpenProfile(_id);
}

// --- league awards

namespace {

// What a league gives, beside its icon. A kind of money that it does not give is left out rather than shown as +0: the
// amount's parent, which holds the icon, goes with it.
void ShowAward(const Handle<Text>& amount, long long value, const SceneObject& owner) {
    // The parent is hidden only if it is not the owner itself: an amount that sits directly under
    // the owner would otherwise take the whole item or list away with it. With 1500 the parent is
    // active, with 0 it is not.
    if (!amount) return;
    amount->SetLiteral("+" + core::ToStringGrouped(value));
    SceneObject* money = amount->Object().Parent();
    if (money && money != &owner) money->SetActive(value > 0);
}

}  // namespace

void LeagueAwardItem::Init(const protocol::arena::LeagueAwardInfo& info) {
    // The numbers are kept even when the widgets are absent, because RecalculateTotalAward sums
    // them from the items and not from the protocol list.
    _league = info.leagueNumber;
    _silver = info.leagueSilverAward;
    _gold = info.leagueGoldAward;
    if (_leagueNumber) _leagueNumber->SetLiteral(fmt::format("{}", _league));
    if (_leagueIcon && app::ResourceManager::Exists())
        _leagueIcon->sprite = app::ResourceManager::Instance().GetLeagueIcon(_league);
    ShowAward(_silverAward, _silver, Object());
    ShowAward(_goldAward, _gold, Object());
    UpdateCurrentUserLeague(UserLeague());
}

void LeagueAwardItem::UpdateCurrentUserLeague(int userLeague) {
    // Runs again on each recount, so the mark moves from the old league's row to the new one
    // without rebuilding the list.
    if (_currentUserLeague) _currentUserLeague->SetActive(_league == userLeague);
}

void SeasonLeagueAwards::OnAwake() {
    // A promotion or a demotion changes both the totals and the marked row, so the recount hangs
    // on the league number and not on the list being filled again.
    account::UserProfile::Instance().UserRank.LeagueNumber.OnValueChanged.Subscribe(
        this, [this](int) { RecalculateTotalAward(); });
}

// May be called again with a new list: the old rows are destroyed before the handles to them are
// dropped, so nothing is shown or counted twice.
void SeasonLeagueAwards::Init(const protocol::List<protocol::arena::LeagueAwardInfo>& awards) {
    for (const auto& item : _items) {
        if (item) item->Object().Destroy();
    }
    _items.clear();
    // Without a scroll view, or without content in it, the rows go straight under this object.
    SceneObject* content = _scroll && _scroll->content ? _scroll->content.Get() : &Object();
    for (const auto& info : awards) {
        auto& item = _leagueAwardItemPrefab.Instantiate<LeagueAwardItem>(content);
        item.Init(info);
        _items.emplace_back(&item);
    }
    // Has to come after the loop, since it sums the finished rows and scrolls to one of them.
    RecalculateTotalAward();
}

// The player keeps the awards of every league that it has passed on the way up.
void SeasonLeagueAwards::RecalculateTotalAward() {
    const int userLeague = UserLeague();
    long long silver = 0;
    long long gold = 0;
    LeagueAwardItem* own = nullptr;
    for (const auto& item : _items) {
        if (!item) continue;
        // A lower number is a higher league, so the leagues already passed have numbers equal to
        // or above the player's. For a player in league 3 with silver awards of 500, 400, 300, 200
        // and 100 for leagues 1 to 5, the total is 300 + 200 + 100 = 600.
        if (item->League() >= userLeague) {
            silver += item->Silver();
            gold += item->Gold();
        }
        item->UpdateCurrentUserLeague(userLeague);
        if (!own && item->League() == userLeague) own = item.Get();
    }
    // A player whose league is not in the list gets the list scrolled to its first row.
    if (!own && !_items.empty()) own = _items.front().Get();
    if (_scroll && own) {
        // The layout is rebuilt first because rows made or resized in this frame do not have their
        // final positions yet, and the snap is worked out from those.
        RebuildLayout(_scroll->Object());
        ui::ScrollRectExtension::SnapTo(*_scroll, own->Object(), false);
    }
    ShowAward(_totalSilverAward, silver, Object());
    ShowAward(_totalGoldAward, gold, Object());
}

// --- the win award

void ArenaWinAward::OnAwake() {
    _gameArenaService = net::AppService::Current().Find<GameArenaService>();
    // Without the service the widget shows zeros, and there is nothing to subscribe to.
    if (!_gameArenaService) return Show(nullptr);
    Show(_gameArenaService->ArenaInfo());
    _gameArenaService->GameArenaInfoChanged.Subscribe(this, [this] { Show(_gameArenaService->ArenaInfo()); });
}

void ArenaWinAward::Show(const protocol::arena::GameArenaInfo* info) {
    // The conditional makes a temporary in either case, and the const reference keeps it alive to
    // the end of the method. A null info therefore shows as a default one.
    const protocol::arena::GameArenaInfo& shown = info ? *info : protocol::arena::GameArenaInfo{};
    if (_awardsProgress) {
        _awardsProgress->Init(shown.arenaWinAwardMaxProgress, shown.arenaWinAwardCurrProgress);
        // The check for a maximum above 0 keeps an empty info from reading as finished, since 0 >=
        // 0 holds. At 10 of 10 the text is replaced by the "maximum reached" one; at 9 of 10 the
        // bar keeps what Init gave it. Init comes first so that this text is the last one set.
        if (shown.arenaWinAwardMaxProgress > 0 && shown.arenaWinAwardCurrProgress >= shown.arenaWinAwardMaxProgress)
            _awardsProgress->SetProgressText(app::L10n("arena_win_award_max_progress"));
    }
    if (_winAward) _winAward->SetLiteral(core::ToStringGrouped(shown.arenaWinAwardSilver));
}

// --- the window

void ArenaWindow::OnAwake() {
    Window::OnAwake();
    // Without an arena on the server the hall stands empty, and a join is turned away at once.
    _gameArenaService = _appService->Find<GameArenaService>();
    _cardsManager = &game::CardsManager::Current();
    _appService->Get<battle::GameService>().ComeUp.Subscribe(this, &ArenaWindow::OnComeUp);
    if (_gameArenaService)
        _gameArenaService->ArenaResultNotify.Subscribe(
            this, [this](const protocol::arena::GameArenaResultNotify&) { _resultHeard = true; });
}

void ArenaWindow::OnDestroy() {
    // OnOpenAnimEnded cleared this flag; it is set again before the base class takes the window
    // down, so the order of these two lines matters.
    isPopup = true;
    Window::OnDestroy();
}

// Puts up what is known at once and lets the best three arrive later. The request's callback is
// bound to the window, and each widget is checked on its own, so a hall with some of them absent
// still opens.
Routine ArenaWindow::InitCoroutine(std::any) {
    if (_league) LeaguePlate::At(*_league).InitRank(CurrentRank());
    if (_playerDeckPreview) _playerDeckPreview->SetActive(false);
    if (_opponentDeckPreview) _opponentDeckPreview->SetActive(false);
    Play("ArenaOpenWindow");
    if (_gameArenaService) {
        _gameArenaService->CurrentSeasonRankTopRequest(
            1, 3, Bound(this, [this](const protocol::arena::CurrentSeasonRankTopResponse* response) {
                // With no response the places and the empty notice stay as they are, rather than
                // claiming that the table is empty.
                if (!response) return;
                if (_topEmptyState) _topEmptyState->SetActive(response->topResc.empty());
                for (const auto& record : response->topResc) {
                    // Records are matched by their place and not by their position in the
                    // response, so the order of either list does not matter. A record for a place
                    // that the hall does not have is passed over.
                    const auto item = std::ranges::find_if(_topItems, [&](const Handle<ArenaTopItem>& each) {
                        return each && each->Place() == record.place;
                    });
                    if (item != _topItems.end()) (*item)->Init(record);
                }
            }));
        if (_seasonLeagueAwards) _seasonLeagueAwards->Init(_gameArenaService->SeasonLeagueAwards());
    }
    co_await NextFrame();
}

// A window without the clip still has to reach the step that the clip's end would have taken.
void ArenaWindow::Play(const char* clip) {
    // A clip that did start leaves the next step to its end, so the step is not taken twice. Clips
    // not named below have no step to catch up on.
    if (_animation && _animation->Play(clip)) return;
    const std::string_view name = clip;
    if (name == "ArenaOpenWindow") OnOpenAnimEnded();
    if (name == "ArenaCloseWindow") OnCloseAnimEnded();
    if (name == "ArenaDeckChoosed") OnChooseDeckClosed(1);
    if (name == "ArenaChooseDeckCanceled") OnChooseDeckClosed(0);
    if (name == "ArenaBattleEnded") OnArenaBattleClosed();
}

void ArenaWindow::OnOpenAnimEnded() {
    // The lobby is hidden only once the hall has finished opening, so it stays visible behind the
    // opening clip. OnBackButtonPressed turns it on again.
    if (ui::Window* lobby = _windowsManager->GetOpenedWindow(WindowType::Lobby)) lobby->SetActive(false);
    isPopup = false;
}

void ArenaWindow::OnCloseAnimEnded() {
    Close();
}

void ArenaWindow::OnStartBattleBtnClicked() {
    // One join at a time: neither a waiting player nor one in a battle may choose a deck again.
    if (_waiting || _inBattle) return;
    Play("ArenaOpenChooseDeck");
    // CloseWhenChoosed is off because OnChooseDeckClosed closes the window itself, for a choice
    // and for a cancel alike, after the hall's own clip.
    _windowsManager->OpenWindow(WindowType::ChooseDeck,
                                game::ChooseDeckWindowParameters{
                                    .ChooseDeckCallback = Bound(this,
                                                                [this](bool chosen) {
                                                                    Play(chosen ? "ArenaDeckChoosed"
                                                                                : "ArenaChooseDeckCanceled");
                                                                }),
                                    .CloseWhenChoosed = false});
}

void ArenaWindow::OnChooseDeckClosed(int choosedFlag) {
    _windowsManager->CloseWindow(WindowType::ChooseDeck);
    // The flag is 0 for a cancelled choice. The _waiting check keeps a second call, from a
    // repeated clip event for example, from sending a second join.
    if (choosedFlag == 0 || _waiting) return;
    game::Deck* deck = _cardsManager->ActiveDeck();
    if (_playerDeckPreview && deck) {
        _playerDeckPreview->Init(*deck, true, account::UserProfile::Instance().Nickname.Value());
    }
    if (_tipsManager) _tipsManager->Show();
    SendJoin();
}

// Only then: the windows that the hall opens itself must come over it.
void ArenaWindow::SetAboveBattle(bool above) {
    priority = above ? _priorityInBattle : 0;
}

void ArenaWindow::SendJoin() {
    // Set before anything that can fail: EndWaiting does nothing unless _waiting is on, so the
    // immediate refusal below would otherwise leave the hall raised with its tips showing.
    _waiting = true;
    SetAboveBattle(true);
    onJoinGameStarted.Raise();
    // Goes through EndJoin, so that onJoinGameStarted is still followed by onJoinGameEnded.
    if (!_gameArenaService) return EndJoin(ResultCode::INTERNAL_ERROR);
    _gameArenaService->JoinGameArenaRequest(
        Bound(this, [this](ResultCode result) { EndJoin(result); }), Bound(this, [this](net::RequestErrorType error) {
            LogWarning("start arena battle failed: {}", EnumName(error));
            onJoinGameEnded.Raise();
            // The server may still be looking for an opponent: the player waits on, and may cancel.
            if (error != net::RequestErrorType::TIMEOUT) EndWaiting();
        }));
}

void ArenaWindow::EndJoin(ResultCode result) {
    LogInfo("start arena battle result {}", EnumName(result));
    onJoinGameEnded.Raise();
    // Only an accepted join has the player wait for an opponent; any refusal hands the hall back.
    if (result != ResultCode::OK) EndWaiting();
}

// Puts the hall back as it was before the deck was chosen.
void ArenaWindow::EndWaiting() {
    // An answer that arrives after the come-up must not undo the battle, and a second answer must
    // not play the cancel clip again. If a join is refused while a cancel is under way, only the
    // first of the two resets the hall.
    if (!_waiting || _inBattle) return;
    OnBattleCanceled();
}

void ArenaWindow::OnCancelStartBattleBtnClicked() {
    if (!_waiting || _inBattle) return;
    if (_soundService) _soundService->PlaySound(app::SoundId::ArenaCancelBattleMatchingClick);
    if (!_gameArenaService) return EndWaiting();
    // Whatever the answer, the wait ends here, and only an accepted cancel is confirmed with a
    // toast. If the server had already found an opponent, OnComeUp still takes the player in, as
    // it does not ask for _waiting.
    _gameArenaService->CancelJoinGameArenaRequest(
        Bound(this,
              [this](ResultCode result) {
                  if (result == ResultCode::OK) {
                      _windowsManager->ShowToast(app::L10n("arena_window_fight_cancel_success_toast"));
                  } else {
                      LogWarning("cancel arena battle result {}", EnumName(result));
                  }
                  EndWaiting();
              }),
        Bound(this, [this](net::RequestErrorType error) {
            LogWarning("cancel arena battle failed: {}", EnumName(error));
            EndWaiting();
        }));
}

void ArenaWindow::OnBattleCanceled() {
    _waiting = false;
    // Within a battle the raised priority has to stay until OnBattleEnded lowers it.
    if (!_inBattle) SetAboveBattle(false);
    Play("ArenaBattleCanceled");
    if (_tipsManager) _tipsManager->Hide();
}

void ArenaWindow::OnComeUp(const protocol::table::TableInfo* tableInfo,
                           const protocol::table::GameStateInfo* gameStateInfo) {
    // All checks come before the first change of state, so a come-up that is incomplete or cannot
    // be read leaves the hall as it was. While one battle is on, further come-ups are ignored.
    if (!tableInfo || !gameStateInfo || !gameStateInfo->partyState || _inBattle) return;
    const int playerPlace = tableInfo->playerOnPlace;
    std::string opponentName;
    for (const auto& place : tableInfo->places) {
        // Takes the first place that is not the player's own. If nobody's info is on it, the name
        // stays empty and the preview is still shown.
        if (place.placeNumber == playerPlace) continue;
        if (place.playerInfo) opponentName = place.playerInfo->name;
        break;
    }
    protocol::battle::GameState gameState;
    try {
        gameState = protocol::ProtoHelper::Deserialize<protocol::battle::GameState>(*gameStateInfo->partyState);
    } catch (const std::exception& error) {
        return LogWarning("the come-up's game state cannot be read: {}", error.what());
    }
    const auto opponent = std::ranges::find_if(gameState.playerStates, [&](const protocol::battle::PlayerState& each) {
        return each.playerPlace != playerPlace;
    });
    // Without another player's state there is no team to show, so the hall does not enter the
    // battle.
    if (opponent == gameState.playerStates.end()) return;

    _waiting = false;
    _inBattle = true;
    // Clears what an earlier battle's result left behind, so that the log in
    // ReturnWhenBattleIsGone speaks of this battle.
    _resultHeard = false;
    SetAboveBattle(true);
    // A come-up that outran the join's answer, or a cancel's, still meets the player's own team.
    if (game::Deck* deck = _cardsManager->ActiveDeck(); _playerDeckPreview && deck)
        _playerDeckPreview->Init(*deck, true, account::UserProfile::Instance().Nickname.Value());
    if (_opponentDeckPreview) _opponentDeckPreview->Init(*opponent, opponentName);
    Play("ShowOpponentPreview");
    // The handle is kept so that OnBattleEnded can stop the preview's delay if the end is reported
    // before it has run out.
    _battleStart = StartRoutine(StartBattleAfterPreview());
}

Routine ArenaWindow::StartBattleAfterPreview() {
    co_await Seconds(kOpponentPreviewSeconds);
    Play("ArenaBattleStarted");
    if (_tipsManager) _tipsManager->Hide();
    // The watch starts only after the preview, and relies on the battle window being open by then:
    // with none open its first wait passes at once.
    _battleWatch = StartRoutine(ReturnWhenBattleIsGone());
}

// The result's chest tells the window that the battle is over; a battle that closes without a result tells nobody, so
// the window sees for itself once the battle has gone and nothing of it is left above.
Routine ArenaWindow::ReturnWhenBattleIsGone() {
    co_await Until([this] { return !_windowsManager->GetOpenedWindow(WindowType::Battle); });
    // Waits for the hall to be on top as well, so that windows left over the battle, such as its
    // result, are closed by the player before the hall moves on.
    co_await Until([this] { return _windowsManager->GetTopWindow() == this; });
    if (!_resultHeard) LogInfo("the arena battle closed without a result");
    OnBattleEnded();
}

void ArenaWindow::OnArenaBattleOpen() {
    if (_playerDeckPreview) _playerDeckPreview->Clear();
    if (_opponentDeckPreview) _opponentDeckPreview->Clear();
}

void ArenaWindow::OnBattleEnded() {
    // The end can be reported from outside and by the watch. The exchange lets the first report
    // through and turns the others away, so the closing clip plays once per battle.
    if (!std::exchange(_inBattle, false)) return;
    SetAboveBattle(false);
    _battleStart.Stop();
    _battleWatch.Stop();
    Play("ArenaBattleEnded");
}

void ArenaWindow::OnArenaBattleClosed() {
    // Reads the rank afresh, since the battle may have changed it after InitCoroutine showed it.
    if (_league) LeaguePlate::At(*_league).UpdateRank(CurrentRank(), true);
}

void ArenaWindow::OnLeagueAwardsButtonClicked() {
    Play("ShowSeasonLeagueAwards");
    // Recounts on opening, which also scrolls the list back to the player's own league.
    if (_seasonLeagueAwards) _seasonLeagueAwards->RecalculateTotalAward();
}

void ArenaWindow::OnCloseLeagueAwardsButtonClicked() {
    Play("HideSeasonLeagueAwards");
}

void ArenaWindow::OnBattlePassButtonClicked() {
    _windowsManager->OpenWindow(WindowType::BattlePass);
}

void ArenaWindow::OnArenaTopButtonClicked() {
    _windowsManager->OpenWindow(WindowType::ArenaTop);
}

void ArenaWindow::OnHelpButtonClicked() {
    _windowsManager->OpenWindow(
        WindowType::Help,
        ui::HelpParameters{app::L10n("arena_window_help_window_title"), app::L10n("arena_window_help_window_message")});
}

void ArenaWindow::OnBackButtonPressed() {
    // The awards lie over the hall: the back key puts them away, and leaves the hall open.
    if (_leagueAwards && _leagueAwards->Active()) return OnCloseLeagueAwardsButtonClicked();
    if (_playerDeckPreview && _playerDeckPreview->IsActive()) return;
    // A join or a battle under way has to be cancelled or finished first; leaving now would close
    // the hall that is to receive the come-up or the battle's end.
    if (_inBattle || _waiting) return;
    Play("ArenaCloseWindow");
    if (ui::Window* lobby = _windowsManager->GetOpenedWindow(WindowType::Lobby)) lobby->SetActive(true);
}

}  // namespace mg::modes
