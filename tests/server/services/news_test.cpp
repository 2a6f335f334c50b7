/*
 * Checks which news pages a player is shown, in what order and with which marks, and how reading,
 * logging in, switches and language change that. Listed squeezes a list into short strings, so one
 * comparison covers order and marks together. LogInSpeaking makes a new login for the same device,
 * while Resume takes up an old session, and that difference decides whether another page may open
 * by itself.
 */
#include <gmock/gmock.h>

#include "protocol/account/news.hpp"
#include "protocol/net/auth.hpp"
#include "server/server_test.hpp"

namespace mg::server {
namespace {

using namespace protocol::news;
using testing::ElementsAre;

class News : public ServerTest {
protected:
    // Returns the session, which a reconnect or a change of language takes up again.
    std::string LogInSpeaking(const std::string& locale) {
        Connect();
        // The uid is the same on every call, so a second login in a test meets the pages the first
        // one read.
        return Ask(protocol::auth::GuestAuthenticateUserRequest{.uid = "device", .userLocale = locale})
            .sessionData.value_or("");
    }
    void Resume(const std::string& session) {
        Connect();
        Ask(protocol::auth::SessionAuthenticateUserRequest{.sessionData = session});
    }
    // Each listed page as its id and its marks: P pinned, U unread, ! pops up.
    std::vector<std::string> Listed(int offset = 0, int limit = 20) {
        std::vector<std::string> pages;
        // A pinned, unread page 101 that pops up becomes "101PU!", and once it is read "101P".
        for (const NewsInfo& page : Ask(NewsListRequest{.offset = offset, .limit = limit}).newsList)
            pages.push_back(fmt::format("{}{}{}{}", page.id, page.isPinned ? "P" : "", page.isUnreaded ? "U" : "",
                                        page.isPopup ? "!" : ""));
        return pages;
    }
};

TEST_F(News, TheListNamesThePagesInOrderAndAFetchedPageComesWholeAndCountsAsRead) {
    LogInSpeaking("en");
    EXPECT_THAT(Listed(), ElementsAre("101PU!", "104U", "102U", "103U"));
    const auto list = Ask(NewsListRequest{.offset = 0, .limit = 20}).newsList;
    EXPECT_EQ(list[0].header, "The Lantern Season opens");
    EXPECT_TRUE(list[0].body.empty());  // the list only names them
    EXPECT_EQ(list[0].createTime, UnixMillis(now - std::chrono::days(1)));

    const auto page = Ask(NewsInfoRequest{.newsId = 103});
    EXPECT_EQ(page.result->resultCode, ResultCode::OK);
    EXPECT_THAT(page.newsInfo->body, testing::HasSubstr("<avatar id=\"3\" frameId=\"2\"/>"));
    // Reading 103 clears only its own mark; 101 may still pop up.
    EXPECT_THAT(Listed(), ElementsAre("101PU!", "104U", "102U", "103"));
    EXPECT_THAT(Listed(1, 2), ElementsAre("104U", "102U"));
    // Paging values out of range are not refused: all four pages come back.
    EXPECT_THAT(Listed(-5, 1000).size(), 4u);

    LogInSpeaking("en");
    EXPECT_THAT(Listed(), ElementsAre("101PU!", "104U", "102U", "103")) << "and it stays read";
}

TEST_F(News, ALoginLetsOneUnreadPageOpenByItselfAndTakingTheLoginUpAgainLetsNoOther) {
    const std::string session = LogInSpeaking("en");
    Resume(session);
    EXPECT_THAT(Listed(), ElementsAre("101PU!", "104U", "102U", "103U")) << "still to open, as after the trailer";
    Ask(NewsInfoRequest{.newsId = 101});
    EXPECT_THAT(Listed(), ElementsAre("101P", "104U", "102U", "103U")) << "one a login";

    Resume(session);
    EXPECT_THAT(Listed(), ElementsAre("101P", "104U", "102U", "103U")) << "a reconnect or a change of language";

    LogInSpeaking("en");
    EXPECT_THAT(Listed(), ElementsAre("101P", "104U!", "102U", "103U"));
    Ask(NewsInfoRequest{.newsId = 104});
    LogInSpeaking("en");
    // 102 and 103 are still unread yet get no mark, so being unread is not enough to pop up.
    EXPECT_THAT(Listed(), ElementsAre("101P", "104", "102U", "103U")) << "none is left to open";
}

TEST_F(News, PagesHeldBackWithdrawnOrUnknownAreNotFoundAndPopupsCanBeSwitchedOff) {
    // This fixture does not log in by itself, so the first request has no player behind it.
    EXPECT_EQ(Try(NewsListRequest{}), "USER_NOT_AUTHENTICATED");
    LogInSpeaking("en");
    for (const int id : {105, 999}) EXPECT_EQ(Try(NewsInfoRequest{.newsId = id}), "NEWS_NOT_FOUND") << id;

    // The switches take effect without a new login: 105 appears, 102 goes and 101 loses its popup
    // mark.
    switches.news = {.popups = false, .published = {105}, .hidden = {102}};
    EXPECT_THAT(Listed(), ElementsAre("101PU", "105U", "104U", "103U"));
    EXPECT_EQ(Try(NewsInfoRequest{.newsId = 102}), "NEWS_NOT_FOUND");
    EXPECT_EQ(Try(NewsInfoRequest{.newsId = 105}), "OK");
}

TEST_F(News, APageSpeaksThePlayersLanguage) {
    LogInSpeaking("ru_RU");
    const auto page = Ask(NewsInfoRequest{.newsId = 104});
    EXPECT_EQ(page.newsInfo->header, "Задания и поручения");
    EXPECT_THAT(page.newsInfo->body, testing::HasSubstr("Каждый день"));
    // A refusal carries its text in the player's language too.
    EXPECT_EQ(Ask(NewsInfoRequest{.newsId = 999}).result->resultMsg, "Такой новости нет.");
}

}  // namespace
}  // namespace mg::server
