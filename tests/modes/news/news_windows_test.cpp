#include "modes/news/windows/news_windows.hpp"

#include "account/account_test.hpp"
#include "app/startup/scene_loading_manager.hpp"
#include "app/themes/theme_switcher.hpp"
#include "core/scene/transform_ext.hpp"
#include "engine/text/text.hpp"
#include "modes/news/html/html_ui_nodes.hpp"
#include "modes/news/news_service.hpp"
#include "ui/kit/server_image.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::modes {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The game logged in on its own server, whose news are those of assets/server/news.json.
class NewsWindowsTest : public account::AccountTest {
protected:
    // The commands arrange the server before the login.
    explicit NewsWindowsTest(std::string_view arrange = "") {
        if (!arrange.empty()) Do(arrange);
        Enter();
    }

    static NewsService& Service() { return net::Service<NewsService>(); }
    static ui::WindowsManager& Windows() { return ui::WindowsManager::Current(); }
    static NewsWindow* PageWindow() { return World::Current().Find<NewsWindow>(); }
    static std::string Title() { return The<Text>("NewsWindow/Ribbon/Title").text; }
    // Also while a window covers the lobby.
    static std::string Badge() {
        const SceneObject* unread = core::Find(The<NewsButton>().Object(), "Unread", true);
        return unread->Active() ? unread->FindInChildren<Text>(Inactive::Include)->text : "";
    }
    int Fetched() { return int(Heard("NewsInfoRequest").size()); }
};

TEST_F(NewsWindowsTest, OpeningAPageFromTheListFetchesItOnceAndTheBadgeCountsWhatIsLeftUnread) {
    EXPECT_EQ(Badge(), "4");
    Do("tap LobbyWindow/News\nawait-window NewsListWindow\nwait 0.5");
    EXPECT_EQ(The<Text>("NewsListWindow/Cells/Title").text, "The Lantern Season opens");  // the pinned one first
    const auto& first = The<NewsListItem>("NewsListWindow/Cells");
    EXPECT_THAT(first.Object().Get<app::ThemeSwitcher>().CurrentThemes(), ElementsAre("pinned", "unread"));

    Do("tap NewsListWindow/Cells/Title\nawait-window NewsWindow\nwait 0.5");
    EXPECT_EQ(Title(), "The Lantern Season opens");
    EXPECT_EQ(Badge(), "3");
    EXPECT_EQ(Fetched(), 1);
    EXPECT_THAT(first.Object().Get<app::ThemeSwitcher>().CurrentThemes(), ElementsAre("pinned", "read"));

    Do("key back\nawait-gone NewsWindow\ntap NewsListWindow/Cells/Title\nawait-window NewsWindow");
    EXPECT_EQ(Fetched(), 1);  // from the answer that the service keeps
    EXPECT_FALSE(Windows().IsProgressShown());
}

TEST_F(NewsWindowsTest, APageIsBuiltOfAllFourKindsOfNodesInOrderWithItsEscapesResolved) {
    ExpectError("Html ui node not found (unknown): video");
    Windows().OpenWindow(ui::WindowType::NewsWindow,
                         NewsWindowParameters(news::NewsInfo{
                             .id = 5,
                             .header = "Notes",
                             .body = R"(<text><b>caf\u00e9</b>\nnext</text><image name="feature_arena"/>)"
                                     R"(<video src="x"/><server-image id="901"/><avatar/><image/>)"}));
    Step(3);
    std::vector<std::string> kinds;
    for (SceneObject* node : Visible("NewsWindow/Nodes").Children())
        kinds.emplace_back(node->Get<html::AbstractHtmlUiNode>().NodeTag());
    EXPECT_THAT(kinds, ElementsAre("text", "image", "server-image", "avatar", "image"));
    EXPECT_EQ(The<Text>("NewsWindow/Nodes").text, "<b>café</b>\nnext");
    EXPECT_TRUE(Logged("server-image: imageId=901 width=-1 height=-1"));
    EXPECT_TRUE(Logged("avatar: id=-1 frameId=0"));
    EXPECT_TRUE(Logged("image: imageName=unknown_image"));
}

