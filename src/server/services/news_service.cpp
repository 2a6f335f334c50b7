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

bool IsUnread(Call& call, const NewsPage& page) {
    return !call.Me().newsRead.contains(page.id);
}

bool MayPopUp(const Call& call, const NewsPage& page) {
    return page.popup && call.switches.news.popups;
}

// The list marks only the login's one page as opening by itself; a page pushed while the player looks on opens as it
// is marked.
NewsInfo Record(Call& call, const NewsPage& page, bool withBody, bool pops) {
    const std::string& locale = call.Me().locale;
    return {.id = page.id,
            .header = page.header.In(locale),
            .body = withBody ? page.body.In(locale) : std::string(),
            .createTime = UnixMillis(call.now - std::chrono::days(page.daysAgo)),
            .isPinned = page.pinned,
            .isUnreaded = IsUnread(call, page),
            .isPopup = pops};
}

// The page that the login lets open by itself, while none has: the first unread one that may.
const NewsPage* PageThatOpens(Call& call) {
    if (!call.Me().action.pageMayOpen) return nullptr;
    const auto& pages = call.content.news.pages;
    const auto first = std::ranges::find_if(
        pages, [&](const NewsPage& page) { return IsListed(call, page) && MayPopUp(call, page) && IsUnread(call, page); });
    return first == pages.end() ? nullptr : &*first;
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
    const NewsPage* opens = PageThatOpens(call);
    for (const NewsPage& page : call.content.news.pages) {
        if (!IsListed(call, page) || skip-- > 0) continue;
        if (int(answer.newsList.size()) == limit) break;
        answer.newsList.push_back(Record(call, page, false, &page == opens));
    }
    return answer;
}

NewsInfoResponse Page(Call& call, const NewsInfoRequest& request) {
    const NewsPage& page = Listed(call, request.newsId);
    const bool opens = &page == PageThatOpens(call);
    NewsInfoResponse answer{.newsInfo = Record(call, page, true, opens)};
    call.Me().newsRead.insert(page.id);
    if (opens) call.Me().action.pageMayOpen = false;
    return answer;
}

// A returning player has the season's result, the bonuses and the offers to go through first: one page is enough.
void LetAPageOpen(Call& call, Time) {
    if (!call.session.isResumed) call.Me().action.pageMayOpen = true;
}

}  // namespace

bool NewsPageOpens(Call& call) {
    return PageThatOpens(call) != nullptr;
}

void PublishNews(Call& call, int id) {
    const NewsPage* page = call.content.news.Find(id);
    if (!page) throw Refusal(ResultCode::NEWS_NOT_FOUND, std::string(news_texts::kNoSuchNews));
    call.Send(NewsAddedNotify{.news = Record(call, *page, false, MayPopUp(call, *page))});
}

void HideNews(Call& call, int id) {
    call.Send(NewsHidedNotify{.newsId = id});
}

void AddNewsService(Routes& routes) {
    routes.Serve<NewsMessage>("news");
    routes.doormen.push_back(LetAPageOpen);
    routes.Add(ListNews);
    routes.Add(Page);
}

}  // namespace mg::server
