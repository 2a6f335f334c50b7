// How the news reach the player: the lobby's button with the count of unread pages, the list of pages, and the window
// that shows one page.
#pragma once

#include <optional>
#include <string>

#include "engine/widgets/scroll_view.hpp"
#include "modes/news/news_service.hpp"
#include "ui/kit/lists/scroll_list.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::app {
class ThemeSwitcher;
}

namespace mg::modes::html {
class HtmlUiNodeLayoutBuilder;
}

namespace mg::modes {

// On the lobby's news button.
class NewsButton : public Component {
private:
    void OnAwake() override;
    void RefreshBadge();

    Handle<SceneObject> _unreadNewsCount;  // the badge, with its count in a Text below it
    NewsService* _newsService = nullptr;
};

// What a list's cells tell of a press, to the nearest of their parents that listens.
template <class T>
struct ILoopScrollItemClickHandler {
    virtual ~ILoopScrollItemClickHandler() = default;
    virtual void OnLoopScrollItemClicked(const T& clickedItem) = 0;
};

class NewsListWindow : public ui::Window, public ILoopScrollItemClickHandler<news::NewsInfo> {
public:
    void OnLoopScrollItemClicked(const news::NewsInfo& clickedItem) override;

protected:
    Routine InitCoroutine(std::any parameters) override;

private:
    void Fill();

    Handle<ui::ScrollList> _loopScrollRect;
    Handle<SceneObject> _frame;
    Handle<SceneObject> _emptyState;
    Handle<SceneObject> _loadingState;
    NewsService* _newsService = nullptr;
};

// One row of the list.
class NewsListItem : public Component, public ui::IScrollItem {
public:
    void ScrollCellContent(const std::any& item) override;
    void OnClick();

private:
    void UpdateLook();

    Handle<Text> _title;
    Handle<Text> _createdTimeLabel;
    Handle<app::ThemeSwitcher> _themeSwitcher;
    std::optional<news::NewsInfo> _newsInfo;
};

struct NewsWindowParameters {
    NewsWindowParameters() = default;
    explicit NewsWindowParameters(const news::NewsInfo& item)
        : NewsTitle(item.header), NewsHtmlBody(item.body), NewsInfo(item) {}

    std::string NewsTitle;
    std::string NewsHtmlBody;
    std::optional<news::NewsInfo> NewsInfo;
};

class NewsWindow : public ui::WindowWithParams<NewsWindowParameters> {
public:
    // Pages for developers to look at: a short one with every kind of node, and a long one of 200 nodes.
    static NewsWindowParameters CreateFakeParams();
    static NewsWindowParameters CreateTestFakeParams();

    bool CreateBackgroundSnapshot() const override { return true; }
    void OnRefreshNewsInfoButtonPressed();

private:
    Routine InitCoroutine(WindowParameters parameters) override;
    void Present(const WindowParameters& parameters);

    Handle<Text> _title;
    Handle<html::HtmlUiNodeLayoutBuilder> _layoutBuilder;
    Handle<ScrollView> _scroll;
    std::optional<news::NewsInfo> _newsInfo;
};

// The date on which a page was written, in the player's language.
std::string NewsDate(std::int64_t createTime);

}  // namespace mg::modes
