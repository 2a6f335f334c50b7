// Asks for the lobby's adverts one at a time: each name that is queued once, and the next regular advert for as long as
// the server has one.
#pragma once

#include <functional>
#include <string>

#include "core/collections/editable_queue.hpp"
#include "protocol/account/advertisement.hpp"

namespace mg::store {

class SequentialHomeAdsRequester {
public:
    // Calls back with the answer, or with null if the request failed or went unanswered.
    using RequestHomeAdsDelegate = std::function<void(
        const std::string& adsName, std::function<void(const protocol::advertisement::HomeAdsResponse*)> callback)>;

    // The name that asks for the server's next regular advert.
    static inline const std::string REGULAR_HOME_ADS_NAME;

    explicit SequentialHomeAdsRequester(RequestHomeAdsDelegate requestHomeAdsDelegate)
        : _requestHomeAdsDelegate(std::move(requestHomeAdsDelegate)) {}

    void RequestAds() { RequestAds(REGULAR_HOME_ADS_NAME); }
    void RequestAds(const std::string& adsName);
    void TryRequestNextHomeAds();

    static bool HasMoreHomeAdsOnServer(const protocol::advertisement::HomeAdsResponse& response);

    bool IsRequestInProgress() const { return _isRequestInProgress; }

private:
    void RequestNextHomeAds();
    void OnResponse(const std::string& adsName, const protocol::advertisement::HomeAdsResponse* response);

    RequestHomeAdsDelegate _requestHomeAdsDelegate;
    core::EditableQueue<std::string> _pendingAdsNameToRequest;
    bool _isRequestInProgress = false;
};

}  // namespace mg::store
