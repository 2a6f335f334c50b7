#include "flow/services/news_ui_micro_service.hpp"

#include "app/settings/game_persistent_properties.hpp"
#include "modes/news/news_service.hpp"
#include "modes/news/windows/news_windows.hpp"
#include "protocol/codec/container.hpp"

namespace mg::flow {

using Self = NewsUiMicroService;
namespace news = protocol::news;

void Self::SubscribeToEvents() {
    if (!_appService) return;
    _newsService = _appService->Find<modes::NewsService>();
    if (!_newsService) return;
    _newsService->OnNewsAdded.Subscribe(this, &Self::HandleNewsAdded);
    _newsService->OnNewsListChanged.Subscribe(this, &Self::HandleNewsListChanged);
}

bool Self::IsUnreadPopupNews(const news::NewsInfo* newsInfo) {
    return newsInfo && newsInfo->isUnreaded && newsInfo->isPopup;
}

void Self::HandleNewsAdded(const news::NewsInfo& newsInfo) {
    CheckNewsInfoIsUnreadPopupAndShowIt(newsInfo);
}

// One page is asked for at a time, in list order; the answer walks the list again for the next.
void Self::HandleNewsListChanged() {
    if (!_newsService) return;
    const std::vector<news::NewsInfo> list = _newsService->NewsList();
    for (const news::NewsInfo& newsInfo : list) {
        if (CheckNewsInfoIsUnreadPopupAndShowIt(newsInfo)) return;
    }
}

bool Self::CheckNewsInfoIsUnreadPopupAndShowIt(const news::NewsInfo& newsInfo) {
    if (_asking || !IsUnreadPopupNews(&newsInfo) || _handled.contains(newsInfo.id)) return false;
    // A new player's first login gives way to the trailer, and this scene with its windows goes before any shows. A
    // page fetched now would count as read and never be seen: the scene after the trailer asks for it.
    if (app::Settings().ShowTrailer.GetValue()) return false;
    ShowPopupNews(newsInfo);
    return true;
}

void Self::ShowPopupNews(const news::NewsInfo& newsInfo) {
    _asking = true;
    const int id = newsInfo.id;
    // A page answered from the cache calls back before this returns.
    _newsService->NewsInfoRequest(
        id, Bound(this, [this, id](const news::NewsInfoResponse& response) { OnAnswer(id, response); }), false,
        Bound(this, [this](net::RequestErrorType) {
            // Busy, unsent or unanswered: the page is not handled, and the next change of the list tries again.
            _asking = false;
        }));
}

void Self::OnAnswer(int newsId, const news::NewsInfoResponse& response) {
    _asking = false;
    _handled.insert(newsId);
    if (protocol::IsOk(response) && response.newsInfo) {
        _windowsManager.OpenWindowOnStart(ui::WindowType::NewsWindow, modes::NewsWindowParameters(*response.newsInfo));
    }
    // Its being marked read walked the list while this waited; walk it now for the next.
    HandleNewsListChanged();
}

}  // namespace mg::flow
