// The game's news pages. The list names them, and a page is sent whole when it is asked for, which counts it as read.
#include "server/services/news_service.hpp"

#include <algorithm>
#include <chrono>

#include "protocol/account/news.hpp"
#include "server/frame/routes.hpp"
#include "server/services/services.hpp"

namespace mg::server {
namespace {

using namespace protocol::news;

constexpr int kLongestList = 100;

bool IsListed(const Call& call, const NewsPage& page) {
    const NewsSwitches& switches = call.switches.news;
    return (!page.later || switches.published.contains(page.id)) && !switches.hidden.contains(page.id);
}

NewsInfo Record(Call& call, const NewsPage& page, bool withBody) {
    const std::string& locale = call.Me().locale;
    return {.id = page.id,
            .header = page.header.In(locale),
            .body = withBody ? page.body.In(locale) : std::string(),
            .createTime = UnixMillis(call.now - std::chrono::days(page.daysAgo)),
            .isPinned = page.pinned,
            .isUnreaded = !call.Me().newsRead.contains(page.id),
            .isPopup = page.popup && call.switches.news.popups};
}

const NewsPage& Listed(Call& call, int id) {
    const NewsPage* page = call.content.news.Find(id);
    if (!page || !IsListed(call, *page))
        throw Refusal(ResultCode::NEWS_NOT_FOUND, std::string(news_texts::kNoSuchNews));
    return *page;
}

NewsListResponse ListNews(Call& call, const NewsListRequest& request) {
    NewsListResponse answer;
    const int limit = std::clamp(request.limit, 0, kLongestList);
    int skip = std::max(request.offset, 0);
    for (const NewsPage& page : call.content.news.pages) {
        if (!IsListed(call, page) || skip-- > 0) continue;
        if (int(answer.newsList.size()) == limit) break;
        answer.newsList.push_back(Record(call, page, false));
    }
    return answer;
}

NewsInfoResponse Page(Call& call, const NewsInfoRequest& request) {
    const NewsPage& page = Listed(call, request.newsId);
    NewsInfoResponse answer{.newsInfo = Record(call, page, true)};
    call.Me().newsRead.insert(page.id);
    return answer;
}

}  // namespace

void PublishNews(Call& call, int id) {
    const NewsPage* page = call.content.news.Find(id);
    if (!page) throw Refusal(ResultCode::NEWS_NOT_FOUND, std::string(news_texts::kNoSuchNews));
    call.Send(NewsAddedNotify{.news = Record(call, *page, false)});
}

void HideNews(Call& call, int id) {
    call.Send(NewsHidedNotify{.newsId = id});
}

void AddNewsService(Routes& routes) {
    routes.Serve<NewsMessage>("news");
    routes.Add(ListNews);
    routes.Add(Page);
}

}  // namespace mg::server
