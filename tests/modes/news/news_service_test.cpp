/*
 * Runs the news service against scripted messages and checks the order of its list, its unread
 * count, its events and the item answers that it keeps. The fixture writes the events into one
 * list as short strings. Load takes the service through login and then empties that list, so a
 * test sees only what it causes itself. Sent requests are taken and compared by name, and answers
 * are fed in by hand.
 */
#include "modes/news/news_service.hpp"

#include "engine/reflection/enum_names.hpp"
#include "net/net_test.hpp"

namespace mg::modes {
namespace {

using news::NewsInfo;
using news::ResultCode;
using testing::ElementsAre;
using testing::IsEmpty;

// Items are named by their headers; P is pinned and U unread.
NewsInfo Item(int id, std::string_view flags = "") {
    // The two flags can be combined in any order, and without them an item is read and not pinned.
    return {.id = id,
            .header = std::to_string(id),
            .isPinned = flags.find('P') != flags.npos,
            .isUnreaded = flags.find('U') != flags.npos};
}

class NewsServiceTest : public net::ScriptedNetTest {
protected:
    NewsServiceTest() {
        // The service has to be started before it can be subscribed to. These subscriptions are
        // made once, so a test that starts the service again and wants to hear it subscribes for
        // itself.
        Start({net::FactoryOf<NewsService>()});
        Service().OnNewsListChanged.Subscribe(&Service(), [this] { events.push_back("changed"); });
        Service().OnNewsAdded.Subscribe(&Service(),
                                        [this](const NewsInfo& item) { events.push_back("added " + item.header); });
        Service().OnNewsHidden.Subscribe(&Service(),
                                         [this](const NewsInfo& item) { events.push_back("hidden " + item.header); });
    }

    static NewsService& Service() { return net::Service<NewsService>(); }

    // The request is taken out of the sent list before the answer is fed in, so a later TakeSent
    // starts empty. The events are cleared last, because loading raises some of its own.
    void Load(std::vector<NewsInfo> list, std::optional<ResultCode> result = ResultCode::OK) {
        Service().InitServiceData();
        EXPECT_THAT(TakeSent(), ElementsAre("NewsListRequest"));
        news::NewsListResponse response{.newsList = std::move(list)};
        if (result) response.result.Ensure().resultCode = *result;
        Receive(response);
        events.clear();
    }
    std::vector<std::string> Headers() const {
        std::vector<std::string> headers;
        for (const NewsInfo& item : Service().NewsList()) headers.push_back(item.header);
        return headers;
    }
    void Answer(int id, ResultCode result) {
        news::NewsInfoResponse response{.result = news::OperationResult{.resultCode = result}};
        // Only a successful answer carries a record; any other result leaves it out.
        if (result == ResultCode::OK) response.newsInfo = Item(id);
        Receive(response);
    }

