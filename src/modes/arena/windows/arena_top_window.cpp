/*
 * Fills the arena ranking from server answers and keeps the player's own place in view. Choosing a
 * tab or flipping the my-place toggle leads to a request or to a kept answer, and both end in
 * UpdateSeasonTop, which refills the list and scrolls to the player. The two views of the current
 * season share one list but have separate caches. The view around the player starts from the place
 * that the answer for the top of the table brought, so that answer has to come first.
 */
#include "modes/arena/windows/arena_top_window.hpp"

#include <algorithm>

#include "account/profile/user_profile.hpp"
#include "account/widgets/user_info.hpp"
#include "app/localization/l10n.hpp"
#include "app/sound/sound_service.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"
#include "engine/render/image.hpp"
#include "modes/arena/service/game_arena_service.hpp"
#include "net/hub/app_service.hpp"
#include "ui/kit/avatars.hpp"
#include "engine/widgets/layout.hpp"
#include "ui/windows/progress.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::modes {
namespace {

using protocol::arena::CurrentSeasonRankTopResponse;
using protocol::arena::UserRankTopRec;
using ResultCode = protocol::arena::OperationResult::ResultCode;

std::int64_t OwnUserId() {
    return account::UserProfile::Instance().UserId.Value();
}

}  // namespace

MG_COMPONENT(ArenaTopListItem, Component, _rank, _nick, _silverAward, _goldAward, _rating, _league, _avatar,
             _ratingCell, _leagueCell, _defaultBg, _highlightBg, _rankBg, _rankBgTop3);
MG_COMPONENT(Scroll, Component, _scroll, _emptyState);
MG_COMPONENT(MyPlaceToggle, ui::SpriteToggleButton, _avatar);
MG_COMPONENT(ArenaTopWindow, ui::Window, _toggleGroup, _currentSeason, _prevSeason, _currentSeasonIcon,
             _prevSeasonIcon, _currentSeasonUserOutOfTopPlace, _prevSeasonUserOutOfTopPlace, _myPlaceToggle,
             OnSeasonTabChanged);

// --- a row

void ArenaTopListItem::ScrollCellContent(const std::any& item) {
    // The pointer form of any_cast gives null for an item of another type instead of throwing, and
    // Init takes null as an empty row.
    Init(std::any_cast<UserRankTopRec>(&item));
}

void ArenaTopListItem::Init(const UserRankTopRec* data) {
    // Rows are recycled, so the old record goes first: a row that gets no data must not open the
    // previous player's profile. The labels keep their old text in that case.
    _topRec.reset();
    if (!data) return;
    // The row keeps its own copy for later clicks, because the caller's record may be a local, as
    // it is in UpdateSeasonTop.
    _topRec = *data;
    if (_rank) _rank->SetLiteral(fmt::format("{}", data->place));
    if (_avatar) _avatar->Init(data->userAvatarId, data->userAvatarFrameId);
    // Another player's nick is that player's own writing: plain text, never markup.
    if (_nick) _nick->SetLiteral(data->userNick);
    if (_silverAward) _silverAward->SetLiteral(core::ToStringGrouped(data->silverAward));
    if (_goldAward) _goldAward->SetLiteral(core::ToStringGrouped(data->goldAward));
    // A league number below 1 is the legendary league, where the rating is shown in place of the
    // league: league 0 shows the rating cell, league 7 the league cell.
    const bool legendary = data->leagueNumber < 1;
    if (_ratingCell) _ratingCell->SetActive(legendary);
    if (_leagueCell) _leagueCell->SetActive(!legendary);
    if (legendary && _rating) _rating->SetLiteral(fmt::format("{}", data->rating));
    if (!legendary && _league) _league->SetLiteral(app::L10n("arena_top_window_top_list_league", data->leagueNumber));
    const bool own = data->userId == OwnUserId();
    if (_highlightBg) _highlightBg->SetActive(own);
    if (_defaultBg) _defaultBg->SetActive(!own);
    // The lower bound keeps a place of 0 or -1, which means unranked, from getting the top-three
    // background.
    const bool top3 = data->place >= 1 && data->place <= 3;
    if (_rankBg) _rankBg->SetEnabled(!top3);
    if (_rankBgTop3) _rankBgTop3->SetEnabled(top3);
}

void ArenaTopListItem::OnPointerClick(const PointerEvent&) {
    // A cleared or never filled row has no player to open.
    if (!_topRec) return;
    if (auto* windows = app::AllServices::Find<ui::WindowsManager>())
        windows->OpenWindow(ui::WindowType::UserProfile, account::widgets::UserProfileWindowParameters{_topRec->userId});
}

// --- a list

void Scroll::OnAwake() {
    // A list assigned beforehand is kept; the lookup on the object is only the fallback.
    if (!_scroll) _scroll = Object().Find<ui::ScrollList>();
}

