#include "modes/news/news_service.hpp"

#include <algorithm>

#include "core/logging/logger.hpp"
#include "engine/device/log.hpp"
#include "protocol/codec/proto_helper.hpp"

namespace mg::modes {

NewsService::NewsService(net::AppService& appService) : BaseService(appService, Name) {}

void NewsService::InitServiceData() {
    // Whatever the answer says, the list that it holds is all there is.
    const auto loaded = [this](const news::NewsListResponse& response) {
        if (!protocol::IsOk(response))
            LogWarning("The news list was refused: {}", response.result ? response.result->resultMsg : "no result");
        // A login again on the same connection starts the list over, rather than listing every page twice.
        _newsList.assign(response.newsList.begin(), response.newsList.end());
        OnNewsListChanged.Raise();
        BaseService::InitServiceData();
    };
    // A list too large to read is no fault of the connection, and the game does without it as without a refused one.
    const auto failed = [this, loaded](net::RequestErrorType error) {
        if (error != net::RequestErrorType::ANSWER_TOO_LARGE) return;
        loaded(news::NewsListResponse{});
        OnNewsListTooLarge.Raise();
    };
    NewsListRequest(0, NewsRequestLimit, loaded, failed);
}

int NewsService::UnreadCount() const {
    return int(std::ranges::count_if(_newsList, &news::NewsInfo::isUnreaded));
}

void NewsService::NewsListRequest(int offset, int limit, net::Callback<news::NewsListResponse> callback,
                                  net::ErrorCallback failed) {
    Request(news::NewsListRequest{.offset = offset, .limit = limit}, std::move(callback), std::move(failed));
}

void NewsService::NewsInfoRequest(int newsId, net::Callback<news::NewsInfoResponse> callback, bool force,
                                  net::ErrorCallback failed) {
    const std::string key = std::to_string(newsId);
    if (!force && RequestFromCache<news::NewsInfoResponse>(key, callback)) return;
    Request(
        news::NewsInfoRequest{.newsId = newsId},
        [this, key, newsId, callback](const news::NewsInfoResponse& response) {
            PutResponseToCache(key, response);
            if (protocol::IsOk(response)) MarkNewsAsRead(newsId);
            callback(response);
        },
        std::move(failed));
}

void NewsService::MarkNewsAsRead(int newsId) {
    if (const auto item = std::ranges::find(_newsList, newsId, &news::NewsInfo::id); item != _newsList.end())
        item->isUnreaded = false;
    OnNewsListChanged.Raise();
}

bool NewsService::HandleServerMessage(const news::NewsMessage& message) {
    // A push goes first, and a container that holds one is taken as the push alone.
    if (message.newsAddedNotify) {
        HandleNewsAdded(*message.newsAddedNotify);
        return true;
    }
    if (message.newsHidedNotify) {
        HandleNewsHidden(*message.newsHidedNotify);
        return true;
    }
    return BaseService::HandleServerMessage(message);
}

// A pinned item goes first; any other after the last that is pinned or unread.
void NewsService::HandleNewsAdded(const news::NewsAddedNotify& notify) {
    if (!notify.news) {
        LogWarning("A news item was announced without its record; it is left out");
        return;
    }
    const news::NewsInfo& item = *notify.news;
    auto at = _newsList.begin();
    if (!item.isPinned) {
        const auto last = std::ranges::find_if(_newsList.rbegin(), _newsList.rend(), [](const news::NewsInfo& listed) {
            return listed.isPinned || listed.isUnreaded;
        });
        at = last.base();
    }
    const news::NewsInfo inserted = *_newsList.insert(at, item);
    OnNewsAdded.Raise(inserted);
}

void NewsService::HandleNewsHidden(const news::NewsHidedNotify& notify) {
    const auto item = std::ranges::find(_newsList, notify.newsId, &news::NewsInfo::id);
    if (item == _newsList.end()) return;
    const news::NewsInfo removed = *item;
    _newsList.erase(item);
    OnNewsHidden.Raise(removed);
}

}  // namespace mg::modes