TEST_F(NewsWindowsTest, ServerImagesTakeTheirSizeOnlyFromBothSidesAndABadIdAsksForNothing) {
    auto& builder = Spawn(R"(<Object><HtmlUiNodeLayoutBuilder layoutContent="Nodes"/>
                               <VerticalLayout name="Nodes" size="1400 0" stretch="true"/></Object>)")
                        .Get<html::HtmlUiNodeLayoutBuilder>();
    builder.Build(R"(<server-image id="902" width="300"/><server-image id="903" width="300" height="120"/>)"
                  R"(<server-image width="300"/><server-image id="abc"/>)");
    const auto pictures = builder.Object().FindAllInChildren<ui::ServerImage>();
    ASSERT_EQ(pictures.size(), 4u);
    EXPECT_EQ(pictures[0]->Object().size, Vec2(1216, 424));
    EXPECT_EQ(pictures[1]->Object().size, Vec2(300, 120));
    EXPECT_TRUE(Logged("server-image: imageId=-1 width=300 height=-1"));
    EXPECT_TRUE(Logged("server-image: imageId invalid"));

    builder.Build("<avatar id=\"2\" frameId=\"1\"/>");  // replaces the first build
    Step();
    EXPECT_THAT(builder.Object().FindAllInChildren<ui::ServerImage>(), IsEmpty());
    EXPECT_EQ(builder.Object().FindAllInChildren<html::AvatarHtmlUiNode>().size(), 1u);
}

TEST_F(NewsWindowsTest, APageEndsWhereItsNodesOrItsCharactersRunOutWithAnEllipsisAndANoteThatSaysSo) {
    auto& builder = Spawn(R"(<Object><HtmlUiNodeLayoutBuilder layoutContent="Nodes" mostNodes="3" mostCharacters="10"
                                                          cutNote="news/cut_note"/>
                               <VerticalLayout name="Nodes" size="1400 0" stretch="true"/></Object>)")
                        .Get<html::HtmlUiNodeLayoutBuilder>();
    struct Case {
        std::string_view page;
        std::vector<std::string> texts;  // of the nodes built, "avatar" for one, "note" for the note
    };
    const Case cases[] = {
        {"<text>abcdef</text><avatar/><text><b>ghij</b></text>", {"abcdef", "avatar", "<b>ghij</b>"}},
        {"<text>abcdef</text><text>ghijk</text><avatar/>", {"abcdef", "ghij\u2026", "note"}},
        {"<text><b>abcdefghijkl</b></text>", {"<b>abcdefghij\u2026", "note"}},
        {"<text>abc  \\n     defghijkl</text>", {"abc\u2026", "note"}},
        {"<avatar/><avatar/><!-- x --><avatar/>", {"avatar", "avatar", "note"}},
        {"<avatar/><avatar/><avatar/>", {"avatar", "avatar", "avatar"}},
    };
    ExpectError("Html ui node not found (unknown): #comment");
    for (const auto& [page, texts] : cases) {
        builder.Build(core::UnEscape(page));
        Step();
        std::vector<std::string> built;
        for (SceneObject* node : Visible("Nodes").Children()) {
            const auto* text = node->Find<html::TextHtmlUiNode>() ? &node->Get<Text>() : nullptr;
            built.push_back(text ? text->text : node->Find<Text>() ? "note" : "avatar");
        }
        EXPECT_EQ(built, texts) << page;
        EXPECT_EQ(builder.Cut(), texts.back() == "note") << page;
    }
}

