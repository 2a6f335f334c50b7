/*
 * Fills the challenge's top window: the list of records, the player's own record and the sign for
 * an empty top. Init connects the list to an empty data source and sends the request; HandleTop
 * then turns the answer into rows and the player's panel. Completion is reported after that, on
 * failure too, and lets the opening coroutine finish. A click on a row opens that user's profile,
 * and a button scrolls the list to the player's own place.
 */
#include "challenge/ui/top/challenge_top_window.hpp"

#include <algorithm>

#include "account/profile/user_profile.hpp"
#include "account/widgets/user_info.hpp"
#include "challenge/net/service/challenge_micro_services.hpp"
#include "challenge/net/service/challenge_network_service.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"
#include "ui/kit/avatars.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::challenge {
namespace {

using ResultCode = protocol::challenge::OperationResult::ResultCode;

std::int64_t OwnUserId() {
    return account::UserProfile::Instance().UserId.Value();
}

}  // namespace

MG_COMPONENT(ChallengeTopList, Component, scrollList, _itemPrefab);
MG_COMPONENT(ChallengeTopRecordPresenter, Component, _rank, _nick, _difficulty, _checkpoint, _avatar, _themeSwitcher);
MG_COMPONENT(ChallengeTopRecordScrollItem, Component, _challengeTopRecordPresenter, ReportClick);
MG_COMPONENT(ChallengeHumanInfo, Component, _presenter, _notPlayedChallengeAvatar, _themeSwitcher);
MG_COMPONENT(ChallengeTopWindow, ui::Window, _challengeTopList, _challengeHumanInfo, _emptyState,
             OnShowHumanPlaceInTopButtonPressed);

// --- the list

std::shared_ptr<ChallengeTopRecordDataProvider> ChallengeTopListDataSource::CreateItem(
    const UserChallengeProgressTopRec& record) {
    auto item = std::make_shared<ChallengeTopRecordDataProvider>();
    item->data = record;
    return item;
}

// Replaces the whole list. The records are stored before the event is raised, so whoever redraws
// on it reads the new ones.
void ChallengeTopListDataSource::SetItems(std::vector<UserChallengeProgressTopRec> records) {
    _records = std::move(records);
    OnItemsDataChanged.Raise();
}

void ChallengeTopList::Construct(std::shared_ptr<ChallengeTopListDataSource> source) {
    BaseScrollItemsList::Construct(std::move(source), {}, {}, &ChallengeTopList::MatchExistingItemData, _itemPrefab);
}

// --- a row

void ChallengeTopRecordPresenter::Init(const UserChallengeProgressTopRec& record) {
    if (_rank) _rank->SetLiteral(fmt::format("{}", record.place));
    // Another player's nick is that player's own writing: plain text, never markup.
    if (_nick) _nick->SetLiteral(record.userNick);
    if (_difficulty) _difficulty->SetLiteral(fmt::format("{}", record.difficult));
    if (_checkpoint) _checkpoint->SetLiteral(fmt::format("{}", record.checkpoint));
    if (_avatar) _avatar->Init(record.userAvatarId, record.userAvatarFrameId);
    _ownUserId = OwnUserId();
    // Exactly one place theme is chosen, and places from 4 on share RegularPlace. The player's own
    // row gets HumanRec on top of it: the player in second place has both SecondPlace and
    // HumanRec.
    const ThemesList place = record.place == 1   ? ThemesList::FirstPlace
                             : record.place == 2 ? ThemesList::SecondPlace
                             : record.place == 3 ? ThemesList::ThirdPlace
                                                 : ThemesList::RegularPlace;
    _themes.AddTheme(place).AddThemeWhen(record.userId == _ownUserId, ThemesList::HumanRec);
    if (_themeSwitcher) _themeSwitcher->ApplyTheme(_themes.Build());
}

void ChallengeTopRecordScrollItem::Show(ChallengeTopRecordDataProvider& item) {
    if (_challengeTopRecordPresenter) _challengeTopRecordPresenter->Init(item.data);
}

// --- the player's own record

void ChallengeHumanInfo::Init(std::optional<UserChallengeProgressTopRec> humanTopRec, bool isInTopList) {
    _humanTopRec = std::move(humanTopRec);
    _isInTopList = isInTopList;
    // A record brings its own avatar to the presenter. Without one, the avatar and its frame come
    // from the local profile.
    if (_humanTopRec) {
        if (_presenter) _presenter->Init(*_humanTopRec);
    } else if (_notPlayedChallengeAvatar) {
        const auto& profile = account::UserProfile::Instance();
        _notPlayedChallengeAvatar->Init(profile.AvatarId.Value(), profile.AvatarFrameId.Value());
    }
    UpdateVisuals();
}

