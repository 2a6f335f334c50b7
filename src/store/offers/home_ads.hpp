// The adverts of the lobby: who announces them, and what their window is opened with. The advert service implements the
// events when it comes; until then the hub has nothing of the kind, and no advert is shown.
#pragma once

#include "engine/scene/event.hpp"
#include "protocol/account/advertisement.hpp"

namespace mg::store {

class IHomeAdsEvents {
public:
    virtual ~IHomeAdsEvents() = default;

    // For every answer or push of adverts that the server gave with success.
    Event<const protocol::advertisement::HomeAdsResponse&> OnHomeAdsReceived;
};

// The parameters of WindowType::HomeAdsWindow.
struct HomeAdsWindowParameters {
    protocol::advertisement::HomeAdsResponse homeAds;
};

}  // namespace mg::store