    std::vector<std::string> events;
};

TEST_F(NewsServiceTest, TheFirstPageOfTheListLoadsItAndAnyResultCountsAsLoaded) {
    for (const ResultCode result : {ResultCode::OK, ResultCode::USER_NOT_AUTHENTICATED}) {
        Start({net::FactoryOf<NewsService>()});
        Service().InitServiceData();
        // Sending the request is not enough: the service counts as loaded only once the answer is
        // in, even when that answer carries an error code.
        EXPECT_FALSE(Service().IsServiceDataInited());
        Receive(news::NewsListResponse{.result = news::OperationResult{.resultCode = result},
                                       .newsList = {Item(1, "U"), Item(2)}});
        EXPECT_TRUE(Service().IsServiceDataInited());
        EXPECT_THAT(Headers(), ElementsAre("1", "2"));
        EXPECT_EQ(Service().UnreadCount(), 1);
    }
}

TEST_F(NewsServiceTest, AListTooLargeToReadIsLoadedEmptyAndToldButASilentServerIsWaitedFor) {
    Service().OnNewsListTooLarge.Subscribe(&Service(), [this] { events.push_back("too large"); });
    ExpectError("Request error (ANSWER_TOO_LARGE)");
    Service().InitServiceData();
    EXPECT_FALSE(Service().IsServiceDataInited());
    QueueTooLarge(NewsService::Id, news::NewsMessage{.newsListResponse = news::NewsListResponse{}});
    Step();
    EXPECT_TRUE(Service().IsServiceDataInited());
    EXPECT_THAT(Headers(), IsEmpty());
    // The list is reported as changed first and the warning follows, so a listener to the warning
    // finds the empty list already in place.
    EXPECT_THAT(events, ElementsAre("changed", "too large"));

    Start({net::FactoryOf<NewsService>()});
    ExpectError("Request error (TIMEOUT)");
    Service().InitServiceData();
    // Lasts past the request's timeout. Unlike an oversized answer, a missing one leaves the
    // service not loaded.
    Wait(16);
    EXPECT_FALSE(Service().IsServiceDataInited());
}

TEST_F(NewsServiceTest, ALoginAgainStartsTheListOver) {
    Load({Item(1, "U"), Item(2)});
    Load({Item(3, "U"), Item(1, "U"), Item(2)});
    // The second list replaces the first. Had it been added, items 1 and 2 would appear twice and
    // the unread count would be 3 instead of 2.
    EXPECT_THAT(Headers(), ElementsAre("3", "1", "2"));
    EXPECT_EQ(Service().UnreadCount(), 2);
}

TEST_F(NewsServiceTest, APushedItemGoesFirstIfPinnedElseAfterTheLastPinnedOrUnreadOne) {
    struct Case {
        std::vector<NewsInfo> list;
        NewsInfo added;
        std::vector<std::string> headers;
    };
    // In the first case the last pinned or unread item is 2, so 5 goes right behind it. A pinned 6
    // goes to the very front, even before the pinned 1. With only read items listed there is
    // nothing to go behind, so an unread 5 comes first.
    const Case cases[] = {
        {{Item(1, "P"), Item(2, "U"), Item(3), Item(4)}, Item(5), {"1", "2", "5", "3", "4"}},
        {{Item(1, "P"), Item(2, "U"), Item(3), Item(4)}, Item(6, "P"), {"6", "1", "2", "3", "4"}},
        {{Item(3), Item(4)}, Item(5, "U"), {"5", "3", "4"}},
        {{}, Item(5), {"5"}},
        // An id that is listed already is listed twice.
        {{Item(1, "U"), Item(2)}, Item(2), {"1", "2", "2"}},
    };
    for (const Case& c : cases) {
        Start({net::FactoryOf<NewsService>()});
        Load(c.list);
        std::vector<std::string> added;
        Service().OnNewsAdded.Subscribe(&Service(), [&](const NewsInfo& item) { added.push_back(item.header); });
        Receive(news::NewsAddedNotify{.news = c.added});
        EXPECT_EQ(Headers(), c.headers);
        EXPECT_THAT(added, ElementsAre(c.added.header));
    }
}

TEST_F(NewsServiceTest, PushesWithoutARecordOrForAnUnlistedIdChangeNothingAndAPushOutranksAnAnswer) {
    Load({Item(1, "U"), Item(2)});
    // The first push has no record and the second names an id that is not listed; neither may
    // raise an event.
    Receive(news::NewsAddedNotify{});
    Receive(news::NewsHidedNotify{.newsId = 9});
    EXPECT_THAT(events, IsEmpty());
    Receive(news::NewsHidedNotify{.newsId = 1});
    EXPECT_THAT(events, ElementsAre("hidden 1"));
    EXPECT_THAT(Headers(), ElementsAre("2"));

    // A container with both is the push alone; the request goes on waiting.
    int answers = 0;
    Service().NewsInfoRequest(2, [&](const news::NewsInfoResponse&) { ++answers; });
    news::NewsMessage both;
    both.newsAddedNotify = news::NewsAddedNotify{.news = Item(3, "U")};
    both.newsInfoResponse =
        news::NewsInfoResponse{.result = news::OperationResult{.resultCode = ResultCode::OK}, .newsInfo = Item(2)};
    QueueFrame(NewsService::Id, both);
    Step();
    EXPECT_EQ(answers, 0);
    // Item 3 was added from the push, ahead of 2 because 2 is already read. The answer in the same
    // message was not delivered.
    EXPECT_THAT(Headers(), ElementsAre("3", "2"));
}

TEST_F(NewsServiceTest, AnItemIsFetchedOnceMarkedReadOnAnOkAnswerAndAskedAgainOnlyWhenForced) {
    Load({Item(1, "U"), Item(2, "U")});
    std::vector<std::string> answers;
    const auto note = [&](const news::NewsInfoResponse& response) {
        // Written as result code and item id, with 0 for an answer without a record.
        answers.push_back(
            fmt::format("{} {}", int(response.result->resultCode), response.newsInfo ? response.newsInfo->id : 0));
    };

    Service().NewsInfoRequest(1, note);
    EXPECT_THAT(TakeSent(), ElementsAre("NewsInfoRequest"));
    Answer(1, ResultCode::OK);
    EXPECT_THAT(events, ElementsAre("changed"));
    EXPECT_EQ(Service().UnreadCount(), 1);

    events.clear();
    Service().NewsInfoRequest(1, note);  // from what was answered, and not read again
    EXPECT_THAT(TakeSent(), IsEmpty());
    EXPECT_THAT(events, IsEmpty());

    Service().NewsInfoRequest(1, note, true);
    EXPECT_THAT(TakeSent(), ElementsAre("NewsInfoRequest"));
    // The forced request fails, and that failure is kept like any other answer: the next request
    // gets it without asking the server.
    Answer(1, ResultCode::NEWS_NOT_FOUND);  // replaces the cached answer, and marks nothing
    Service().NewsInfoRequest(1, note);
    EXPECT_THAT(TakeSent(), IsEmpty());
    // One entry per request, in order: fetched, repeated from the kept answer, forced and refused,
    // then the refusal repeated.
    EXPECT_THAT(answers, ElementsAre("1 1", "1 1", "3 0", "3 0"));
    EXPECT_EQ(Service().UnreadCount(), 1);
}

TEST_F(NewsServiceTest, ASecondItemRequestWhileOneWaitsFailsAsBusyAndAnUnansweredOneFailsInTime) {
    Load({Item(1, "U"), Item(2, "U")});
    std::vector<std::string> failures;
    const auto note = [&](net::RequestErrorType error) { failures.emplace_back(EnumName(error)); };
    Service().NewsInfoRequest(1, {}, false, note);
    // Expected before the second request, since that one fails at once while the first is still
    // waiting.
    ExpectError("Request error (CHANNEL_BUSY)");
    Service().NewsInfoRequest(
        2, [] { FAIL(); }, false, note);
    ExpectError("Request error (TIMEOUT)");
    Wait(net::DEFAULT_TIMEOUT + 1);
    // The later request comes first here: it was turned away immediately, and the first failed
    // only when its time ran out.
    EXPECT_THAT(failures, ElementsAre("CHANNEL_BUSY", "TIMEOUT"));
}

TEST_F(NewsServiceTest, MarkingAnUnlistedIdStillTellsThatTheListChanged) {
    Load({Item(1, "U")});
    Service().MarkNewsAsRead(7);
    // The event does not prove that anything differs. A listener has to read the list again, and
    // here it finds the same unread count.
    EXPECT_THAT(events, ElementsAre("changed"));
    EXPECT_EQ(Service().UnreadCount(), 1);
}

}  // namespace
}  // namespace mg::modes
