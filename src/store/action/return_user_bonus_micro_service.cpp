/*
 * Asks whether a welcome bonus is offered, raises the offer if there is one, and then raises the
 * end of the question. A listener of OnInitialized can therefore count on the offer having been
 * raised already.
 */
#include "store/action/return_user_bonus_micro_service.hpp"

#include "core/logging/proto_extensions.hpp"
#include "engine/device/log.hpp"
#include "net/hub/app_service.hpp"
#include "store/service/store_service.hpp"

namespace mg::store {

using Self = ActionReturnUserBonusNetworkMicroService;

void Self::InitServiceData() {
    // This way of asking brings a null response when the request fails. A plain Request would call
    // nobody back, and OnInitialized would never be raised.
    RequestWithDefaultErrorHandling(action::ReturnUserBonusInfoRequest{}, Bound(this, &Self::CheckReturnUserBonus));
}

void Self::CheckReturnUserBonus(const action::ReturnUserBonusInfoResponse* response) {
    LogInfo("CheckReturnUserBonus: {}", core::ProtoToString(response));
    if (response && protocol::IsOk(*response)) OnReturnUserBonusAvailableAction.Raise(*response);
    OnInitialized.Raise();
}

void Self::ReturnUserBonusTakeRequest(net::Callback<action::ReturnUserBonusTakeResponse> callback) {
    Request(action::ReturnUserBonusTakeRequest{},
            // The granted amplification is the store's news too: it asks before the reward is shown.
            Bound(this, RefreshingFirst<action::ReturnUserBonusTakeResponse>(
                            [this] {
                                // A hub that has no store skips the refresh.
                                if (auto* store = Hub().Find<StoreService>()) store->UpdateAmplificationsInfo();
                            },
                            std::move(callback))));
}

}  // namespace mg::store
