#include "modes/news/windows/news_windows.hpp"

#include "account/account_test.hpp"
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

TEST_F(NewsWindowsTest, AnAnswerWithoutThePageOrNoAnswerEndsTheOverlayAndKeepsWhatIsShown) {
    Do("tap LobbyWindow/News\nawait-window NewsListWindow\nwait 0.5\ntap NewsListWindow/Cells/Title\n"
       "await-window NewsWindow\nwait 0.5");
    // The page has been withdrawn: the refresh is refused, and the page stays.
    driver.Game().Server().ChangeSwitches([](server::Switches& switches) { switches.news.hidden.insert(101); });
    Do("tap NewsWindow/Refresh\nwait 1");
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

class PopupNewsTest : public NewsWindowsTest {
protected:
    PopupNewsTest() : NewsWindowsTest("server news popups on") {}
};

class RefusedPopupNewsTest : public NewsWindowsTest {
protected:
    RefusedPopupNewsTest() : NewsWindowsTest("server news popups on\nserver refuse NewsInfoRequest NEWS_NOT_FOUND") {}
};

TEST_F(PopupNewsTest, UnreadPopupPagesOpenOneAfterAnotherOnceEach) {
    Do("await-window NewsWindow\nwait 0.5");
    EXPECT_EQ(Title(), "The Lantern Season opens");
    Do("tap NewsWindow/Close\nwait 1\nawait-window NewsWindow\nwait 0.5");
    EXPECT_EQ(Title(), "Quests and missions");
    Do("tap NewsWindow/Close\nwait 2");
    EXPECT_EQ(PageWindow(), nullptr);
    EXPECT_EQ(Fetched(), 2);

    // One that is published later opens too, and a page already read does not again.
    Do("server news publish 105\nawait-window NewsWindow\nwait 0.5");
    EXPECT_EQ(Title(), "The lantern festival");
    Do("tap NewsWindow/Close\nawait-gone NewsWindow\nserver news publish 101\nwait 2");
    EXPECT_EQ(PageWindow(), nullptr);
}

// The refused page counts as handled, shows nothing, and the next one is asked for at once.
TEST_F(RefusedPopupNewsTest, AFailedAnswerOpensNothingAndTheNextPopupPageFollows) {
    Do("await-window NewsWindow\nwait 0.5");
    EXPECT_EQ(Title(), "Quests and missions");
    Do("tap NewsWindow/Close\nawait-gone NewsWindow\nwait 2");
    EXPECT_EQ(PageWindow(), nullptr);
    EXPECT_EQ(Badge(), "3");  // the refused one is still unread
}

}  // namespace
}  // namespace mg::modes
