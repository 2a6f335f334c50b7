// Opens unread news pages that are marked to pop up, one after another through the launch sequence.
#pragma once

#include <set>

#include "flow/services/simple_ui_micro_service.hpp"
#include "protocol/account/news.hpp"

namespace mg::modes {
class NewsService;
}

namespace mg::flow {

class NewsUiMicroService : public SimpleUiMicroService {
public:
    using SimpleUiMicroService::SimpleUiMicroService;

    static bool IsUnreadPopupNews(const protocol::news::NewsInfo* newsInfo);

    void HandleNewsAdded(const protocol::news::NewsInfo& newsInfo);
    void HandleNewsListChanged();

private:
    void SubscribeToEvents() override;
    // Asks for the page unless it has been handled, or another page is being asked for. Tells whether it asked.
    bool CheckNewsInfoIsUnreadPopupAndShowIt(const protocol::news::NewsInfo& newsInfo);
    void ShowPopupNews(const protocol::news::NewsInfo& newsInfo);
    void OnAnswer(int newsId, const protocol::news::NewsInfoResponse& response);

    modes::NewsService* _newsService = nullptr;
    // Each page is shown once while the main scene lasts, whatever the server says of it later.
    std::set<int> _handled;
    bool _asking = false;
};

}  // namespace mg::flow
