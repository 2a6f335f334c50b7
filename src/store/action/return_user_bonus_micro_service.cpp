#include "store/action/return_user_bonus_micro_service.hpp"

#include "core/logging/proto_extensions.hpp"
#include "engine/device/log.hpp"

namespace mg::store {

using Self = ActionReturnUserBonusNetworkMicroService;

void Self::InitServiceData() {
    RequestWithDefaultErrorHandling(action::ReturnUserBonusInfoRequest{}, Bound(this, &Self::CheckReturnUserBonus));
}

void Self::CheckReturnUserBonus(const action::ReturnUserBonusInfoResponse* response) {
    LogInfo("CheckReturnUserBonus: {}", core::ProtoToString(response));
    if (response && protocol::IsOk(*response)) OnReturnUserBonusAvailableAction.Raise(*response);
    OnInitialized.Raise();
}

void Self::ReturnUserBonusTakeRequest(net::Callback<action::ReturnUserBonusTakeResponse> callback) {
    Request(action::ReturnUserBonusTakeRequest{},
            Bound(this, [callback](const action::ReturnUserBonusTakeResponse& response) {
                // The store's amplifications follow once the store can be asked for them.
                callback(response);
            }));
}

}  // namespace mg::store