void ChallengeHumanInfo::UpdateVisuals() {
    if (!_themeSwitcher) return;
    app::ThemeListBuilder themes;
    // Played or not played is an either-or choice, while InTopList is added independently, since a
    // player may have a record and still not be among the rows received.
    themes.AddTheme(IsHumanPlayedChallenge(), ThemesList::PlayedChallenge, ThemesList::NotPlayedChallenge)
        .AddThemeWhen(_isInTopList, ThemesList::InTopList);
    _themeSwitcher->ApplyTheme(themes.Build());
}

// --- the window

Routine ChallengeTopWindow::InitCoroutine(std::any) {
    // Without a service, Init completes before it returns, so the completion can come before the
    // wait on it begins.
    Pending<> completed;
    Init(completed);
    co_await completed.Arrival();
}

void ChallengeTopWindow::Init(std::function<void()> onComplete) {
    // The user id and the data source are set before the request goes out, because HandleTop
    // compares rows with the one and fills the other.
    _ownUserId = OwnUserId();
    _dataSource = std::make_shared<ChallengeTopListDataSource>();
    if (_challengeTopList) {
        _challengeTopList->Construct(_dataSource);
        // Leaves the list blank until an answer brings its rows.
        if (_challengeTopList->scrollList) _challengeTopList->scrollList->ClearCells();
    }
    RequestTop(std::move(onComplete));
    if (_challengeTopList) _challengeTopList->OnItemClick.Subscribe(this, &ChallengeTopWindow::HandleTopItemClick);
}

// The window opens however the request ends; only an accepted answer fills it. The answer may come after the window
// has gone, and is then dropped.
void ChallengeTopWindow::RequestTop(std::function<void()> onComplete) {
    auto* service = ChallengeService();
    auto* top = service && service->ChallengeState() ? service->GetMicroService<ChallengeTopMicroService>() : nullptr;
    // No service, no challenge state or no top service is handled like a failed request: the empty
    // state shows and completion is reported at once, so the window still opens.
    if (!top) {
        HandleTop(nullptr);
        return onComplete();
    }
    top->RequestTop(Bound(this, [this, onComplete](const UserChallengeProgressTopResponse* response) {
        // The window is filled before completion is reported, so the opening coroutine goes on
        // with the rows already set.
        HandleTop(response);
        onComplete();
    }));
}

void ChallengeTopWindow::HandleTop(const UserChallengeProgressTopResponse* response) {
    // A null response, a response without a result and any code other than OK all count as
    // failure. They switch the empty state on and leave the list and the player's panel as they
    // were. An accepted but empty top also shows the empty state, yet goes on to fill the player's
    // panel.
    const bool ok = response && response->result && response->result->resultCode == ResultCode::OK;
    if (_emptyState) _emptyState->SetActive(!ok || response->topResc.empty());
    if (!ok) return;
    std::vector<UserChallengeProgressTopRec> records(response->topResc.begin(), response->topResc.end());
    // Must come before SetItems, which moves the records away.
    const bool inTopList = std::ranges::any_of(records, [&](auto& record) { return record.userId == _ownUserId; });
    _dataSource->SetItems(std::move(records));
    if (!_challengeHumanInfo) return;
    std::optional<UserChallengeProgressTopRec> own;
    // The record is copied out of the response, so the panel keeps its own and does not rely on
    // the response staying alive.
    if (response->userTopRec) own = *response->userTopRec;
    _challengeHumanInfo->Init(std::move(own), inTopList);
}

void ChallengeTopWindow::HandleTopItemClick(const std::shared_ptr<ChallengeTopRecordDataProvider>& item) {
    if (item && _windowsManager)
        _windowsManager->OpenWindow(ui::WindowType::UserProfile,
                                    account::widgets::UserProfileWindowParameters{item->data.userId});
}

void ChallengeTopWindow::OnShowHumanPlaceInTopButtonPressed() {
    const auto* own = _challengeHumanInfo ? &_challengeHumanInfo->HumanTopRec() : nullptr;
    // Two separate absences are tested here: no panel at all, and a panel whose player has no
    // record. In both cases the button does nothing.
    if (!own || !*own || !_challengeTopList) return;
    // Places count from 1 and cells from 0, so place 1 scrolls to cell 0 and place 5 to cell 4.
    // This relies on the rows being in order of place, starting with the first.
    _challengeTopList->ScrollToCell((*own)->place - 1, 0);
}

}  // namespace mg::challenge
