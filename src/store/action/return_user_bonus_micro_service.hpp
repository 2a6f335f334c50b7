// The amplification that welcomes a player back: offered once a login, and taken when its reward is shown.
#pragma once

#include "store/action/action_micro_service.hpp"

namespace mg::store {

class ActionReturnUserBonusNetworkMicroService final : public ActionMicroService {
public:
    using ActionMicroService::ActionMicroService;

    // Only for an answer that offers the bonus.
    Event<const action::ReturnUserBonusInfoResponse&> OnReturnUserBonusAvailableAction;
    // Once the question has ended, whatever its outcome.
    Event<> OnInitialized;

    void InitServiceData() override;
    // After a grant the store asks for the amplifications again, before the callback. A request that fails calls nobody
    // back.
    void ReturnUserBonusTakeRequest(net::Callback<action::ReturnUserBonusTakeResponse> callback);

private:
    void CheckReturnUserBonus(const action::ReturnUserBonusInfoResponse* response);
};

}  // namespace mg::store
