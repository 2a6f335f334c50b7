/*
 * Connects the news service to the lobby badge, the list of pages and the window of a single page.
 * The badge and the list draw themselves once from the service's current list and again on its
 * events. A click on a row travels up to the list window, which requests the page and opens the
 * page window with a copy of it. That window builds its content through Present, both on opening
 * and after a forced reload.
 */
#include "modes/news/windows/news_windows.hpp"

#include <fmt/format.h>
#include <chrono>

#include "app/localization/l10n.hpp"
#include "app/themes/theme_switcher.hpp"
#include "core/scene/transform_ext.hpp"
#include "core/server_time.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/text.hpp"
#include "modes/news/html/html_ui_nodes.hpp"
#include "net/hub/app_service.hpp"
#include "protocol/codec/container.hpp"
#include "ui/windows/progress.hpp"
#include "ui/windows/refusal.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::modes {
namespace {

// Null when there is no current hub or when it has no news service, so callers check the result
// before using it.
NewsService* FindNewsService() {
    auto* hub = net::AppService::FindCurrent();
    return hub ? hub->Find<NewsService>() : nullptr;
}

// Only an answer that holds the page can show it; any other leaves what is shown as it is.
const news::NewsInfo* ShownPage(const news::NewsInfoResponse& response) {
    // The pointer leads into the response and is good only as long as that lives; callers copy the
    // page into window parameters within the callback.
    return protocol::IsOk(response) && response.newsInfo ? &*response.newsInfo : nullptr;
}

}  // namespace

MG_COMPONENT(NewsButton, Component, _unreadNewsCount);
MG_COMPONENT(NewsListWindow, ui::Window, _loopScrollRect, _frame, _emptyState, _loadingState);
MG_COMPONENT(NewsListItem, Component, _title, _createdTimeLabel, _themeSwitcher, OnClick);
MG_COMPONENT(NewsWindow, ui::Window, _title, _layoutBuilder, _scroll, OnRefreshNewsInfoButtonPressed);

std::string NewsDate(std::int64_t createTime) {
    // Floor goes to the start of the day for times before 1970 as well, where plain truncation
    // would give the day after. For 5 March 2024 the localized pattern receives "05", "03" and
    // "2024" and decides their order.
    const auto day = std::chrono::floor<std::chrono::days>(core::JavaMillisToDateTime(createTime));
    const std::chrono::year_month_day date{day};
    return app::L10n("news_list_item_date", fmt::format("{:02}", unsigned(date.day())),
                     fmt::format("{:02}", unsigned(date.month())), fmt::format("{}", int(date.year())));
}

void NewsButton::OnAwake() {
    _newsService = FindNewsService();
    if (_newsService) {
        _newsService->OnNewsListChanged.Subscribe(this, [this] { RefreshBadge(); });
        // Pushes that add or hide an item raise only their own events, not OnNewsListChanged, so
        // all three are needed to keep the count right.
        _newsService->OnNewsAdded.Subscribe(this, [this](const news::NewsInfo&) { RefreshBadge(); });
        _newsService->OnNewsHidden.Subscribe(this, [this](const news::NewsInfo&) { RefreshBadge(); });
    }
    // Shows what the service already holds, as no event will repeat a list that came before the
    // subscription. Without a service this hides the badge.
    RefreshBadge();
}

void NewsButton::RefreshBadge() {
    const int count = _newsService ? _newsService->UnreadCount() : 0;
    _unreadNewsCount->SetActive(count != 0);
    // Inactive objects are searched too, because the line above may just have switched the badge
    // off.
    if (auto* label = _unreadNewsCount->FindInChildren<Text>(Inactive::Include))
        label->SetLiteral(fmt::format("{}", count));
}

Routine NewsListWindow::InitCoroutine(std::any) {
    _newsService = FindNewsService();
    _loopScrollRect->ClearCells();
    Fill();
    if (_newsService) {
        _newsService->OnNewsListChanged.Subscribe(this, [this] { Fill(); });
        _newsService->OnNewsAdded.Subscribe(this, [this](const news::NewsInfo&) { Fill(); });
        _newsService->OnNewsHidden.Subscribe(this, [this](const news::NewsInfo&) { Fill(); });
    }
    co_await NextFrame();
}

// Redraws the whole list from a fresh copy of the service's items. Listed items hide both state
// objects; an empty list shows either the loading or the empty state, never both, and a missing
// service counts as loading.
void NewsListWindow::Fill() {
    std::vector<news::NewsInfo> items;
    if (_newsService) items = _newsService->NewsList();
    const bool loading = !_newsService || !_newsService->IsServiceDataInited();
    _loadingState->SetActive(loading && items.empty());
    _emptyState->SetActive(!loading && items.empty());
    // The items are moved away here, so both states have to be worked out before this.
    ui::ScrollListExtensions::UpdateData(*_loopScrollRect, std::move(items));
}

