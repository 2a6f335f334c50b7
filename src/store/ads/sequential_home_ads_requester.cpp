/*
 * Works through a queue of advert names with one request at a time, guarded by
 * _isRequestInProgress. RequestAds queues a name and starts a run if none is going; OnResponse
 * clears the flag and takes the next name, until the queue is empty. The delegate must call back
 * for each request, since the flag stays set until then.
 */
#include "store/ads/sequential_home_ads_requester.hpp"

namespace mg::store {

namespace advertisement = protocol::advertisement;

void SequentialHomeAdsRequester::RequestAds(const std::string& adsName) {
    _pendingAdsNameToRequest.Enqueue(adsName);
    TryRequestNextHomeAds();
}

void SequentialHomeAdsRequester::TryRequestNextHomeAds() {
    if (!_isRequestInProgress) RequestNextHomeAds();
}

bool SequentialHomeAdsRequester::HasMoreHomeAdsOnServer(const advertisement::HomeAdsResponse& response) {
    return response.result == advertisement::ResultCode::OK;
}

void SequentialHomeAdsRequester::RequestNextHomeAds() {
    // Set before the delegate is called, so that a RequestAds made from inside it only queues its
    // name.
    _isRequestInProgress = true;
    if (_pendingAdsNameToRequest.IsEmpty()) {
        _isRequestInProgress = false;
        return;
    }
    const std::string adsName = _pendingAdsNameToRequest.Dequeue();
    _requestHomeAdsDelegate(
        adsName, [this, adsName](const advertisement::HomeAdsResponse* response) { OnResponse(adsName, response); });
}

// A request that failed ends like an answer that has no advert: the run goes on with the next queued name.
void SequentialHomeAdsRequester::OnResponse(const std::string& adsName,
                                            const advertisement::HomeAdsResponse* response) {
    // The regular name goes in behind the names already waiting, so a name queued during the
    // request has its turn before the next regular advert.
    if (response && HasMoreHomeAdsOnServer(*response) && adsName == REGULAR_HOME_ADS_NAME) {
        _pendingAdsNameToRequest.Enqueue(REGULAR_HOME_ADS_NAME);
    }
    _isRequestInProgress = false;
    RequestNextHomeAds();
}

}  // namespace mg::store