// Three megabytes of text, a page of them before the window goes: what the label is given, and lays out, is no more
// than the window's bound.
TEST_F(NewsWindowsTest, AHugeTextIsCutToWhatTheWindowShowsAndTheRestIsNeverBuilt) {
    std::string words;
    while (words.size() < 3'000'000) words += "The lanterns over the marsh stay lit all night. ";
    Windows().OpenWindow(ui::WindowType::NewsWindow,
                         NewsWindowParameters(news::NewsInfo{
                             .id = 5, .header = "Long", .body = "<text>" + words + "</text><image name=\"gold\"/>"}));
    Step(3);
    const auto& builder = The<html::HtmlUiNodeLayoutBuilder>("NewsWindow/Page");
    EXPECT_TRUE(builder.Cut());
    const auto nodes = Visible("NewsWindow/Nodes").Children();
    ASSERT_EQ(nodes.size(), 2u);
    const Text& label = nodes[0]->Get<Text>();
    EXPECT_LE(label.text.size(), 20'000u * 2);
    EXPECT_LE(label.CharacterCount(), 20'001);
    EXPECT_TRUE(label.text.ends_with("\u2026"));
    EXPECT_EQ(nodes[1]->Get<Text>().key.name, "news_page_cut");
    EXPECT_FALSE(nodes[1]->Get<Text>().Overflows());
}

TEST_F(NewsWindowsTest, TheButtonBesideCloseSaysThatItReloadsThePageAndShowsItAgainFromItsTop) {
    Do("tap LobbyWindow/News\nawait-window NewsListWindow\nwait 0.5\ntap NewsListWindow/Cells/~arena\n"
       "await-window NewsWindow\nwait 0.5\nexpect NewsWindow/Refresh/Label Reload\nscroll NewsWindow/Page 10\nwait 0.5");
    const auto& scroll = The<ScrollView>("NewsWindow/Page");
    ASSERT_LT(scroll.NormalizedPosition().y, 1);
    Do("tap NewsWindow/Refresh\nawait-text Toast/Message The page has been reloaded.");
    EXPECT_EQ(Fetched(), 2);  // asked again, past the answer that the service keeps
    EXPECT_EQ(scroll.NormalizedPosition().y, 1);
    EXPECT_EQ(Title(), "A guide to the arena");
}

TEST_F(NewsWindowsTest, AnAnswerWithoutThePageOrNoAnswerEndsTheOverlayAndKeepsWhatIsShown) {
    Do("tap LobbyWindow/News\nawait-window NewsListWindow\nwait 0.5\ntap NewsListWindow/Cells/Title\n"
       "await-window NewsWindow\nwait 0.5");
    // The page has been withdrawn: the refresh is refused in the server's words, and the page stays.
    driver.Game().Server().ChangeSwitches([](server::Switches& switches) { switches.news.hidden.insert(101); });
    Do("tap NewsWindow/Refresh\nawait-text Toast/Message There is no such news.\nwait 1");
    EXPECT_FALSE(Windows().IsProgressShown());
    EXPECT_EQ(Title(), "The Lantern Season opens");
    EXPECT_FALSE(Visible("NewsWindow/Nodes").Children().empty());

    // Unanswered, from the list: the overlay goes when the wait ends, and nothing opens.
    Do("key back\nawait-gone NewsWindow\nserver silence 38");
    The<NewsListWindow>().OnLoopScrollItemClicked(Service().NewsList()[1]);
    EXPECT_TRUE(Windows().IsProgressShown());
    ExpectError("Request error (TIMEOUT)");
    Wait(net::DEFAULT_TIMEOUT + 1);
    EXPECT_FALSE(Windows().IsProgressShown());
    EXPECT_EQ(PageWindow(), nullptr);
}

TEST_F(NewsWindowsTest, APublishedPageJoinsTheOpenListAndTheBadgeAndAWithdrawnOneLeavesThem) {
    Do("tap LobbyWindow/News\nawait-window NewsListWindow\nserver news publish 105\nwait 0.5");
    EXPECT_EQ(Badge(), "5");
    EXPECT_EQ(Service().NewsList().size(), 5u);
    EXPECT_EQ(Service().NewsList()[4].header, "The lantern festival");  // after the last unread one
    Do("server news hide 105\nwait 0.5");
    EXPECT_EQ(Badge(), "4");
    EXPECT_EQ(Service().NewsList().size(), 4u);
}

// A short page's frame is as tall as the page, and a long one keeps the whole frame and scrolls. Under a page, nothing
// of the list's frame shows, and it is back with the list.
TEST_F(NewsWindowsTest, APagesFrameFitsItsContentAndTheListsFrameStandsAsideUnderIt) {
    const auto height = [] { return Visible("NewsWindow/Panel").WorldBounds().Size().y; };
    Do("tap LobbyWindow/News\nawait-window NewsListWindow\nwait 0.5\ntap NewsListWindow/Cells/~Quests\n"
       "await-window NewsWindow\nwait 0.5");
    EXPECT_FALSE(IsVisible("NewsListWindow/Panel"));
    const float shortPage = height();
    EXPECT_GE(Visible("NewsWindow/Nodes").WorldBounds().min.y, Visible("NewsWindow/View").WorldBounds().min.y - 1)
        << "the page shows whole";
    Do("key back\nawait-gone NewsWindow\nwait 0.5");
    EXPECT_TRUE(IsVisible("NewsListWindow/Panel"));

    Windows().OpenWindow(ui::WindowType::NewsWindow, NewsWindow::CreateTestFakeParams());
    Do("await-window NewsWindow\nwait 0.5");
    EXPECT_LT(shortPage, height() * 0.8f);
    EXPECT_LT(Visible("NewsWindow/Nodes").WorldBounds().min.y, Visible("NewsWindow/View").WorldBounds().min.y)
        << "the long page scrolls";
}

class PopupNewsTest : public NewsWindowsTest {
protected:
    PopupNewsTest() : NewsWindowsTest("server news popups on") {}
};

class RefusedPopupNewsTest : public NewsWindowsTest {
protected:
    RefusedPopupNewsTest() : NewsWindowsTest("server news popups on\nserver refuse NewsInfoRequest NEWS_NOT_FOUND") {}
};

// A returning player has enough to go through at a login: one page opens by itself, and the next login brings the
// next. Taking the session up again, as a change of language does, brings none.
TEST_F(PopupNewsTest, ALoginOpensOneUnreadPopupPageAndTheNextLoginTheNext) {
    Do("await-window NewsWindow\nwait 0.5");
    EXPECT_EQ(Title(), "The Lantern Season opens");
    Do("tap NewsWindow/Close\nwait 2");
    EXPECT_EQ(PageWindow(), nullptr);
    EXPECT_EQ(Fetched(), 1);

    Reload(app::SceneLoadingManager::LoadMainScene);
    AwaitData();
    Wait(2);
    EXPECT_EQ(PageWindow(), nullptr);
    EXPECT_EQ(Fetched(), 0);

    Do("restart");
    AwaitData();
    Do("await-window NewsWindow\nwait 0.5");
    EXPECT_EQ(Title(), "Quests and missions");
    Do("tap NewsWindow/Close\nawait-gone NewsWindow");

    // One that is published later opens too, and a page already read does not again.
    Do("server news publish 105\nawait-window NewsWindow\nwait 0.5");
    EXPECT_EQ(Title(), "The lantern festival");
    Do("tap NewsWindow/Close\nawait-gone NewsWindow\nserver news publish 101\nwait 2");
    EXPECT_EQ(PageWindow(), nullptr);
}

// A page is asked for while none is awaited; once the answer is in, the list is walked for the next.
TEST_F(PopupNewsTest, PagesMarkedToPopUpTogetherOpenOneAfterAnotherInListOrder) {
    Do("await-window NewsWindow\ntap NewsWindow/Close\nawait-gone NewsWindow");
    for (const int id : {103, 102})
        Receive<NewsService>(protocol::Wrap(
            news::NewsAddedNotify{.news = news::NewsInfo{.id = id, .isUnreaded = true, .isPopup = true}}));
    for (const std::string_view title : {"A guide to the arena", "Patch notes: gears and fixes"}) {
        Do("await-window NewsWindow\nwait 0.5");
        EXPECT_EQ(Title(), title);
        Do("tap NewsWindow/Close\nwait 1");
    }
    Wait(2);
    EXPECT_EQ(PageWindow(), nullptr);
}

// The refused page counts as handled and shows nothing, and one published later still opens.
TEST_F(RefusedPopupNewsTest, AFailedAnswerOpensNothingAndAPopupPageAfterItStillOpens) {
    Wait(2);
    EXPECT_EQ(PageWindow(), nullptr);
    EXPECT_EQ(Badge(), "4");  // the refused one is still unread
    Do("server news publish 105\nawait-window NewsWindow\nwait 0.5");
    EXPECT_EQ(Title(), "The lantern festival");
}

}  // namespace
}  // namespace mg::modes