void NewsListWindow::OnLoopScrollItemClicked(const news::NewsInfo& clickedItem) {
    // Only the id is taken from the clicked item, and the callback holds no reference to it: a
    // page newly delivered is marked read first, which refills the list and may change the row
    // that owns the item. As the request is not forced, a page answered before comes from the
    // cache.
    if (!_newsService) return;
    // The overlay goes with the callback, also when the request fails and drops it.
    _newsService->NewsInfoRequest(
        clickedItem.id, ui::WithProgress(this, [this](const news::NewsInfoResponse& response) {
            const auto* page = ShownPage(response);
            if (!page) return;
            // A page is as tall as it needs, so the list's frame stands aside while one lies over it, and nothing of
            // it, as its close button, shows beside the page's own; it is gone before the page takes its picture.
            _windowsManager->OpenWindow(
                ui::WindowType::NewsWindow, NewsWindowParameters(*page), [this](ui::Window* opened) {
                    // The frame is hidden only once a window is really there, since its
                    // destruction is what brings the frame back.
                    if (!opened || !_frame) return;
                    _frame->SetActive(false);
                    opened->OnWindowDestroyed.Subscribe(this, [this](ui::Window&) {
                        if (_frame) _frame->SetActive(true);
                    });
                });
        }));
}

void NewsListItem::ScrollCellContent(const std::any& item) {
    // The pointer form of any_cast gives null for another type instead of throwing. The row then
    // holds no item: its look stays as it was and clicks on it do nothing.
    const auto* info = std::any_cast<news::NewsInfo>(&item);
    _newsInfo = info ? std::optional(*info) : std::nullopt;
    UpdateLook();
}

void NewsListItem::UpdateLook() {
    if (!_newsInfo) return;
    // Two independent choices, applied together: a pinned page that was opened gets "pinned" and
    // "read".
    _themeSwitcher->ApplyTheme(
        app::ThemeSwitcher::Ids{_newsInfo->isPinned ? "pinned" : "normal", _newsInfo->isUnreaded ? "unread" : "read"});
    _title->SetLiteral(_newsInfo->header);
    _createdTimeLabel->SetLiteral(NewsDate(_newsInfo->createTime));
}

void NewsListItem::OnClick() {
    if (!_newsInfo) return;
    // The handler is found by its interface, so a row works below any parent that implements it
    // for news items.
    if (auto* handler = Object().FindInParents<ILoopScrollItemClickHandler<news::NewsInfo>>())
        handler->OnLoopScrollItemClicked(*_newsInfo);
}

NewsWindowParameters NewsWindow::CreateFakeParams() {
    news::NewsInfo page{.id = 1, .header = "The lantern fair opens in the marsh tonight"};
    // In a raw string the \n stays a backslash and an n, the escaped form that Present passes
    // through core::UnEscape.
    page.body = R"(<text><b>Three nights of lights</b>\nEvery won battle pays double silver.</text>)"
                R"(<image name="feature_arena"/><server-image id="901" width="1216" height="424"/>)"
                R"(<avatar id="3" frameId="2"/><text>Old Bracken lights the first lantern at dusk.</text>)";
    return NewsWindowParameters(page);
}

NewsWindowParameters NewsWindow::CreateTestFakeParams() {
    news::NewsInfo page{.id = 2, .header = "The lantern festival"};
    // Four elements in each of 50 parts make 200 nodes, which just meets the builder's default
    // limit without being cut. The ids cycle: part 7 has picture 904, avatar 1 and frame 3.
    for (int part = 0; part < 50; ++part) {
        page.body += fmt::format(
            "<text><b>Part {}</b>\\nEvery won battle in the marsh pays <color=#f0c35a>double</color> silver for "
            "three days, and the lanterns stay lit all night.</text>",
            part);
        page.body += "<image name=\"feature_arena\"/>";
        page.body += fmt::format("<server-image id=\"{}\" width=\"608\" height=\"212\"/>", 901 + part % 4);
        page.body += fmt::format("<avatar id=\"{}\" frameId=\"{}\"/>", part % 6, part % 4);
    }
    return NewsWindowParameters(page);
}

Routine NewsWindow::InitCoroutine(WindowParameters parameters) {
    Present(parameters);
    co_await NextFrame();
}

void NewsWindow::Present(const WindowParameters& parameters) {
    // The swap frees the body's memory, which clear() need not do. The markup built below is the
    // separate copy in NewsHtmlBody, so it is still whole.
    _newsInfo = parameters.NewsInfo;
    // Only the page's id is asked for again; its body, which may be long, is let go once it is built.
    if (_newsInfo) std::string().swap(_newsInfo->body);
    _title->SetLiteral(parameters.NewsTitle);
    _layoutBuilder->Build(core::UnEscape(parameters.NewsHtmlBody));
    // Comes after Build, so that the position applies to the new content and not to the page it
    // replaces.
    if (_scroll) _scroll->SetNormalizedPosition(1, 1);
}

void NewsWindow::OnRefreshNewsInfoButtonPressed() {
    auto* newsService = FindNewsService();
    if (!_newsInfo || !newsService) return;
    // The page is built again from what came, from its top, and a toast says how it went.
    const auto reloaded = [this](const news::NewsInfoResponse& response) {
        // An answer without a page leaves the old one standing and only shows a toast: the
        // refusal's own text, or the general failure text if that is empty.
        if (const auto* page = ShownPage(response)) {
            Present(NewsWindowParameters(*page));
            return _windowsManager->ShowToast(app::L10n("news_page_reloaded"));
        }
        const std::string refusal = ui::RefusalText(response);
        _windowsManager->ShowToast(refusal.empty() ? app::L10n("news_page_reload_failed") : refusal);
    };
    // Forced, because the cache would otherwise hand back the answer already received for this id.
    newsService->NewsInfoRequest(_newsInfo->id, ui::WithProgress(this, reloaded), true);
}

}  // namespace mg::modes
