// The client's side of the home-advert service: the game's own announcements for the lobby, fetched one after another
// once the server says that some are waiting.
#pragma once

#include <string>
#include <string_view>

#include "core/logging/log_service.hpp"
#include "net/service/base_service.hpp"
#include "protocol/account/advertisement.hpp"
#include "store/ads/sequential_home_ads_requester.hpp"
#include "store/offers/home_ads.hpp"

namespace mg::app {
class GamePersistentProperties;
}

namespace mg::store {

class AdsService final : public net::BaseService<protocol::advertisement::AdvertisementMessage>, public IHomeAdsEvents {
public:
    static constexpr int Id = protocol::advertisement::AdvertisementMessage::kServiceId;
    static constexpr const char* Name = "Ads Service";
    static constexpr const char* SchemeGame = "game";
    static constexpr bool DEBUG = true;

    AdsService(net::AppService& hub, app::GamePersistentProperties& settings);

    // With the host of a followed link of the game's own scheme.
    Event<std::string> OnRequestDeepLinkOpen;

    // Calls back with null if the request failed or went unanswered.
    void RequestHomeAds(const std::string& adsName,
                        std::function<void(const protocol::advertisement::HomeAdsResponse*)> callback);
    void RequestRegularHomeAds() { _sequentialHomeAdsRequester.RequestAds(); }
    // Follows a link of the game's own scheme; ignores every other text.
    void HandleAdsIntent(std::string_view intent);

protected:
    bool HandleServerMessage(const protocol::advertisement::AdvertisementMessage& message) override;

private:
    app::GamePersistentProperties& _settings;
    SequentialHomeAdsRequester _sequentialHomeAdsRequester;
    core::LogService _logService{"ADS_SERVICE", core::LogLevel::Debug, DEBUG};
};

}  // namespace mg::store