void Scroll::Show() {
    if (!Active()) Object().SetActive(true);
}

void Scroll::RefillScroll(std::vector<UserRankTopRec> items, bool updateScroll) {
    Object().SetActive(true);
    if (!_scroll) return;
    const int count = int(items.size());
    if (_emptyState) _emptyState->SetActive(count == 0);
    // Read before UpdateData brings in the new items, since the old count is what has to be
    // compared. Going from 100 rows to another 100 needs the explicit refill from the top, going
    // from 100 to 40 does not.
    const bool sameCount = _scroll->totalCount == count;
    ui::ScrollListExtensions::UpdateData(*_scroll, std::move(items), false);
    // A new count starts over by itself; the same count only binds the cells again where they are.
    if (updateScroll && sameCount) _scroll->RefillCells(0);
}

void Scroll::ScrollToCell(int index, float speed) {
    if (_scroll) _scroll->ScrollToCell(index, speed);
}

void Scroll::ClearCells() {
    if (_scroll) _scroll->ClearCells();
}

void MyPlaceToggle::OnAwake() {
    // The base class wakes first, then the button gets the player's own avatar, read from the
    // profile once.
    SpriteToggleButton::OnAwake();
    const auto& profile = account::UserProfile::Instance();
    if (_avatar) _avatar->Init(profile.AvatarId.Value(), profile.AvatarFrameId.Value());
}

// --- the window

void ArenaTopWindow::OnAwake() {
    Window::OnAwake();
    // This may be null, so each request checks it before use.
    _gameArenaService = _appService->Find<GameArenaService>();
    if (_myPlaceToggle) {
        _myPlaceToggle->OnActiveChanged.Subscribe(this, &ArenaTopWindow::HandleMyPlaceToggleChanged);
        _myPlaceToggle->SetActive(false);
    }
}

Routine ArenaTopWindow::InitCoroutine(std::any) {
    // No table is requested here; loading starts in OnSeasonTabChanged.
    if (_toggleGroup) _toggleGroup->SetActiveToggle(1);
    co_await NextFrame();
}

SceneObject* ArenaTopWindow::Page(const Scroll* scroll) const {
    // The page is the list's parent object, and its name is what a tab's tag is matched against.
    return scroll ? scroll->Object().Parent() : nullptr;
}

void ArenaTopWindow::OnSeasonTabChanged(ui::ToggleButton& toggle) {
    SceneObject* content = nullptr;
    for (Scroll* scroll : {_currentSeason.Get(), _prevSeason.Get()}) {
        SceneObject* page = Page(scroll);
        // A tab finds its page by name, so renaming the page object without changing the tag
        // leaves the tab without content.
        if (!page || page->name != toggle.tag) continue;
        content = page;
        const bool current = scroll == _currentSeason.Get();
        if (_currentSeasonIcon) _currentSeasonIcon->SetEnabled(current);
        if (_prevSeasonIcon) _prevSeasonIcon->SetEnabled(!current);
        scroll->Show();
        // Only a list without rows is loaded, so coming back to a filled tab keeps its rows and
        // sends nothing.
        if (scroll->TotalCount() == 0) current ? RequestCurrentSeasonTopFromServer() : RequestPrevSeasonTop();
    }
    // If no page matched, content is null: the old page is still hidden and no page is remembered.
    if (_currentTabContent && _currentTabContent.Get() != content) _currentTabContent->SetActive(false);
    _currentTabContent = content;
    if (content) content->SetActive(true);
    if (_currentTab.Get() != &toggle) {
        // The first selection has no earlier tab and stays silent; the sound is for real changes.
        if (_currentTab && _soundService) _soundService->PlaySound(app::SoundId::UiToggleGroupTabChanged);
        _currentTab = &toggle;
    }
}

void ArenaTopWindow::HandleMyPlaceToggleChanged(bool isOn) {
    if (_soundService)
        _soundService->PlaySound(isOn ? app::SoundId::ArenaTopMyPlaceFilterClick
                                      : app::SoundId::ArenaTopMyPlaceFilterOffClick);
    isOn ? RequestMyCurrentSeasonTopFromServer() : RequestCurrentSeasonTopFromServer();
}

// Every answer, and every request that gets none, takes the overlay down again; a refusal leaves the list as it was.
void ArenaTopWindow::RequestCurrentSeasonTopFromServer() {
    // The first good answer is used for as long as the window lives, so switching the toggle back
    // sends no second request.
    if (_currentSeasonUserTopResponseCached) return HandleCurrentSeasonTop(*_currentSeasonUserTopResponseCached);
    if (!_gameArenaService) return;
    _gameArenaService->CurrentSeasonRankTopRequest(
        1, kPlacesPerRequest, ui::WithProgress(this, [this](const CurrentSeasonRankTopResponse* response) {
            // A failed answer returns before the cache is written, so the next attempt asks the
            // server again.
            if (!response || !response->result || response->result->resultCode != ResultCode::OK) return;
            _currentSeasonUserTopResponseCached = *response;
            HandleCurrentSeasonTop(*response);
        }));
}

