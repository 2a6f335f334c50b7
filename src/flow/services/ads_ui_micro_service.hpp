// Shows the lobby's adverts through the launch sequence, whenever the server sends some.
#pragma once

#include "flow/services/simple_ui_micro_service.hpp"
#include "protocol/account/advertisement_fwd.hpp"

namespace mg::flow {

class AdsUiMicroService : public SimpleUiMicroService {
public:
    using SimpleUiMicroService::SimpleUiMicroService;

    void HandleHomeAdsReceived(const protocol::advertisement::HomeAdsResponse& homeAdsResponse);

private:
    void SubscribeToEvents() override;
};

}  // namespace mg::flow
