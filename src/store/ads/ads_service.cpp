/*
 * Turns the server's advert messages and the game's own links into events. A notification starts a
 * run of the requester, which asks back through RequestHomeAds, and each answer then serves two
 * receivers: the listeners of the event and the request that waits for it.
 */
#include "store/ads/ads_service.hpp"

#include "app/settings/game_persistent_properties.hpp"
#include "app/uri.hpp"
#include "core/logging/proto_extensions.hpp"

namespace mg::store {

namespace advertisement = protocol::advertisement;

// The requester gets a lambda over this object instead of the service itself; being a member, it
// goes together with what the lambda points to.
AdsService::AdsService(net::AppService& hub, app::GamePersistentProperties& settings)
    : BaseService(hub, Name),
      _settings(settings),
      _sequentialHomeAdsRequester(
          [this](const std::string& adsName, auto callback) { RequestHomeAds(adsName, std::move(callback)); }) {}

void AdsService::RequestHomeAds(const std::string& adsName,
                                std::function<void(const advertisement::HomeAdsResponse*)> callback) {
    // The locale is read at each request, so a language changed during a run counts from the next
    // advert on.
    RequestWithDefaultErrorHandling(
        advertisement::HomeAdsRequest{.locale = _settings.Locale.GetValue().Name, .advName = adsName},
        [callback = std::move(callback)](const advertisement::HomeAdsResponse* response) {
            if (callback) callback(response);
        });
}

void AdsService::HandleAdsIntent(std::string_view intent) {
    const auto link = app::Uri::TryParse(intent);
    if (link && link->Scheme() == SchemeGame) OnRequestDeepLinkOpen.Raise(link->Host());
}

// Every listener has an advert before the requester decides whether to ask for the next.
bool AdsService::HandleServerMessage(const advertisement::AdvertisementMessage& message) {
    if (message.homeAdsNotify) {
        _logService.LogDebug("HomeAdsNotify");
        _sequentialHomeAdsRequester.RequestAds();
        return true;
    }
    if (const auto& response = message.homeAdsResponse) {
        _logService.LogDebug("HomeAdsResponse: {}", core::ProtoToString(*response));
        if (response->result == advertisement::ResultCode::OK) OnHomeAdsReceived.Raise(*response);
        // Runs for a refusal too, which is how the requester learns that no further advert is
        // waiting.
        Deliver(protocol::MessageView(ContainerType(), &message));
        return true;
    }
    return BaseService::HandleServerMessage(message);
}

}  // namespace mg::store
