/*
 * Passes each response with home adverts on to the window manager as the parameters of a window,
 * with no check of what has been shown before.
 */
#include "flow/services/ads_ui_micro_service.hpp"

#include "store/offers/home_ads.hpp"

namespace mg::flow {

void AdsUiMicroService::SubscribeToEvents() {
    // Without a hub or an adverts service nothing is subscribed.
    if (auto* ads = _appService ? _appService->Find<store::IHomeAdsEvents>() : nullptr)
        ads->OnHomeAdsReceived.Subscribe(this, &AdsUiMicroService::HandleHomeAdsReceived);
}

void AdsUiMicroService::HandleHomeAdsReceived(const protocol::advertisement::HomeAdsResponse& homeAdsResponse) {
    _windowsManager.OpenWindowOnStart(ui::WindowType::HomeAdsWindow, store::HomeAdsWindowParameters{homeAdsResponse});
}

}  // namespace mg::flow
