// The news pages that the server offers: the first page of the list, kept in the order in which the windows show it,
// and each page's full text on demand. A page that the server has delivered is marked read.
#pragma once

#include <string>
#include <vector>

#include "net/service/base_service.hpp"
#include "protocol/account/news.hpp"

namespace mg::modes {

namespace news = protocol::news;

class NewsService : public net::BaseService<news::NewsMessage> {
public:
    static constexpr int Id = 38;
    static constexpr const char* Name = "News Service";
    static constexpr int NewsRequestLimit = 20;

    explicit NewsService(net::AppService& appService);

    // The list arrived, or an item was marked read.
    Event<> OnNewsListChanged;
    // The server's list was too large to read, and the game goes on without one.
    Event<> OnNewsListTooLarge;
    // After the item was inserted, or removed, by a push.
    Event<const news::NewsInfo&> OnNewsAdded;
    Event<const news::NewsInfo&> OnNewsHidden;

    void InitServiceData() override;

    const std::vector<news::NewsInfo>& NewsList() const { return _newsList; }
    int UnreadCount() const;

    // Neither callback is called if the other is.
    void NewsListRequest(int offset, int limit, net::Callback<news::NewsListResponse> callback,
                         net::ErrorCallback failed = {});
    // Unless forced, a page answered before is handed over again at once, without asking the server. An answer that
    // is OK marks the page read before the callback runs. Only one page can be asked for at a time: meanwhile another
    // request fails as CHANNEL_BUSY.
    void NewsInfoRequest(int newsId, net::Callback<news::NewsInfoResponse> callback, bool force = false,
                         net::ErrorCallback failed = {});
    // The first listed item of that id. The list counts as changed even if none is.
    void MarkNewsAsRead(int newsId);

protected:
    bool HandleServerMessage(const news::NewsMessage& message) override;

private:
    void HandleNewsAdded(const news::NewsAddedNotify& notify);
    void HandleNewsHidden(const news::NewsHidedNotify& notify);

    std::vector<news::NewsInfo> _newsList;
};

}  // namespace mg::modes