void ArenaTopWindow::HandleCurrentSeasonTop(const CurrentSeasonRankTopResponse& response) {
    // Remembered for RequestMyCurrentSeasonTopFromServer, which works out its first place from it.
    _currentSeasonUserTopPlace = response.userTopPlace;
    if (_currentSeason)
        UpdateSeasonTop(*_currentSeason, {response.topResc.begin(), response.topResc.end()},
                        _currentSeasonUserOutOfTopPlace.Get(), _currentSeasonUserTopPlace);
}

void ArenaTopWindow::RequestMyCurrentSeasonTopFromServer() {
    // The warning does not stop the request: place -1 gives max(1, -51), so the table is asked for
    // from place 1.
    if (_currentSeasonUserTopPlace < 1)
        LogWarning("Current season user top place invalid: {}, must be > 0", _currentSeasonUserTopPlace);
    if (_currentSeasonMyUserTopResponseCached) return HandleMyCurrentSeasonTop(*_currentSeasonMyUserTopResponseCached);
    // Place 230 starts at 180, and 100 places reach 279, while place 30 would start at -20 and is
    // raised to 1.
    const int startPlace = std::max(1, _currentSeasonUserTopPlace - kPlacesAbovePlayer);
    if (!_gameArenaService) return;
    _gameArenaService->CurrentSeasonRankTopRequest(
        startPlace, kPlacesPerRequest, ui::WithProgress(this, [this](const CurrentSeasonRankTopResponse* response) {
            if (!response || !response->result || response->result->resultCode != ResultCode::OK) return;
            _currentSeasonMyUserTopResponseCached = *response;
            HandleMyCurrentSeasonTop(*response);
        }));
}

void ArenaTopWindow::HandleMyCurrentSeasonTop(const CurrentSeasonRankTopResponse& response) {
    // The -1 keeps the separate row below the list hidden, and the remembered place is left as it
    // was.
    if (_currentSeason)
        UpdateSeasonTop(*_currentSeason, {response.topResc.begin(), response.topResc.end()},
                        _currentSeasonUserOutOfTopPlace.Get(), -1);
}

void ArenaTopWindow::RequestPrevSeasonTop() {
    // The previous season has no cached answer; the rows already in its list are what spares a
    // second request.
    if (!_gameArenaService) return;
    _gameArenaService->PrevSeasonTopRequest(
        ui::WithProgress(this, [this](const protocol::List<UserRankTopRec>* records) {
            // No table at all counts as an empty one.
            if (_prevSeason)
                UpdateSeasonTop(*_prevSeason,
                                records ? std::vector<UserRankTopRec>(records->begin(), records->end())
                                        : std::vector<UserRankTopRec>{},
                                _prevSeasonUserOutOfTopPlace.Get(), -1);
        }));
}

void ArenaTopWindow::UpdateSeasonTop(Scroll& topScroll, const std::vector<UserRankTopRec>& topRecs,
                                     ArenaTopListItem* outOfTopItem, int userTopPlace) {
    const std::int64_t userId = OwnUserId();
    const auto own = std::ranges::find(topRecs, userId, &UserRankTopRec::userId);
    // This is an index into the received records, not a place: in a table that starts at place
    // 180, the player at 230 has index 50.
    const int ownIndex = own == topRecs.end() ? -1 : int(own - topRecs.begin());
    // The extra row needs a known place that is not in the list: place 250 beside places 1 to 100
    // shows it, place 40 or -1 hides it.
    if (outOfTopItem) outOfTopItem->Object().SetActive(userTopPlace > 0 && ownIndex < 0);
    // The layout is rebuilt after the extra row is switched and before the list is filled, as that
    // row can change the room left for the list.
    RebuildLayout(Object());
    topScroll.RefillScroll(topRecs, true);
    if (ownIndex < 0) {
        if (!outOfTopItem) return;
        const auto& profile = account::UserProfile::Instance();
        // The player is not among the records, so the row is put together from the profile and the
        // place passed in. Init copies the record, so a local is enough.
        const UserRankTopRec record{.place = userTopPlace,
                                    .userId = userId,
                                    .userNick = profile.Nickname.Value(),
                                    .leagueNumber = profile.UserRank.LeagueNumber.Value(),
                                    .rating = profile.UserRank.LeagueRating.Value(),
                                    .userAvatarId = profile.AvatarId.Value(),
                                    .userAvatarFrameId = profile.AvatarFrameId.Value()};
        outOfTopItem->Init(&record);
    } else {
        // This has to follow RefillScroll, which can send the list back to its first row.
        topScroll.ScrollToCell(ownIndex, 0);
    }
}

}  // namespace mg::modes
